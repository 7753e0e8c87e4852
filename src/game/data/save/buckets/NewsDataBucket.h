#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// The ids of the last two news items that the player has read.
struct NewsDataBucket final : IDataBucket {
    static void Describe(Fields<NewsDataBucket>& fields);

    void Clear() override { *this = {}; }

    std::optional<std::string> lastNewsItemRead;
    std::optional<std::string> secondLastNewsItemRead;
};

} // namespace game
