/*
 * Registers the food row as a record kind and binds its four columns; buyValue is kept as text and
 * not parsed here.
 */
#include "game/data/sheets/FoodItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<FoodItem> REGISTERED;

} // namespace

void FoodItem::Describe(Fields<FoodItem>& fields) {
    fields.Add("id", &FoodItem::id);
    fields.Add("buyValue", &FoodItem::buyValue);
    fields.Add("nameKey", &FoodItem::nameKey);
    fields.Add("scPurchasable", &FoodItem::scPurchasable);
}

} // namespace game
