#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

struct GoalProgressItem {
    static void Describe(Fields<GoalProgressItem>& fields);

    int eventCount = 0;
    bool completed = false;
};

/// The goals of earlier versions. No rule reads them; they are carried so that a save keeps them.
struct GoalDataBucket final : IDataBucket {
    static void Describe(Fields<GoalDataBucket>& fields);

    void Clear() override { *this = {}; }

    uint32_t consecutiveLastDaysCheck = 0;
    uint32_t consecutiveDaysStartTime = 0;
    OrderedMap<std::string, GoalProgressItem> goalProgressTable;
};

} // namespace game
