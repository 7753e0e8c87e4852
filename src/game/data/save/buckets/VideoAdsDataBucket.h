#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// One slot of the snail's wheel.
struct PlayerSpinWheelReward {
    static void Describe(Fields<PlayerSpinWheelReward>& fields);

    int quantity = 0;
    std::string item;
    bool isActive = false;
    int index = 0;
    std::string tier;
    int chance = 0;
    bool unlimited = false;
};

/// The videos that the player has watched, and the wheel that pays for them.
struct VideoAdsDataBucket final : IDataBucket {
    static void Describe(Fields<VideoAdsDataBucket>& fields);

    void ClearPlayerSpinWheelRewards() { playerSpinWheelRewards.clear(); }
    void UpdatePlayerSpinWheelReward(std::shared_ptr<PlayerSpinWheelReward> reward) {
        playerSpinWheelRewards.push_back(std::move(reward));
    }
    /// Adds to the spins that are held.
    void UpdatePlayerWheelSpins(int spins) { playerWheelSpins += spins; }
    void UpdateRefreshTime(int64_t timestamp) { lastPoolRefreshTimestamp = timestamp; }
    void UpdateEntityVideoWatchedTimestamp(int64_t timestamp) { lastEntityVideoWatchedTimestamp = timestamp; }
    /// Keeps `lastEntityVideoWatchedTimestamp`.
    void Clear() override;

    int playerWheelSpins = 0;
    /// Since the wheel's rewards were last drawn.
    int numberOfVideosWatchedToday = 0;
    int64_t timeLastVideoWatched = 0;
    std::optional<std::string> dayLastVideoWatched;
    /// When the wheel's rewards are next drawn.
    int64_t lastPoolRefreshTimestamp = 0;
    int totalVideosWatched = 0;
    RecordList<PlayerSpinWheelReward> playerSpinWheelRewards;
    int64_t lastEntityVideoWatchedTimestamp = 0;
};

} // namespace game
