#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// The sets that one calendar event brings.
struct EventStatsItem final : TableRow<> {
    static void Describe(Fields<EventStatsItem>& fields);

    std::string setID;
    std::string decorSetID;
    int displayOrder = 0;
};

} // namespace game
