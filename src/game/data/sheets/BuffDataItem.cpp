/*
 * Registers the buff row type and maps its columns straight to members, with no step after the
 * read, so the values stay exactly as read.
 */
#include "game/data/sheets/BuffDataItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<BuffDataItem> REGISTERED;

} // namespace

void BuffDataItem::Describe(Fields<BuffDataItem>& fields) {
    fields.Add("id", &BuffDataItem::id);
    fields.Add("name", &BuffDataItem::name);
    fields.Add("usage", &BuffDataItem::usage);
    fields.Add("icon", &BuffDataItem::icon);
    fields.Add("multiplier", &BuffDataItem::multiplier);
}

} // namespace game
