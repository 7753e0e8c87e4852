#pragma once

#include <cstdint>

namespace game {

/// How far the player has come in a full event, as flags kept in the event's saved `unlockStep`.
enum class EventStages : int32_t {
    PreEvent = 0,
    /// The player opened the event's chest: the event counts as begun.
    ChestsOpen = 1,
    /// The first event fish was released, and its ticket given.
    EventTicketGiven = 2,
    /// The starting stages of the first event fish are used up.
    FishUpgraded = 4,
    /// The chest was placed once, and the event's start reported.
    SetUnlockerCreated = 8,
};

constexpr EventStages operator|(EventStages a, EventStages b) {
    return static_cast<EventStages>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

} // namespace game
