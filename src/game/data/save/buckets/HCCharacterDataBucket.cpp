/*
 * Saves the terms of a hire, and extends, starts or ends it.
 */
#include "game/data/save/buckets/HCCharacterDataBucket.h"

namespace game {

void HCCharacterDataBucket::Describe(Fields<HCCharacterDataBucket>& fields) {
    fields.Add("isUnlockable", &HCCharacterDataBucket::isUnlockable);
    fields.Add("discountViewed", &HCCharacterDataBucket::discountViewed);
    fields.Add("hireTime", &HCCharacterDataBucket::hireTime);
    fields.Add("hireDuration", &HCCharacterDataBucket::hireDuration);
    fields.Add("initialVisitClaimed", &HCCharacterDataBucket::initialVisitClaimed);
    fields.Add("lastRewardTime", &HCCharacterDataBucket::lastRewardTime);
    fields.Add("leavingTime", &HCCharacterDataBucket::leavingTime);
}

void HCCharacterDataBucket::IncreaseHiringTime(int days, int64_t currentTimestamp) {
    constexpr int64_t SECONDS_PER_DAY = 86'400;
    // The 64-bit constant widens the product. A hire from 1000 for 2 days ends at 173800, and at
    // that very second a new one begins. Between hires the sum is -86401, so a current timestamp
    // always starts afresh.
    if (currentTimestamp < hireTime + hireDuration * SECONDS_PER_DAY) {
        hireDuration += days;
    } else {
        hireTime = currentTimestamp;
        hireDuration = days;
    }
}

// Ends the hire but keeps the unlock, discount and first-visit flags, which `Clear` would reset.
void HCCharacterDataBucket::SetToLeave() {
    hireTime = lastRewardTime = leavingTime = -1;
    hireDuration = -1;
}

} // namespace game
