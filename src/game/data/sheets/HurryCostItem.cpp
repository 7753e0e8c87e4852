/*
 * Registers a hurry price tier and binds its columns; 10 iterations of 60 seconds cover 600
 * seconds for 10 units.
 */
#include "game/data/sheets/HurryCostItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<HurryCostItem> REGISTERED;

} // namespace

void HurryCostItem::Describe(Fields<HurryCostItem>& fields) {
    fields.Add("id", &HurryCostItem::id);
    fields.Add("numberOfIterations", &HurryCostItem::numberOfIterations);
    fields.Add("seconds", &HurryCostItem::seconds);
}

} // namespace game
