/*
 * Lists the save keys of the video counters and wheel slots, tidies the slots after a load, and
 * resets the bucket.
 */
#include "game/data/save/buckets/VideoAdsDataBucket.h"

namespace game {

void PlayerSpinWheelReward::Describe(Fields<PlayerSpinWheelReward>& fields) {
    fields.Add("quantity", &PlayerSpinWheelReward::quantity);
    fields.Add("item", &PlayerSpinWheelReward::item);
    fields.Add("isActive", &PlayerSpinWheelReward::isActive);
    fields.Add("index", &PlayerSpinWheelReward::index);
    fields.Add("tier", &PlayerSpinWheelReward::tier);
    fields.Add("chance", &PlayerSpinWheelReward::chance);
    fields.Add("unlimited", &PlayerSpinWheelReward::unlimited);
}

void VideoAdsDataBucket::Describe(Fields<VideoAdsDataBucket>& fields) {
    fields.Add("playerWheelSpins", &VideoAdsDataBucket::playerWheelSpins);
    fields.Add("numberOfVideosWatchedToday", &VideoAdsDataBucket::numberOfVideosWatchedToday);
    fields.Add("timeLastVideoWatched", &VideoAdsDataBucket::timeLastVideoWatched);
    fields.Add("dayLastVideoWatched", &VideoAdsDataBucket::dayLastVideoWatched);
    fields.Add("lastPoolRefreshTimestamp", &VideoAdsDataBucket::lastPoolRefreshTimestamp);
    fields.Add("totalVideosWatched", &VideoAdsDataBucket::totalVideosWatched);
    fields.Add("playerSpinWheelRewards", &VideoAdsDataBucket::playerSpinWheelRewards);
    fields.Add("lastEntityVideoWatchedTimestamp", &VideoAdsDataBucket::lastEntityVideoWatchedTimestamp);
    // Slots are held by pointer, so a null left in the list would reach whoever walks it. This has
    // to wait until the list has been read.
    fields.AfterRead([](VideoAdsDataBucket& bucket) { DropNulls(bucket.playerSpinWheelRewards); });
}

void VideoAdsDataBucket::Clear() {
    // The old value comes from the bucket that the exchange returns, since `*this` is already back
    // to its defaults.
    lastEntityVideoWatchedTimestamp = std::exchange(*this, {}).lastEntityVideoWatchedTimestamp;
    // Has to follow the reset, which leaves this optional null: a cleared bucket holds a string
    // here, a new one holds none.
    dayLastVideoWatched = "";
}

} // namespace game
