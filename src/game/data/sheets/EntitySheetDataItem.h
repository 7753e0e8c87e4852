#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// A row of the older species sheet, which `EntityStatsItem` has replaced.
struct EntitySheetDataItem final : TableRow<> {
    static void Describe(Fields<EntitySheetDataItem>& fields);

    std::string name;
    std::string set;
    std::string rarity;
    float speed = 0;
    int time = 0;
    int hunger = 0;
};

} // namespace game
