/*
 * Binds the columns of an event milestone to its fields and registers the type as a record kind.
 * Once the columns are in, the rarity text becomes the value that RewardRarity() gives.
 */
#include "game/data/sheets/EventMilestoneItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<EventMilestoneItem> REGISTERED;

} // namespace

void EventMilestoneItem::Describe(Fields<EventMilestoneItem>& fields) {
    fields.Add("id", &EventMilestoneItem::id);
    fields.Add("incrementalXP", &EventMilestoneItem::incrementalXP);
    fields.Add("totalXP", &EventMilestoneItem::totalXP);
    fields.Add("rewardType", &EventMilestoneItem::rewardType);
    fields.Add("rewardRarity", &EventMilestoneItem::rewardRarity);
    fields.Add("targetHCValue", &EventMilestoneItem::targetHCValue);
    fields.Add("rewardForTest", &EventMilestoneItem::rewardForTest);
    fields.AfterRead(&EventMilestoneItem::OnAfterDeserialize);
}

void EventMilestoneItem::OnAfterDeserialize() {
    // A column that yields no rarity counts as Common, so callers need not handle a missing one.
    _rewardRarity = ParseOptionalColumn<Rarity>(rewardRarity).value_or(Rarity::Common);
}

} // namespace game
