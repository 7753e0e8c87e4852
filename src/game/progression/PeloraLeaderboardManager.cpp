/*
 * Counts the running event's fish released in the current leaderboard month, and posts that count
 * as the player's score. A release message raises the count in the save, while Tick passes it on
 * to the platform at intervals. Both paths go through RollOverMonth first, so the saved month
 * number and its count change together and a score is never carried into another month.
 */
#include "game/progression/PeloraLeaderboardManager.h"

#include "foundation/TimeManager.h"
#include "foundation/social/PlatformSocialFeatures.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/progression/IRunningEvent.h"

namespace game {

void PeloraLeaderboardManager::Inject(Injector& inject) {
    inject(_gameData, _leaderboards, _timeManager);
    inject.Optional(_runningEvent);
}

LeaderboardDataBucket& PeloraLeaderboardManager::Data() const {
    return _gameData->leaderboardData;
}

int PeloraLeaderboardManager::MonthOf(int64_t timestamp) {
    // Whole division, so a month ends only when its full duration has passed: 2629742 seconds
    // after the launch is still month 0, and 3000000 seconds is month 1.
    return static_cast<int>((timestamp - LEADERBOARD_SYSTEM_LAUNCH_TIME_STAMP) /
                            MONTHLY_LEADERBOARD_DURATION);
}

Task<> PeloraLeaderboardManager::ManualStart(CancellationToken token) {
    co_await WithCancellation(_leaderboards->SetupAsync({}), token);
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this, &PeloraLeaderboardManager::OnSpeciesReleased);
    // Posted as this month's score, so a count of an earlier month must not stand.
    RollOverMonth();
    Post();
}

void PeloraLeaderboardManager::CleanUp() {
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this, &PeloraLeaderboardManager::OnSpeciesReleased);
}

bool PeloraLeaderboardManager::HasEvent() {
    // The event is optional, and one without an end time counts as not running. The last second
    // still belongs to the event.
    const auto endTime = _runningEvent ? _runningEvent->EventEndTime() : std::nullopt;
    return endTime && *endTime >= _timeManager->GetCurrentTimestamp();
}

void PeloraLeaderboardManager::OnSpeciesReleased(const Ref<FishEntity>& fish) {
    CountEventFishRelease(fish->SpeciesID());
}

void PeloraLeaderboardManager::CountEventFishRelease(const std::string& speciesID) {
    if (!HasEvent() || !_runningEvent->IsEventFish(speciesID))
        return;
    // A release after the month's end counts towards the new month, not the old.
    RollOverMonth();
    ++Data().fishReleasedMonthly;
}

void PeloraLeaderboardManager::RollOverMonth() {
    const int month = MonthOf(_timeManager->GetCurrentTimestamp());
    // Any difference resets the count, also when the clock has gone back to an earlier month.
    if (month == Data().monthlyLeaderboardCounter)
        return;
    Data().monthlyLeaderboardCounter = month;
    Data().fishReleasedMonthly = 0;
}

void PeloraLeaderboardManager::TryUpdateLeaderboard() {
    if (!HasEvent())
        return;
    RollOverMonth();
    Post();
}

void PeloraLeaderboardManager::Tick() {
    if (!HasEvent())
        return;
    const double now = Time::Now();
    if (now - _lastUpdateTime < LEADERBOARD_UPDATE_FREQUENCY)
        return;
    // Noted before posting, and Post does not wait for an answer, so a failed post is not repeated
    // until the next interval.
    _lastUpdateTime = now;
    TryUpdateLeaderboard();
}

void PeloraLeaderboardManager::ResetLeaderboard() {
    Data().Clear();
    Post();
}

void PeloraLeaderboardManager::Post() {
    _leaderboards->UpdateScoreAsync(MONTHLY_LEADERBOARD_ID, Data().fishReleasedMonthly).Forget();
}

} // namespace game
