#pragma once

#include "game/Prelude.h"

namespace game {

class MissionDefinition;
class MissionStrategy;

/// Makes the goal strategy of a mission, by its `strategyName`, which is case-sensitive.
class MissionStrategyFactory final : public Object {
public:
    /// Built, injected and loaded from the row; empty for a name that names no goal.
    std::shared_ptr<MissionStrategy>
    CreateMission(const std::shared_ptr<MissionDefinition>& missionDefinition) const;
    /// The names that name a goal.
    static std::vector<std::string> StrategyNames();
};

} // namespace game
