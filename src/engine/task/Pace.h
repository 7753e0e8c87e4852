#pragma once

#include <chrono>

namespace engine {

/// Whether the frames keep time with the wall, as while `Application::Run` plays them. Otherwise a driver
/// or a test takes the steps and a frame takes no real time, so whatever a frame would have left to real
/// time (an answer of the server's, a thread's work) is waited for until it has come, at a point that the
/// steps decide: a stepped run goes the same way on a busy machine as on an idle one.
namespace Pace {

bool IsReal();
void SetReal(bool real);

} // namespace Pace

/// A limit in real time on what the main thread waits for between frames, such as the answers that a
/// closing game would rather have. It holds only while the frames keep time with the wall; in a stepped
/// run the wait lasts until what it waits for has come.
class RealTimeLimit {
public:
    using Duration = std::chrono::steady_clock::duration;

    explicit RealTimeLimit(Duration length);

    bool HasPassed() const;

private:
    std::chrono::steady_clock::time_point _end;
};

} // namespace engine
