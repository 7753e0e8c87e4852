#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// One food.
struct FoodItem final : TableRow<> {
    static void Describe(Fields<FoodItem>& fields);

    std::string buyValue;
    /// Empty for a food that is named after its set.
    std::string nameKey;
    bool scPurchasable = false;
};

} // namespace game
