/*
 * Registers the player level row and binds its columns. The reward texts are parsed after the
 * read, so Rewards() is empty until then.
 */
#include "game/data/sheets/LevelUpDataItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<LevelUpDataItem> REGISTERED;

} // namespace

void LevelUpDataItem::Describe(Fields<LevelUpDataItem>& fields) {
    fields.Add("id", &LevelUpDataItem::id);
    fields.Add("level", &LevelUpDataItem::level);
    fields.Add("xpRequired", &LevelUpDataItem::xpRequired);
    fields.Add("rewards", &LevelUpDataItem::rewards);
    fields.AfterRead(&LevelUpDataItem::OnAfterDeserialize);
}

} // namespace game
