/*
 * Registers the pot level as a record kind and binds its number, discount and cost, with no step
 * after the read.
 */
#include "game/data/sheets/FoodPotUpgradeItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<FoodPotUpgradeItem> REGISTERED;

} // namespace

void FoodPotUpgradeItem::Describe(Fields<FoodPotUpgradeItem>& fields) {
    fields.Add("id", &FoodPotUpgradeItem::id);
    fields.Add("discount", &FoodPotUpgradeItem::discount);
    fields.Add("cost", &FoodPotUpgradeItem::cost);
}

} // namespace game
