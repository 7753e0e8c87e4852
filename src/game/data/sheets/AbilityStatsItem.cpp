/*
 * Maps an ability's table columns to members and registers the row type as a record kind. Once a
 * row has been read, the hook turns its type text into the enum that CurrentAbilityType returns.
 */
#include "game/data/sheets/AbilityStatsItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

// A namespace-scope object, so its constructor runs during static initialisation and nothing has
// to call it by name.
const RegisterRecordKind<AbilityStatsItem> REGISTERED;

} // namespace

void AbilityStatsItem::Describe(Fields<AbilityStatsItem>& fields) {
    fields.Add("id", &AbilityStatsItem::id);
    fields.Add("type", &AbilityStatsItem::type);
    fields.Add("group", &AbilityStatsItem::group);
    fields.Add("self", &AbilityStatsItem::self);
    fields.Add("name", &AbilityStatsItem::name);
    fields.Add("desc", &AbilityStatsItem::desc);
    fields.Add("legalEntsFunc", &AbilityStatsItem::legalEntsFunc);
    fields.Add("activateFunc", &AbilityStatsItem::activateFunc);
    fields.Add("deactivateFunc", &AbilityStatsItem::deactivateFunc);
    fields.Add("disabledTexts", &AbilityStatsItem::disabledTexts);
    fields.Add("distance", &AbilityStatsItem::distance);
    fields.Add("time", &AbilityStatsItem::time);
    fields.Add("duration", &AbilityStatsItem::duration);
    fields.Add("arg1", &AbilityStatsItem::arg1);
    fields.Add("arg2", &AbilityStatsItem::arg2);
    fields.Add("arg3", &AbilityStatsItem::arg3);
    fields.Add("abilityRating", &AbilityStatsItem::abilityRating);
    fields.Add("argsJson", &AbilityStatsItem::argsJson);
    // Has to be a hook after the read, because the parsing needs the type column to be filled
    // already.
    fields.AfterRead(&AbilityStatsItem::OnAfterDeserialize);
}

} // namespace game
