/*
 * Answers achievement and leaderboard calls with at most a log line and a finished task, so a
 * caller can await them without delay. Apart from loading, the calls go through a shared helper of
 * the base class that logs only while the player is signed in.
 */
#include "foundation/social/PlatformSocialFeatures.h"

namespace foundation {

Task<> PlatformAchievementManager::ShowAchievementsUIAsync() {
    return LogWhenSignedIn("[Achievements] ShowAchievementsUIPlatform not implemented");
}

Task<> PlatformAchievementManager::ResetAchievementsAsync() {
    return LogWhenSignedIn("[Achievements] ResetAchievementsAsyncPlatformAsync not implemented");
}

Task<> PlatformAchievementManager::UpdateAchievementAsync(const IAchievementItem&, bool) {
    return LogWhenSignedIn("[Achievements] UpdateAchievementPlatformAsync not implemented");
}

// Logs without asking for a sign-in, so this line appears even under the dummy platform.
Task<> PlatformAchievementManager::LoadAchievementsAsync() {
    Log::Info("[Achievements] LoadAchievementsAsync not implemented");
    return {};
}

Task<> PlatformLeaderboardManager::UpdateScoreAsync(std::string_view, int) {
    return LogWhenSignedIn("[Leaderboards] UpdateScorePlatform not implemented");
}

Task<> PlatformLeaderboardManager::ShowLeaderboardUIAsync(std::string_view) {
    return LogWhenSignedIn("[Leaderboards] ShowLeaderboardUIPlatform not implemented");
}

} // namespace foundation
