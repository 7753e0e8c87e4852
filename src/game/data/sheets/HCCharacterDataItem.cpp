/*
 * Registers the conversation row and binds its columns, with the texts and animations kept as two
 * separate lists; the type text is parsed once the columns are in.
 */
#include "game/data/sheets/HCCharacterDataItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<HCCharacterDataItem> REGISTERED;

} // namespace

void HCCharacterDataItem::Describe(Fields<HCCharacterDataItem>& fields) {
    fields.Add("id", &HCCharacterDataItem::id);
    fields.Add("type", &HCCharacterDataItem::type);
    fields.Add("texts", &HCCharacterDataItem::texts);
    fields.Add("animations", &HCCharacterDataItem::animations);
    fields.AfterRead(&HCCharacterDataItem::OnAfterDeserialize);
}

} // namespace game
