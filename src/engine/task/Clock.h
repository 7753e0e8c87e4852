#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

/// The device's date and time. Any thread may read it.
namespace Clock {

using TimePoint = std::chrono::system_clock::time_point;

TimePoint Now();
int64_t UnixSeconds();

/// Takes the clock off the system's: from here on only the loop moves it. For tests and the driver.
void Set(TimePoint now);
void FollowSystem();

/// For the loop, which reports time that its frames took and time that it skipped.
void Pass(double seconds, bool skipped);

} // namespace Clock

/// The frame clocks of the running loop, in seconds.
namespace Time {

/// The length of this frame, scaled, and capped so that a stall does not throw things across the pond.
float Delta();
float UnscaledDelta();
/// The sum of every `Delta` so far.
double Now();
/// Real time since the loop was made, stalls and skipped time included.
double SinceStartup();
int64_t FrameCount();

float Scale();
void SetScale(float scale);

constexpr float FIXED_DELTA = 0.02f;

} // namespace Time
} // namespace engine
