#pragma once

#include "game/events/IEventStrategy.h"
#include "game/progression/IRunningEvent.h"

namespace foundation {
class FoundationCore;
class TimeManager;
} // namespace foundation

namespace platform {
class PlatformSettingsManager;
}

namespace game {

class PeloraGameData;
class PlayerEventConfig;
class PlayerEventDataHelper;
class PlayerEventStrategy;

/// Runs the timed events of the calendar that came with the platform settings. It checks every
/// `EventCheckInterval` milliseconds, and at once when the window regains the focus or someone asks:
/// entries that have begun are started, saved events are continued, and ended ones are stopped. The
/// running events are saved in the `eventData` bucket.
class PlayerEventLoader : public Object, public IRunningEvent {
public:
    PlayerEventLoader() = default;

    /// Begins the checks and returns; the first check runs on its own.
    Task<> StartController();
    /// Ends the checks, and cleans up every running strategy without stopping its event.
    Task<> StopController();

    /// The full event that runs now: the first one in the saved order that has a strategy and an entry.
    std::shared_ptr<PlayerEventStrategy> GetCurrentActivePlayerEventStrategy() const;
    /// The design data of the current full event; null while none runs or it has not loaded.
    std::shared_ptr<PlayerEventDataHelper> GetCurrentEventData() const;
    bool HasPlayerStartedActiveEvent() const;
    bool HasPlayerJustFinishedEvent() const;

    /// Entries in the calendar's order, copied; empty without a calendar.
    Calendar GetAllInTimeEvents() const;
    /// Null without a calendar.
    std::optional<Calendar> GetAllFutureEvents(bool sortByStartTime) const;
    /// A check runs at the next frame.
    void ForceEventCheck() { _explicitTimerSkip = true; }
    /// For the developer menu: runs the theme `eventID` for `lastSeconds`, or every theme in turn for "ALL".
    void DebugStartThemeEvent(const std::string& eventID, int lastSeconds);

    int EventCheckInterval() const { return _eventCheckInterval; }

    std::optional<int64_t> EventEndTime() const override;
    bool IsEventSpeciesSet(const std::string& setID) const override;
    bool IsEventFish(const std::string& speciesID) const override;
    bool IsEventDecor(const std::string& decorID) const override;
    std::vector<std::string> EventSpeciesMilestoneRewards() const override;
    std::vector<std::string> EventSetMilestoneRewards() const override;

protected:
    void Inject(Injector& inject) override;
    /// The calendar, or null when the settings hold none for this game.
    virtual std::optional<Calendar> GetAllEvents() const = 0;

private:
    Task<> CheckLoop(CancellationToken token);
    Task<> PreloadAlreadyStartedEvents(CancellationToken token);
    Task<> ContinueEvent(std::shared_ptr<PlayerEventConfig> activeEvent,
                         std::shared_ptr<CalendarItem> calendarItem);
    Task<> HandleLocalActiveEventNotInCalendarEvents(std::shared_ptr<PlayerEventConfig> activeEvent);
    Task<> CheckForEndedEvents(CancellationToken token);
    Task<> HandleEventEnd(std::shared_ptr<PlayerEventConfig> activeEvent, CancellationToken token);
    Task<> CheckForNewEvents(CancellationToken token);
    Task<> HandleEventStart(std::shared_ptr<PlayerEventConfig> activeEvent, CancellationToken token);
    /// Makes the strategy, or logs why it cannot be made and gives null.
    std::shared_ptr<IEventStrategy> TryCreateStrategy(const std::shared_ptr<PlayerEventConfig>& activeEvent,
                                                      const std::shared_ptr<CalendarItem>& calendarItem);
    Calendar FindActiveCalendarEvents() const;
    /// The loader owns the strategies; their events refer to them.
    void AttachStrategy(PlayerEventConfig& activeEvent, std::shared_ptr<IEventStrategy> strategy);
    void DetachStrategy(PlayerEventConfig& activeEvent);
    void CleanupBrokenEventData();
    void RemoveInactiveEvents();
    void HandleAppFocusChange(bool isFocused);
    void DebugStartThemeEvent(const std::string& eventID, int64_t startTime, int64_t endTime);
    Task<> DebugStartAllThemes(int lastSeconds);
    std::shared_ptr<CalendarItem> GetExistingCalendarItem(const std::string& eventID) const;
    bool WasPlayed(const std::string& eventID) const;

    CancellationSource _internalTokenSource;
    bool _explicitTimerSkip = false;
    int _eventCheckInterval = 10000;
    std::optional<Calendar> _allEventStats;
    std::vector<std::shared_ptr<IEventStrategy>> _strategies;
    std::set<std::string> _unknownTypeReported;

    Ref<foundation::TimeManager> _timeManager;
    Ref<PeloraGameData> _peloraGameData;
    Ref<foundation::FoundationCore> _foundationCore;
    Ref<EventStrategyFactory> _eventStrategyFactory;
};

/// Takes the calendar from this game's own block of the platform settings.
class BrennockPlayerEventLoader final : public PlayerEventLoader {
protected:
    void Inject(Injector& inject) override;
    std::optional<Calendar> GetAllEvents() const override;

private:
    Ref<platform::PlatformSettingsManager> _platformSettingsManager;
};

} // namespace game
