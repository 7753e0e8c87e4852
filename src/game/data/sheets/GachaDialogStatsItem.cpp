/*
 * Registers the dialog row and binds its two columns, after which the flag text is parsed into the
 * value behind Flag().
 */
#include "game/data/sheets/GachaDialogStatsItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<GachaDialogStatsItem> REGISTERED;

} // namespace

void GachaDialogStatsItem::Describe(Fields<GachaDialogStatsItem>& fields) {
    fields.Add("id", &GachaDialogStatsItem::id);
    fields.Add("flag", &GachaDialogStatsItem::flag);
    fields.AfterRead(&GachaDialogStatsItem::OnAfterDeserialize);
}

} // namespace game
