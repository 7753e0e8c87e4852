#pragma once

#include "game/Prelude.h"

namespace game {

class AbilityStrategy;
class DecorStatsItem;

/// Makes the strategy of an ability decoration, by its ability's id, which is case-sensitive.
class AbilityStrategyFactory final : public Object {
public:
    /// Loaded from the row; empty for an id that names no ability.
    std::shared_ptr<AbilityStrategy> CreateAbiliyStrategy(const DecorStatsItem& decorStatsItem) const;
    /// The ids that name an ability, in the order of the table.
    static std::vector<std::string> AbilityIDs();
};

} // namespace game
