#include "engine/task/Clock.h"

#include <atomic>

namespace engine::Clock {
namespace {

std::atomic<bool> isSet = false;
/// The time itself when the clock is set, otherwise its lead over the system's.
std::atomic<TimePoint::rep> ticks = 0;

} // namespace

TimePoint Now() {
    return (isSet ? TimePoint() : std::chrono::system_clock::now()) + TimePoint::duration(ticks);
}

int64_t UnixSeconds() {
    return std::chrono::floor<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void Set(TimePoint now) {
    ticks = now.time_since_epoch().count();
    isSet = true;
}

void FollowSystem() {
    isSet = false;
    ticks = 0;
}

void Pass(double seconds, bool skipped) {
    if (isSet || skipped)
        ticks += std::chrono::round<TimePoint::duration>(std::chrono::duration<double>(seconds)).count();
}

} // namespace engine::Clock
