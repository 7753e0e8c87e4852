/*
 * Registers the shop slot and binds its columns. The id column holds the slot's kind, while ID()
 * is made from displayOrder, so a slot with order 3 is found as "3".
 */
#include "game/data/sheets/ShopListItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<ShopListItem> REGISTERED;

} // namespace

void ShopListItem::Describe(Fields<ShopListItem>& fields) {
    fields.Add("id", &ShopListItem::id);
    fields.Add("displayOrder", &ShopListItem::displayOrder);
    fields.Add("offerEndTime", &ShopListItem::offerEndTime);
    fields.Add("packs", &ShopListItem::packs);
    fields.Add("sortStyle", &ShopListItem::sortStyle);
}

} // namespace game
