/*
 * Registers a pot's menu as a record kind and binds its columns. The entries in foodList have a
 * Describe of their own but are not registered as records.
 */
#include "game/data/sheets/FoodPotData.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<FoodPotData> REGISTERED;

} // namespace

void FoodPotItem::Describe(Fields<FoodPotItem>& fields) {
    fields.Add("itemID", &FoodPotItem::itemID);
    fields.Add("cost", &FoodPotItem::cost);
}

void FoodPotData::Describe(Fields<FoodPotData>& fields) {
    fields.Add("id", &FoodPotData::id);
    fields.Add("foodList", &FoodPotData::foodList);
}

} // namespace game
