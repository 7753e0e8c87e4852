/*
 * Derives the current time from the server's timestamp plus the whole seconds since SetEpoch
 * stored it.
 */
#include "foundation/TimeManager.h"

namespace foundation {
namespace {

int64_t WholeSecondsSinceStartup() {
    return static_cast<int64_t>(Time::SinceStartup());
}

} // namespace

void TimeManager::SetEpoch(int64_t timestamp) {
    _epoch = timestamp;
    // Both values belong together: an epoch of 1000 set at second 20 gives 1030 at second 50.
    _timeSinceServerTimeSet = WholeSecondsSinceStartup();
}

int64_t TimeManager::GetCurrentUncheatedTimestamp() const {
    const int64_t elapsed = WholeSecondsSinceStartup() - _timeSinceServerTimeSet;
    if (!EpochSet()) {
        Log::Warning("Epoch has not been set, time will be invalid.");
        return elapsed;
    }
    return _epoch + elapsed;
}

DateTime TimeManager::GetCurrentTime() const {
    return DateTime::FromUnixSeconds(GetCurrentTimestamp());
}

void TimeManager::SetTimeCheated(int64_t timeCheated) {
    _timeCheated = timeCheated;
    // Raised after the store, so a listener that asks for the time gets the new one.
    OnCheatedTimeChanged.Raise(timeCheated);
}

void TimeManager::AddTimeCheated(TimeSpan extraTimeCheated) {
    // Adds to the present offset, dropping fractions of a second.
    SetTimeCheated(_timeCheated + static_cast<int64_t>(extraTimeCheated.TotalSeconds()));
}

} // namespace foundation
