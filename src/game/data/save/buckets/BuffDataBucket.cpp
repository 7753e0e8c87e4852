/*
 * Saves the buffs' end times and drops those that are over.
 */
#include "game/data/save/buckets/BuffDataBucket.h"

namespace game {

void BuffDataBucket::Describe(Fields<BuffDataBucket>& fields) {
    fields.Add("buffDict", &BuffDataBucket::buffDict);
}

void BuffDataBucket::CleanExpireBuff(int64_t currentTimeStamp) {
    for (const std::string& buffID : buffDict.Keys()) {
        // At time 100, an end of 100 goes and 101 stays.
        if (buffDict.at(buffID) <= currentTimeStamp)
            RemoveBuff(buffID);
    }
}

} // namespace game
