/*
 * Keeps one atomic flag that any thread may read, and asks it afresh on each check of a limit.
 */
#include "engine/task/Pace.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> real = false;

} // namespace

bool Pace::IsReal() {
    return real;
}

void Pace::SetReal(bool isReal) {
    real = isReal;
}

RealTimeLimit::RealTimeLimit(Duration length) : _end(std::chrono::steady_clock::now() + length) {}

bool RealTimeLimit::HasPassed() const {
    return Pace::IsReal() && std::chrono::steady_clock::now() >= _end;
}

} // namespace engine
