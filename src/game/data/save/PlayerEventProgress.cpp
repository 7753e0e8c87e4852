/*
 * Names the saved fields of an event's progress and of its reward track. The records nest: the
 * progress holds the release counts and a map of leaderboard scores, and the milestone holds a
 * list of rewards, each with its own claimed flag. There is no other logic here.
 */
#include "game/data/save/PlayerEventProgress.h"

namespace game {

void FishReleaseInfo::Describe(Fields<FishReleaseInfo>& fields) {
    fields.Add("individual", &FishReleaseInfo::individual);
    fields.Add("group", &FishReleaseInfo::group);
    fields.Add("world", &FishReleaseInfo::world);
}

void LeaderboardScore::Describe(Fields<LeaderboardScore>& fields) {
    fields.Add("userID", &LeaderboardScore::userID);
    fields.Add("eventLevel", &LeaderboardScore::eventLevel);
    fields.Add("name", &LeaderboardScore::name);
    fields.Add("eventXP", &LeaderboardScore::eventXP);
}

void PlayerEventProgress::Describe(Fields<PlayerEventProgress>& fields) {
    fields.Add("eventLevel", &PlayerEventProgress::eventLevel);
    fields.Add("eventXP", &PlayerEventProgress::eventXP);
    fields.Add("eventFishSpawnedCount", &PlayerEventProgress::eventFishSpawnedCount);
    // The key differs from the member name, as does the leaderboard's below; the keys have to stay
    // as they are for existing saves to be read.
    fields.Add("fishReleasedInfo", &PlayerEventProgress::fishReleased);
    fields.Add("leaderBoardInfo", &PlayerEventProgress::leaderboard);
    fields.Add("eventGachaBurntInProgress", &PlayerEventProgress::eventGachaBurntInProgress);
    fields.Add("tutorialCompleted", &PlayerEventProgress::tutorialCompleted);
    // Left out of the text while no set has been chosen.
    fields.Add("LoopableSetID", &PlayerEventProgress::loopableSetID).OmitNull();
}

void PlayerEventMilestoneReward::Describe(Fields<PlayerEventMilestoneReward>& fields) {
    // The key says name, but the value is the item's id.
    fields.Add("itemName", &PlayerEventMilestoneReward::itemID);
    fields.Add("itemAmount", &PlayerEventMilestoneReward::itemAmount);
    fields.Add("claimed", &PlayerEventMilestoneReward::claimed);
}

void PlayerEventMilestone::Describe(Fields<PlayerEventMilestone>& fields) {
    fields.Add("rewardItemList", &PlayerEventMilestone::rewardItemList);
}

} // namespace game
