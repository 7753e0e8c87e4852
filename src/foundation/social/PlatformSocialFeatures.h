#pragma once

#include "foundation/social/IAchievementItem.h"
#include "foundation/social/PlatformSocialInitializer.h"

// The places where the game would meet a platform's social service. A desktop has none, so every task
// here is over at once and nothing is shown.
namespace foundation {

class PlatformAchievementManager final : public PlatformSocialFeature {
public:
    Task<> ShowAchievementsUIAsync();
    Task<> ResetAchievementsAsync();
    Task<> UpdateAchievementAsync(const IAchievementItem& achievement, bool showCompletionBanner);
    Task<> LoadAchievementsAsync();
};

class PlatformLeaderboardManager final : public PlatformSocialFeature {
public:
    Task<> UpdateScoreAsync(std::string_view leaderboardID, int score);
    /// Without an identifier, the list of all leaderboards.
    Task<> ShowLeaderboardUIAsync(std::string_view leaderboardID = {});
};

/// The platform's own button in a corner of the screen.
class AppleAccessPointController final : public PlatformSocialFeature {
public:
    void ShowAccessPointActiveTopLeft() {}
    void ShowAccessPointActiveTopRight() {}
    void ShowAccessPointActiveBottomLeft() {}
    void ShowAccessPointActiveBottomRight() {}
    void HideAccessPoint() {}
    void SetAccessPointActive(bool) {}
};

class AppleChallengeManager final : public PlatformSocialFeature {
public:
    Task<> ShowChallengesUIAsync() { return {}; }
};

} // namespace foundation
