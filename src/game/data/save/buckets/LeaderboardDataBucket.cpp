/*
 * Binds the monthly and per-event release counts to their saved keys, which begin with a capital,
 * unlike the members.
 */
#include "game/data/save/buckets/LeaderboardDataBucket.h"

namespace game {

void LeaderboardDataBucket::Describe(Fields<LeaderboardDataBucket>& fields) {
    fields.Add("MonthlyLeaderboardCounter", &LeaderboardDataBucket::monthlyLeaderboardCounter);
    fields.Add("FishReleasedMonthly", &LeaderboardDataBucket::fishReleasedMonthly);
    fields.Add("FishReleasedThisEvent", &LeaderboardDataBucket::fishReleasedThisEvent);
}

} // namespace game
