#pragma once

#include "game/Prelude.h"
#include "platform/settings/CalendarItem.h"

namespace game {

class PlayerEventConfig;

/// What runs one entry of the event calendar. The loader makes one for each running entry and takes it
/// through its life: a new entry is asked whether it may start, then preloaded, started up and resumed;
/// one that was running when the game started is preloaded and resumed; one that has ended is stopped and
/// cleaned up; and when the loader itself stops, every running one is cleaned up without a token.
class IEventStrategy : public Object {
public:
    /// False keeps the entry waiting; it is asked again, of a fresh strategy, at the next check.
    virtual Task<bool> IsEventPrerequisitesMet(CancellationToken token) = 0;
    /// False leaves the event saved, but without a strategy, until it ends.
    virtual Task<bool> PreloadEvent(CancellationToken token) = 0;
    virtual Task<> StartupEvent(CancellationToken token) = 0;
    virtual Task<> ResumeEvent(CancellationToken token) = 0;
    virtual Task<> StopEvent(CancellationToken token) = 0;
    virtual Task<> CleanupEvent(CancellationToken token) = 0;

    /// For the log.
    virtual std::string ToString() const = 0;
};

/// Thrown for a calendar entry whose type no strategy serves.
class NotImplementedError final : public std::logic_error {
public:
    using logic_error::logic_error;
};

/// Makes the strategy of a calendar entry by the entry's type, and attaches the entry to the event first.
class EventStrategyFactory : public Object {
public:
    /// Throws `NotImplementedError` for a type that it does not know, and `std::invalid_argument` for an
    /// entry that its strategy cannot read.
    virtual std::shared_ptr<IEventStrategy> Create(std::shared_ptr<PlayerEventConfig> eventConfig,
                                                   std::shared_ptr<CalendarItem> calendarItem) = 0;
};

} // namespace game
