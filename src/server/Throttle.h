#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

/// Counts what each caller has done lately, and says when one has done too much: a caller may do `burst`
/// things at once, and then one more each `interval` seconds. Time is in whole seconds, as the caller
/// gives it. Only so many callers are kept; past that, the ones that have done least lately are forgotten
/// first, which lets them do no more than they could anyway.
class Throttle {
public:
    Throttle(int64_t burst, int64_t interval, size_t callers = 4096);

    /// Whether the caller may do one more thing now.
    bool Allows(const std::string& caller, int64_t now) const;

    /// Counts one more thing for the caller, allowed or not.
    void Count(const std::string& caller, int64_t now);

    /// Counts one more thing, if the caller may do it; false when not.
    bool Take(const std::string& caller, int64_t now);

    /// Forgets what the caller has done.
    void Forget(const std::string& caller);

private:
    /// When the caller has done so much that it may do nothing more until then, less the burst.
    int64_t BusyUntil(const std::string& caller, int64_t now) const;
    void MakeRoom(int64_t now);

    int64_t _burst;
    int64_t _interval;
    size_t _callers;
    mutable std::mutex _mutex;
    std::unordered_map<std::string, int64_t> _busyUntil;
};

/// How much each caller may do of what can be done without credentials, or with guessed ones. A caller is
/// the address that a request comes from, or what the request presents, such as a device id or the
/// address that a password is for.
struct CallerLimits {
    /// New guests, by the address that asks and by the device id that it presents. Each is a write to the
    /// disk, which holds up every other request while it lasts, so a burst of them is kept short.
    Throttle newGuestsByAddress{20, 60};
    Throttle newGuestsByDevice{5, 12 * 60};
    /// Asking which guests have played on a device.
    Throttle recoveriesByAddress{20, 3};
    /// Wrong passwords, by the address that sends them and by the account that they are for.
    Throttle wrongPasswordsByAddress{20, 30};
    Throttle wrongPasswordsByAccount{5, 60};
};

} // namespace server
