/*
 * Saves the achievement totals together with the sets of ids already counted. Each total that
 * counts distinct ids goes up only when its marker set accepts a new id, so the two have to be
 * saved and loaded as a pair.
 */
#include "game/data/save/buckets/AchievementDataBucket.h"

namespace game {

void AchievementDataBucket::Describe(Fields<AchievementDataBucket>& fields) {
    fields.Add("LastLoginTimeStamp", &AchievementDataBucket::lastLoginTimeStamp);
    fields.Add("LoginDaysCount", &AchievementDataBucket::loginDaysCount);
    fields.Add("LoginDaysInRowCount", &AchievementDataBucket::loginDaysInRowCount);
    fields.Add("FishFedCount", &AchievementDataBucket::fishFedCount);
    fields.Add("FishReleasedCount", &AchievementDataBucket::fishReleasedCount);
    fields.Add("DiscoveredSetCount", &AchievementDataBucket::discoveredSetCount);
    fields.Add("EstablishedSetCount", &AchievementDataBucket::establishedSetCount);
    fields.Add("ThrivingSetCount", &AchievementDataBucket::thrivingSetCount);
    fields.Add("DiscoveredDecorCount", &AchievementDataBucket::discoveredDecorCount);
    fields.Add("AchievementLaunchRetrieved", &AchievementDataBucket::achievementLaunchRetrieved);
    // Without the markers, a set counted before a restart would be counted again after it: a total
    // of 2 would become 3 on meeting the same set.
    fields.Add("_discoveredSetMarkers", &AchievementDataBucket::_discoveredSetMarkers);
    fields.Add("_establishedSetMarkers", &AchievementDataBucket::_establishedSetMarkers);
    fields.Add("_thrivingSetMarkers", &AchievementDataBucket::_thrivingSetMarkers);
    fields.Add("_discoveredDecorMarkers", &AchievementDataBucket::_discoveredDecorMarkers);
}

} // namespace game
