/*
 * Lets one thread block in poll while others can still wake it through an eventfd counter. Wakes
 * that come before the counter is read add up, and one read clears them all.
 */
#include "server/http/Polling.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <stdexcept>

namespace server {

int MakeWakeEvent() {
    const int event = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (event < 0) {
        throw std::runtime_error("The server cannot make its wake-up event");
    }
    return event;
}

void Wake(int event) {
    const uint64_t one = 1;
    (void)!write(event, &one, sizeof one);
}

void WaitForAny(std::vector<pollfd>& polled, std::chrono::steady_clock::time_point soonest) {
    int timeout = -1;
    if (soonest != std::chrono::steady_clock::time_point::max()) {
        // Rounded up: 0.4 ms cut down to 0 would make poll return at once, again and again, until
        // the time came.
        const auto wait =
            std::chrono::ceil<std::chrono::milliseconds>(soonest - std::chrono::steady_clock::now());
        timeout = static_cast<int>(std::max<int64_t>(0, wait.count()));
    }
    // A signal may end the wait early, with nothing ready.
    if (poll(polled.data(), polled.size(), timeout) < 0 && errno != EINTR) {
        throw std::runtime_error("The server cannot wait for its connections");
    }
    if (polled[0].revents != 0) {
        uint64_t count = 0;
        (void)!read(polled[0].fd, &count, sizeof count);
    }
}

} // namespace server
