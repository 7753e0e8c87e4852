/*
 * Maps the achievement table's columns to members and registers the row type. The current value
 * has no key here, so progress does not come from the table.
 */
#include "game/data/sheets/AchievementItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<AchievementItem> REGISTERED;

} // namespace

void AchievementItem::Describe(Fields<AchievementItem>& fields) {
    fields.Add("id", &AchievementItem::id);
    fields.Add("googlePlayId", &AchievementItem::googlePlayId);
    fields.Add("nameKey", &AchievementItem::nameKey);
    fields.Add("descriptionKey", &AchievementItem::descriptionKey);
    fields.Add("messageID", &AchievementItem::messageID);
    fields.Add("targetValue", &AchievementItem::targetValue);
}

} // namespace game
