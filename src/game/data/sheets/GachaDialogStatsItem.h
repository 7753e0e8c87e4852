/*
 * Declares a dialog row that keeps its situation twice: as the text read from the table and as the
 * enum value parsed from it after the read.
 */
#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

// The table's text is parsed into these names, so renaming one means changing the table as well.
enum class GachaDialogStatsItemFlag {
    HaveTickets,
    HaveNoTickets,
    FirstTap,
    StartDigPrem,
    StartDigNorm,
    StartDigEvent,
    EndDigNewItem_common,
    EndDigNewItem_uncommon,
    EndDigNewItem_rare,
    EndDig_common,
    EndDig_uncommon,
    EndDig_rare,
    BuyTickets,
    SellDecorationStart,
    SellDecorationInspect,
    SellDecorationEnd,
    EndDigLimited,
};

/// Pairs a situation of the crab's with what it says then.
class GachaDialogStatsItem final : public TableRow<> {
public:
    static void Describe(Fields<GachaDialogStatsItem>& fields);

    GachaDialogStatsItemFlag Flag() const { return _flag; }

    std::string flag;

private:
    void OnAfterDeserialize() { _flag = ParseEnum<GachaDialogStatsItemFlag>(flag, true); }

    // HaveTickets until a row has been read.
    GachaDialogStatsItemFlag _flag{};
};

} // namespace game
