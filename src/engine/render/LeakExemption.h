#pragma once

namespace engine {

/// While one lives, the leak checker overlooks what this thread allocates. It is for the graphics
/// driver, which is unloaded before the check and so cannot be excused by name.
class LeakExemption {
public:
    LeakExemption();
    LeakExemption(const LeakExemption&) = delete;
    LeakExemption& operator=(const LeakExemption&) = delete;
    ~LeakExemption();
};

} // namespace engine
