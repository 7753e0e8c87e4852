/*
 * Registers the older species row and maps its columns directly to members. No hook follows the
 * read, so rarity stays text here, whereas EntityStatsItem parses it.
 */
#include "game/data/sheets/EntitySheetDataItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<EntitySheetDataItem> REGISTERED;

} // namespace

void EntitySheetDataItem::Describe(Fields<EntitySheetDataItem>& fields) {
    fields.Add("id", &EntitySheetDataItem::id);
    fields.Add("name", &EntitySheetDataItem::name);
    fields.Add("set", &EntitySheetDataItem::set);
    fields.Add("rarity", &EntitySheetDataItem::rarity);
    fields.Add("speed", &EntitySheetDataItem::speed);
    fields.Add("time", &EntitySheetDataItem::time);
    fields.Add("hunger", &EntitySheetDataItem::hunger);
}

} // namespace game
