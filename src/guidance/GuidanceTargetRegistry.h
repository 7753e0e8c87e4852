#pragma once

#include "guidance/Prelude.h"

namespace guidance {

class GuidanceTarget;

/// The things that can be pointed at just now, by id.
class GuidanceTargetRegistry final : public Object {
public:
    /// Takes the place of any target with the same id.
    void Register(const Ref<GuidanceTarget>& target);
    /// Removes whatever is held under the target's id.
    void Deregister(const Ref<GuidanceTarget>& target);
    /// Empty unless the target is there, active and enabled.
    Ref<GuidanceTarget> TryGetGuidanceTarget(const std::string& guidanceTargetID) const;

    Event<> OnRegistryChanged;

private:
    OrderedMap<std::string, Ref<GuidanceTarget>> _guidanceTargets;
};

} // namespace guidance
