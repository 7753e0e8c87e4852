#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// One kind of buff.
struct BuffDataItem final : TableRow<> {
    static void Describe(Fields<BuffDataItem>& fields);

    std::string name;
    std::string usage;
    std::string icon;
    float multiplier = 0;
};

} // namespace game
