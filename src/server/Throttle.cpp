#include "server/Throttle.h"

#include <algorithm>

namespace server {

// Each thing done moves the caller's time on by one interval from now or from where it stood, whichever is
// later; the caller may act while that time is less than a burst ahead of now.
Throttle::Throttle(int64_t burst, int64_t interval, size_t callers)
    : _burst(burst), _interval(interval), _callers(callers) {}

bool Throttle::Allows(const std::string& caller, int64_t now) const {
    const std::scoped_lock lock(_mutex);
    return BusyUntil(caller, now) + _interval - now <= _burst * _interval;
}

void Throttle::Count(const std::string& caller, int64_t now) {
    const std::scoped_lock lock(_mutex);
    const int64_t until = BusyUntil(caller, now) + _interval;
    // A caller that goes on while refused is held back no further than a burst ahead.
    _busyUntil[caller] = std::min(until, now + _burst * _interval);
    if (_busyUntil.size() > _callers) {
        MakeRoom(now);
    }
}

bool Throttle::Take(const std::string& caller, int64_t now) {
    if (!Allows(caller, now)) {
        return false;
    }
    Count(caller, now);
    return true;
}

void Throttle::Forget(const std::string& caller) {
    const std::scoped_lock lock(_mutex);
    _busyUntil.erase(caller);
}

int64_t Throttle::BusyUntil(const std::string& caller, int64_t now) const {
    const auto found = _busyUntil.find(caller);
    return found == _busyUntil.end() ? now : std::max(found->second, now);
}

void Throttle::MakeRoom(int64_t now) {
    std::erase_if(_busyUntil, [now](const auto& entry) { return entry.second <= now; });
    while (_busyUntil.size() > _callers) {
        _busyUntil.erase(
            std::ranges::min_element(_busyUntil, {}, [](const auto& entry) { return entry.second; }));
    }
}

} // namespace server
