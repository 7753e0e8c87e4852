#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// The event fish released by the player, by their group and by everyone.
struct FishReleaseInfo {
    static void Describe(Fields<FishReleaseInfo>& fields);

    int individual = 0;
    int group = 0;
    int world = 0;
};

struct LeaderboardScore {
    static void Describe(Fields<LeaderboardScore>& fields);

    std::string userID;
    int eventLevel = 0;
    std::string name;
    int eventXP = 0;
};

/// How far the player has got in one event.
struct PlayerEventProgress {
    static void Describe(Fields<PlayerEventProgress>& fields);

    int eventLevel = 0;
    int eventXP = 0;
    int eventFishSpawnedCount = 0;
    FishReleaseInfo fishReleased;
    OrderedMap<std::string, LeaderboardScore> leaderboard;
    /// Progress through the event gacha's fixed first board.
    int eventGachaBurntInProgress = 0;
    bool tutorialCompleted = false;
    /// The set that is used when the event comes round again.
    std::optional<std::string> loopableSetID;
};

struct PlayerEventMilestoneReward {
    static void Describe(Fields<PlayerEventMilestoneReward>& fields);

    std::string itemID;
    int itemAmount = 0;
    bool claimed = false;
};

/// The rewards along an event's track.
struct PlayerEventMilestone {
    static void Describe(Fields<PlayerEventMilestone>& fields);

    std::optional<std::vector<PlayerEventMilestoneReward>> rewardItemList;
};

} // namespace game
