#pragma once

#include <cstdint>
#include <string>

namespace foundation {

/// An achievement, as a platform is told of it.
class IAchievementItem {
public:
    virtual ~IAchievementItem() = default;
    virtual const std::string& ID() const = 0;
    /// What the Android service calls it.
    virtual std::string GooglePlayID() const = 0;
    virtual int64_t CurrentValue() const = 0;
    virtual void SetCurrentValue(int64_t value) = 0;
    virtual int TargetValue() const = 0;
};

} // namespace foundation
