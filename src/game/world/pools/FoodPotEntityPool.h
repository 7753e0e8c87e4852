#pragma once

#include "game/world/pools/EntityPoolBase.h"

namespace game {

class FoodPotEntity;

/// Every food pot, in the order in which the map placed them. A pot never leaves.
class FoodPotEntityPool final : public EntityPoolBase<FoodPotEntity> {
public:
    /// Refused: a pot is never removed.
    void DeregisterEntity(const std::string& guid) override;

    /// The first pot that serves the food; empty when none does.
    Ref<FoodPotEntity> GetFoodPotEntityForFoodType(const std::string& foodType) const;
};

} // namespace game
