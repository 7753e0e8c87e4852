/*
 * Registers the spin wheel row, binds its columns and those of the rewards nested in it, and draws
 * a reward by weight. Only the wheel is a record kind; its rewards are read as part of it.
 */
#include "game/data/sheets/SpinWheelRewardItem.h"

#include "foundation/data/RecordKind.h"
#include "game/data/sheets/WeightedDraw.h"

namespace game {
namespace {

const RegisterRecordKind<SpinWheelRewardItem> REGISTERED;

} // namespace

void SpinRewardItem::Describe(Fields<SpinRewardItem>& fields) {
    fields.Add("itemType", &SpinRewardItem::itemType);
    fields.Add("rarity", &SpinRewardItem::rarity);
    fields.Add("chance", &SpinRewardItem::chance);
    fields.Add("quantity", &SpinRewardItem::quantity);
    fields.Add("scaleFactor", &SpinRewardItem::scaleFactor);
    fields.Add("unlimited", &SpinRewardItem::unlimited);
    fields.AfterRead(&SpinRewardItem::OnAfterDeserialize);
}

// Each reward parses its own texts, which is why the wheel has no step after the read.
void SpinRewardItem::OnAfterDeserialize() {
    _itemType = ParseOptionalColumn<game::ItemType>(itemType);
    _rarity = ParseOptionalColumn<game::Rarity>(rarity);
}

void SpinWheelRewardItem::Describe(Fields<SpinWheelRewardItem>& fields) {
    fields.Add("id", &SpinWheelRewardItem::id);
    fields.Add("spinRewardItems", &SpinWheelRewardItem::spinRewardItems);
}

const SpinRewardItem& SpinWheelRewardItem::GetSpinRewardItem() const {
    // With chances of 1, 1 and 2, the last reward takes half of the draws.
    return DrawByWeight(spinRewardItems, &SpinRewardItem::chance);
}

} // namespace game
