#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// The seconds by which the developer menu has moved the game's clock.
struct TimeBucket final : IDataBucket {
    static void Describe(Fields<TimeBucket>& fields);

    void SetTimeCheated(int64_t seconds) { timeCheated = seconds; }
    void Clear() override { timeCheated = 0; }

    int64_t timeCheated = 0;
};

} // namespace game
