#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// The releases that count towards the leaderboards.
struct LeaderboardDataBucket final : IDataBucket {
    static void Describe(Fields<LeaderboardDataBucket>& fields);

    void Clear() override { *this = {}; }

    /// Which month `fishReleasedMonthly` belongs to.
    int monthlyLeaderboardCounter = 0;
    int fishReleasedMonthly = 0;
    int fishReleasedThisEvent = 0;
};

} // namespace game
