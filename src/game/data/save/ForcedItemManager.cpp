/*
 * Decides whether a special reward may be forced into a chest, and records it when one was. The
 * CanForce checks change nothing themselves, so the matching Mark method has to follow a forced
 * chest. Each Mark method resets the one count of normal chests that all kinds of reward share.
 */
#include "game/data/save/ForcedItemManager.h"

#include "foundation/TimeManager.h"
#include "game/data/ILevelProvider.h"

namespace game {

bool ForcedItemManager::IsSpecialRewardDue() const {
    // Every CanForce check includes this one, so switching off `forcedItemsEnabled` stops them
    // all.
    return forcedItemsEnabled && IsHighEnoughLevelForSpecialChests() && HasHadEnoughNormalChests();
}

bool ForcedItemManager::CanForceEventTicketItem() const {
    return _eventTicketsSupported && IsSpecialRewardDue() && IsUnderDailyEventTicketLimit() &&
           IsHighEnoughLevelForTicketChests() && HasWaitedLongEnoughSinceLastEventTicketReward();
}

bool ForcedItemManager::CanForceTicketItem() const {
    return IsSpecialRewardDue() && IsUnderDailyTicketLimit() && IsHighEnoughLevelForTicketChests() &&
           HasWaitedLongEnoughSinceLastTicketReward();
}

bool ForcedItemManager::CanForceHCItem() const {
    return IsSpecialRewardDue() && HasHCRewardsRemainingToday() && HasWaitedLongEnoughSinceLastHCReward();
}

bool ForcedItemManager::CanForceSCItem() const {
    return IsSpecialRewardDue() && HasWaitedLongEnoughSinceLastSCReward();
}

void ForcedItemManager::MarkEventTicketChestForced() {
    ForcedItemData().IncrementEventTicketsForcedToday(Today());
    UserData().UpdateEventTicketRewardTimestamp(Today());
    ResetConsecutiveNormalChestCount();
}

void ForcedItemManager::MarkTicketChestForced() {
    UserData().UpdateTicketRewardTimestamp(Today());
    ResetConsecutiveNormalChestCount();
}

void ForcedItemManager::MarkHCChestForced() {
    ForcedItemData().IncrementHCItemsForcedToday(Today());
    UserData().UpdateHCRewardTimestamp();
    ResetConsecutiveNormalChestCount();
}

void ForcedItemManager::MarkSCChestForced() {
    UserData().UpdateSCRewardTimestamp();
    ResetConsecutiveNormalChestCount();
}

bool ForcedItemManager::IsHighEnoughLevelForSpecialChests() const {
    return _levelProvider->CurrentLevel() >= LEVEL_REQUIREMENT_FOR_SPECIAL_CHESTS;
}

bool ForcedItemManager::IsHighEnoughLevelForTicketChests() const {
    return _levelProvider->CurrentLevel() >= LEVEL_REQUIREMENT_FOR_TICKET_CHESTS;
}

// The daily limits and the dates stamped above all follow this clock.
DateTime ForcedItemManager::Today() const {
    return _timeManager->GetCheatedDateTime();
}

bool ForcedItemManager::IsUnderDailyEventTicketLimit() const {
    const DateTime today = Today();
    // At most one a day, and only on odd days of the year: day 41 qualifies, day 42 does not. At
    // the end of a year of 365 days, two days in a row qualify, 365 and 1.
    return UserData().GetTodaysEventTicketRewardCount(today) == 0 && today.DayOfYear() % 2 == 1;
}

} // namespace game
