#pragma once

#include "driver/Session.h"

namespace driver {

/// Taps, drags and presses back at random, mostly at things that answer. It has chance of its own, so
/// that the game's draws stay as the seed has them.
void PlayAtRandom(Session& session, double seconds, uint64_t seed);

/// What comes between the frames that `Measure` times.
enum class MeasureBetween {
    Drawing, ///< each frame is drawn, as the game does
    Nothing, ///< nothing, so that the next update finds the caches as the last one left them
    Sweep,   ///< as many bytes written and read as a frame's drawing writes, and nothing drawn
};

/// Runs and draws frames, and gives their costs.
/// `sweptBytes`, for a sweep of other than the drawing's size.
Json Measure(Session& session, double seconds, MeasureBetween between = MeasureBetween::Drawing,
             size_t sweptBytes = 0);

/// Plays in real time, and gives the frames a second and the share of a core that the whole process took.
Json MeasureRealTime(Session& session, double seconds);

/// What the frames since the last lap cost, and the memory in use now.
Json ReportLap(Session& session, const std::string& name);

} // namespace driver
