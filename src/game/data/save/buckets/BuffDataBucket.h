#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// When each of the player's buffs runs out.
struct BuffDataBucket final : IDataBucket {
    static void Describe(Fields<BuffDataBucket>& fields);

    void AddBuff(const std::string& buffID, int64_t expireTime) { buffDict[buffID] = expireTime; }
    void RemoveBuff(const std::string& buffID) { buffDict.erase(buffID); }
    /// Removes every buff whose end has been reached.
    void CleanExpireBuff(int64_t currentTimeStamp);
    void Clear() override { buffDict.clear(); }

    OrderedMap<std::string, int64_t> buffDict;
};

} // namespace game
