#pragma once

#include "game/Prelude.h"

namespace foundation {
class PlatformLeaderboardManager;
class TimeManager;
} // namespace foundation

namespace game {

class FishEntity;
class IRunningEvent;
struct LeaderboardDataBucket;
class PeloraGameData;

/// The player's score on the platform's monthly leaderboard: the fish of running events released this
/// leaderboard month. While an event runs, the score is posted at most every 20 seconds.
class PeloraLeaderboardManager final : public Object, public ITickable {
public:
    static constexpr char MONTHLY_LEADERBOARD_ID[] = "l001";
    static constexpr int64_t LEADERBOARD_SYSTEM_LAUNCH_TIME_STAMP = 1752616800;
    /// Not quite an average month, and kept as it is, since the months already counted depend on it.
    static constexpr int64_t MONTHLY_LEADERBOARD_DURATION = 2629743;
    static constexpr double LEADERBOARD_UPDATE_FREQUENCY = 20.0;

    Task<> ManualStart(CancellationToken token);
    void CleanUp();
    void Tick() override;

    /// Whether an event with a calendar entry is running now.
    bool HasEvent();
    void TryUpdateLeaderboard();
    void OnSpeciesReleased(const Ref<FishEntity>& fish);
    /// Counts a release of that species, when it is one of the running event's fish.
    void CountEventFishRelease(const std::string& speciesID);
    /// For the developer: zeroes the counts and posts 0.
    void ResetLeaderboard();
    /// The month that a moment falls in, counted from the leaderboard's launch.
    static int MonthOf(int64_t timestamp);

private:
    void Inject(Injector& inject) override;
    LeaderboardDataBucket& Data() const;
    /// A new month's count starts at 0.
    void RollOverMonth();
    void Post();

    Ref<PeloraGameData> _gameData;
    Ref<IRunningEvent> _runningEvent;
    Ref<PlatformLeaderboardManager> _leaderboards;
    Ref<TimeManager> _timeManager;
    double _lastUpdateTime = 0;
};

} // namespace game
