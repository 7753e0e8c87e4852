#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// One tier of the price of hurrying: a unit of hard currency for each `seconds`, so many times over.
struct HurryCostItem final : TableRow<> {
    static void Describe(Fields<HurryCostItem>& fields);

    int numberOfIterations = 0;
    int seconds = 0;
};

} // namespace game
