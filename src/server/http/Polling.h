#pragma once

#include <poll.h>

#include <chrono>
#include <vector>

namespace server {

/// Makes the event that wakes a thread from `WaitForAny`. Throws when it cannot.
int MakeWakeEvent();

/// Wakes the thread that waits on the event.
void Wake(int event);

/// Waits until one of the files is ready or the soonest time has come; `time_point::max()` waits for as
/// long as it takes. The first file is the wake event, which is cleared once it has woken the thread.
void WaitForAny(std::vector<pollfd>& polled, std::chrono::steady_clock::time_point soonest);

} // namespace server
