#pragma once

#include "game/data/save/PlayerEventConfig.h"
#include "game/data/save/buckets/Records.h"

namespace game {

/// The timed events that the player is in, and how they did in those that have ended.
struct EventDataBucket final : IDataBucket {
    static void Describe(Fields<EventDataBucket>& fields);

    void Clear() override { *this = {}; }

    /// By event id.
    RecordMap<PlayerEventProgress> previousEvents;
    RecordList<PlayerEventConfig> activeEvents;
};

} // namespace game
