/*
 * Keeps targets in a map by id, and checks whether one is active at each lookup, so a target that
 * is still registered can come back as null.
 */
#include "guidance/GuidanceTargetRegistry.h"

#include "guidance/GuidanceTarget.h"

namespace guidance {

void GuidanceTargetRegistry::Register(const Ref<GuidanceTarget>& target) {
    _guidanceTargets[target->GuidanceTargetID()] = target;
    // Raised only once the map has changed, because the view answers by looking its targets up
    // again.
    OnRegistryChanged.Raise();
}

void GuidanceTargetRegistry::Deregister(const Ref<GuidanceTarget>& target) {
    _guidanceTargets.erase(target->GuidanceTargetID());
    OnRegistryChanged.Raise();
}

Ref<GuidanceTarget> GuidanceTargetRegistry::TryGetGuidanceTarget(const std::string& guidanceTargetID) const {
    const Ref<GuidanceTarget> target = _guidanceTargets.ValueOr(guidanceTargetID);
    return target && target->IsActiveAndEnabled() && target->GetNode().IsActiveInHierarchy() ? target
                                                                                             : nullptr;
}

} // namespace guidance
