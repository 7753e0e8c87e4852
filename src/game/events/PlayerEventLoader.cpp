/*
 * Runs the life of calendar events, from start through resume to end, and answers questions about
 * the current one. StartController takes a snapshot of the calendar and launches CheckLoop, which
 * first revives the saved events and then, at each interval or on request, settles ended events
 * before it starts new ones. The saved activeEvents list is the shared state: an entry with a
 * calendarConfig is live, and one without is removed by RemoveInactiveEvents. Strategies are owned
 * by _strategies, while an entry only refers to its own weakly, so the two must change together
 * through AttachStrategy and DetachStrategy. The queries at the end all rest on
 * GetCurrentActivePlayerEventStrategy and give an empty or false answer when no event runs.
 */
#include "game/events/PlayerEventLoader.h"

#include "extensions/text/TimeSpanExtension.h"
#include "foundation/FoundationCore.h"
#include "foundation/TimeManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventStrategy.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace game {
namespace {

// Compared with the upper-cased input, so "all" and "All" match too; the constant itself has to
// stay in capitals.
constexpr std::string_view ALL_THEMES = "ALL";
const std::vector<std::string> DEBUG_THEMES{"SpringTheme",    "LanternTheme", "AutumnTheme",
                                            "HalloweenTheme", "WinterTheme",  "XmasTheme"};

std::string LoadErrorLine(const PlayerEventConfig& activeEvent, const std::exception& error) {
    return fmt::format("Exception occured loading event {} => {}. Removing.", activeEvent.ToString(),
                       error.what());
}

} // namespace

void PlayerEventLoader::Inject(Injector& inject) {
    inject(_timeManager, _peloraGameData, _foundationCore, _eventStrategyFactory);
}

Task<> PlayerEventLoader::StartController() {
    // Ends the loop of an earlier start, so that two loops never work on the same saved list. A
    // cancelled source is of no further use, hence the new one.
    _internalTokenSource.Cancel();
    _internalTokenSource = CancellationSource();
    // Read once per start: the loop works on this copy and does not see a calendar that arrives
    // later until the controller is started again.
    _allEventStats = GetAllEvents();
    _unknownTypeReported.clear();
    // Has to come before the loop, which would otherwise give each of two entries with the same ID
    // a strategy of its own.
    CleanupBrokenEventData();
    CheckLoop(_internalTokenSource.Token()).Forget();
    // AddUnique, because a second start without a stop between would otherwise register the
    // handler twice.
    _foundationCore->OnAppFocusChange.AddUnique(this, &PlayerEventLoader::HandleAppFocusChange);
    co_return;
}

Task<> PlayerEventLoader::StopController() {
    if (_foundationCore)
        _foundationCore->OnAppFocusChange.Remove(this, &PlayerEventLoader::HandleAppFocusChange);
    // The loop is cancelled before the clean-up, so that it starts no further event meanwhile. The
    // entries stay in the save, where the next start picks them up.
    _internalTokenSource.Cancel();
    // A copy: a clean-up may wait, and the list is the save's.
    for (const auto& activeEvent : RecordList<PlayerEventConfig>(_peloraGameData->eventData.activeEvents)) {
        if (const auto strategy = activeEvent->StrategyAs<IEventStrategy>())
            co_await strategy->CleanupEvent({});
    }
}

void PlayerEventLoader::CleanupBrokenEventData() {
    auto& activeEvents = _peloraGameData->eventData.activeEvents;
    std::vector<std::string> seen;
    // Runs backwards, so erasing does not shift the entries still to be looked at, and the last of
    // several duplicates survives: A, B, A becomes B, A. The index is signed because it has to
    // reach -1 for the loop to end, also on an empty list.
    for (auto index = static_cast<std::ptrdiff_t>(activeEvents.size()) - 1; index >= 0; --index) {
        const std::string& eventID = activeEvents[static_cast<size_t>(index)]->eventID;
        if (std::ranges::find(seen, eventID) == seen.end()) {
            seen.push_back(eventID);
            continue;
        }
        // Logged before the erase, since eventID refers into the entry that is about to go.
        Log::Info("Cleaning up invalid data - Deleting duplicate event {}", eventID);
        activeEvents.erase(activeEvents.begin() + index);
    }
}

Task<> PlayerEventLoader::CheckLoop(CancellationToken token) {
    try {
        co_await PreloadAlreadyStartedEvents(token);
        while (!token.IsCancelled()) {
            Log::Info("Checking for new events...");
            // Cleared before the checks and not after them, so a request that arrives while they
            // run is kept and brings the next round at once.
            _explicitTimerSkip = false;
            // Ended events go first, which frees their IDs and strategies before new events are
            // compared with the list.
            co_await CheckForEndedEvents(token);
            token.ThrowIfCancelled();
            co_await CheckForNewEvents(token);
            token.ThrowIfCancelled();

            // Whichever comes first: the interval, or a request for a check.
            const CancellationSource wait = CancellationSource::Linked({token});
            co_await WhenAny({
                Delay(static_cast<float>(_eventCheckInterval) / 1000.0f, wait.Token()),
                WaitUntil([this] { return _explicitTimerSkip; }, wait.Token()),
            });
            // Stops whichever of the two waits lost; without this, every round would leave a delay
            // or a polling wait behind. The source is linked to the loop's token, so stopping the
            // controller ends the waits as well.
            wait.Cancel();
        }
    } catch (const Cancelled&) {
    }
}

Task<> PlayerEventLoader::PreloadAlreadyStartedEvents(CancellationToken token) {
    // Looked up first, because several calendar items may share an ID: the one that can run now
    // wins over one that is past or still to come. The whole calendar is only the second choice,
    // so that an event which is over still finds its item.
    const Calendar startable = _allEventStats ? FindActiveCalendarEvents() : Calendar{};
    for (const auto& activeEvent : RecordList<PlayerEventConfig>(_peloraGameData->eventData.activeEvents)) {
        token.ThrowIfCancelled();
        if (!_allEventStats) {
            // Without a calendar the saved entry stands in for it, so that an event that runs goes on, and
            // one that has ended is still settled by its own strategy.
            if (activeEvent->calendarConfig)
                co_await ContinueEvent(activeEvent, activeEvent->calendarConfig);
            continue;
        }

        const auto sameID = [&](const std::shared_ptr<CalendarItem>& item) {
            return item->id == activeEvent->eventID;
        };
        std::shared_ptr<CalendarItem> calendarItem;
        if (const auto found = std::ranges::find_if(startable, sameID); found != startable.end())
            calendarItem = *found;
        else if (const auto any = std::ranges::find_if(*_allEventStats, sameID); any != _allEventStats->end())
            calendarItem = *any;

        if (!calendarItem) {
            Log::Warning("Event configuration for {} was not found in the calendar. Ending event.",
                         activeEvent->ToString());
            co_await HandleLocalActiveEventNotInCalendarEvents(activeEvent);
            continue;
        }
        co_await ContinueEvent(activeEvent, calendarItem);
    }
    token.ThrowIfCancelled();
    // Drops the entries that still have no calendarConfig after this pass, as nothing could tell
    // when they end.
    RemoveInactiveEvents();
}

Task<> PlayerEventLoader::ContinueEvent(std::shared_ptr<PlayerEventConfig> activeEvent,
                                        std::shared_ptr<CalendarItem> calendarItem) {
    const std::shared_ptr<IEventStrategy> strategy = TryCreateStrategy(activeEvent, calendarItem);
    // Attached even when null, which clears away a strategy left from an earlier start.
    AttachStrategy(*activeEvent, strategy);
    if (!strategy)
        co_return;
    try {
        Log::Info("<color=cyan>Continuing Event {}.</color>", activeEvent->ToString());
        // A saved event was started before, so StartupEvent is left out here; HandleEventStart is
        // the path that calls it. If the preload declines, only the strategy goes.
        if (!co_await strategy->PreloadEvent({})) {
            DetachStrategy(*activeEvent);
            co_return;
        }
        co_await strategy->ResumeEvent({});
    } catch (const std::invalid_argument& error) {
        Log::Error("{}", LoadErrorLine(*activeEvent, error));
        DetachStrategy(*activeEvent);
    }
}

Task<>
PlayerEventLoader::HandleLocalActiveEventNotInCalendarEvents(std::shared_ptr<PlayerEventConfig> activeEvent) {
    if (!activeEvent->calendarConfig)
        co_return;
    // Ending it now leaves the settling to CheckForEndedEvents. That check wants an end strictly
    // before the clock: with the end set to 1000, a check at 1000 passes it over and one at 1001
    // settles it.
    activeEvent->calendarConfig->endTime = _timeManager->GetCurrentTimestamp();
    const std::shared_ptr<IEventStrategy> strategy =
        TryCreateStrategy(activeEvent, activeEvent->calendarConfig);
    AttachStrategy(*activeEvent, strategy);
    if (!strategy)
        co_return;
    try {
        // Only so that its end can settle it; whether it loaded does not matter here.
        co_await strategy->PreloadEvent({});
    } catch (const std::invalid_argument& error) {
        Log::Error("{}", LoadErrorLine(*activeEvent, error));
        DetachStrategy(*activeEvent);
    }
}

std::shared_ptr<IEventStrategy>
PlayerEventLoader::TryCreateStrategy(const std::shared_ptr<PlayerEventConfig>& activeEvent,
                                     const std::shared_ptr<CalendarItem>& calendarItem) {
    // An entry that cannot be read, or whose type nothing serves, is passed over, so that the others run.
    try {
        // The result is null after either exception, so callers have to test it before use.
        return _eventStrategyFactory->Create(activeEvent, calendarItem);
    } catch (const std::invalid_argument& error) {
        Log::Error("{}", LoadErrorLine(*activeEvent, error));
    } catch (const NotImplementedError& error) {
        // A type that this game does not know stays unknown, so it is reported once a start, not every check.
        if (_unknownTypeReported.insert(activeEvent->eventID).second)
            Log::Error("{}", LoadErrorLine(*activeEvent, error));
    }
    return nullptr;
}

Task<> PlayerEventLoader::CheckForEndedEvents(CancellationToken token) {
    // Read once for the whole pass; an event that runs out while another is being settled waits
    // for the next round.
    const int64_t now = _timeManager->GetCurrentTimestamp();
    for (const auto& activeEvent : RecordList<PlayerEventConfig>(_peloraGameData->eventData.activeEvents)) {
        token.ThrowIfCancelled();
        if (!activeEvent->calendarConfig || activeEvent->calendarConfig->endTime >= now)
            continue;
        Log::Info("<color=cyan>Event {} has ended.</color>", activeEvent->ToString());
        co_await HandleEventEnd(activeEvent, token);
        // Marks the entry for removal only after its end has been handled. If the controller stops
        // in the middle, the exception skips this line and the entry stays in the list with its
        // config.
        activeEvent->SetCalendarConfig(nullptr);
    }
    RemoveInactiveEvents();
}

Task<> PlayerEventLoader::HandleEventEnd(std::shared_ptr<PlayerEventConfig> activeEvent,
                                         CancellationToken token) {
    Log::Info("<color=cyan>Ending Event {}.</color>", activeEvent->ToString());
    const auto strategy = activeEvent->StrategyAs<IEventStrategy>();
    // An entry whose strategy could not be created or was detached has nothing to stop, but the
    // caller still removes it.
    if (!strategy)
        co_return;
    co_await strategy->StopEvent(token);
    token.ThrowIfCancelled();
    co_await strategy->CleanupEvent(token);
    token.ThrowIfCancelled();
}

Task<> PlayerEventLoader::CheckForNewEvents(CancellationToken token) {
    auto& activeEvents = _peloraGameData->eventData.activeEvents;
    for (const auto& calendarItem : FindActiveCalendarEvents()) {
        token.ThrowIfCancelled();
        // Asked anew for each item, so the second of two items with the same ID finds the entry
        // that the first has just added.
        const bool running = std::ranges::any_of(
            activeEvents, [&](const auto& activeEvent) { return activeEvent->eventID == calendarItem->id; });
        if (running)
            continue;
        Log::Info("Event {} starting up", calendarItem->id);

        auto activeEvent = std::make_shared<PlayerEventConfig>();
        activeEvent->eventID = calendarItem->id;
        const std::shared_ptr<IEventStrategy> strategy = TryCreateStrategy(activeEvent, calendarItem);
        if (!strategy)
            continue;
        AttachStrategy(*activeEvent, strategy);
        if (!co_await strategy->IsEventPrerequisitesMet(token)) {
            // The entry is not in the save yet, so nothing else has to be undone. Without the
            // detach, _strategies would gain one strategy per check for as long as the conditions
            // are unmet; the next check asks again with a new one.
            DetachStrategy(*activeEvent);
            continue;
        }

        token.ThrowIfCancelled();
        // Added before the start, so the event counts as running even if its preload fails, and
        // later checks do not start it again.
        activeEvents.push_back(activeEvent);
        Log::Info("Adding newly detected active event: {}", calendarItem->id);
        co_await HandleEventStart(activeEvent, token);
        token.ThrowIfCancelled();
    }
    RemoveInactiveEvents();
}

Task<> PlayerEventLoader::HandleEventStart(std::shared_ptr<PlayerEventConfig> activeEvent,
                                           CancellationToken token) {
    Log::Info("<color=cyan>Starting Event {}.</color>", activeEvent->ToString());
    const auto strategy = activeEvent->StrategyAs<IEventStrategy>();
    try {
        // A new event goes through preload, startup and resume in that order. The token is tested
        // after each step, so a stop of the controller keeps the next one from running.
        if (!co_await strategy->PreloadEvent(token)) {
            DetachStrategy(*activeEvent);
            co_return;
        }
        token.ThrowIfCancelled();
        co_await strategy->StartupEvent(token);
        token.ThrowIfCancelled();
        co_await strategy->ResumeEvent(token);
        token.ThrowIfCancelled();
    } catch (const std::invalid_argument& error) {
        // The config stays until its end, so that the next start of the loop tries it again.
        Log::Error("{}", LoadErrorLine(*activeEvent, error));
        DetachStrategy(*activeEvent);
    }
}

void PlayerEventLoader::RemoveInactiveEvents() {
    std::erase_if(_peloraGameData->eventData.activeEvents, [this](const auto& activeEvent) {
        if (activeEvent->calendarConfig)
            return false;
        // Has to happen before the entry goes, because its weak reference is the only way to find
        // the strategy in _strategies, which would otherwise keep it alive.
        DetachStrategy(*activeEvent);
        return true;
    });
}

void PlayerEventLoader::AttachStrategy(PlayerEventConfig& activeEvent,
                                       std::shared_ptr<IEventStrategy> strategy) {
    // Releases the previous strategy first, so an entry never has more than one in the list.
    DetachStrategy(activeEvent);
    activeEvent.strategy = strategy;
    if (strategy)
        _strategies.push_back(std::move(strategy));
}

// Does nothing for an entry without a strategy. A caller that holds its own shared pointer keeps
// the object alive until it returns, even though the list has let go of it.
void PlayerEventLoader::DetachStrategy(PlayerEventConfig& activeEvent) {
    if (const auto strategy = activeEvent.strategy.lock())
        std::erase_if(_strategies, [&](const auto& kept) { return kept == strategy; });
    activeEvent.strategy.reset();
}

bool PlayerEventLoader::WasPlayed(const std::string& eventID) const {
    return _peloraGameData->eventData.previousEvents.contains(eventID);
}

// The calendar items that may start now: in time, and not among previousEvents, so an event that
// was played does not come back under the same ID.
Calendar PlayerEventLoader::FindActiveCalendarEvents() const {
    const int64_t now = _timeManager->GetCurrentTimestamp();
    Calendar startable;
    for (const auto& item : GetAllInTimeEvents()) {
        if (WasPlayed(item->id))
            continue;
        Log::Info(
            "<color=cyan>Active event {} ends in {}.</color>", item->ToString(),
            extensions::ToPrettyString(TimeSpan::FromSeconds(static_cast<double>(item->endTime - now))));
        startable.push_back(item);
    }
    return startable;
}

Calendar PlayerEventLoader::GetAllInTimeEvents() const {
    Calendar inTime;
    if (!_allEventStats)
        return inTime;
    const int64_t now = _timeManager->GetCurrentTimestamp();
    for (const auto& item : *_allEventStats)
        if (item->IsActiveAt(now))
            inTime.push_back(item);
    return inTime;
}

// No value means that there is no calendar, while an empty list means that nothing lies ahead.
// With the clock at 150 and starts at 300, 100 and 200, the result is 300, 200, or 200, 300 when
// sorted. Equal start times keep their calendar order.
std::optional<Calendar> PlayerEventLoader::GetAllFutureEvents(bool sortByStartTime) const {
    if (!_allEventStats)
        return std::nullopt;
    const int64_t now = _timeManager->GetCurrentTimestamp();
    Calendar future;
    for (const auto& item : *_allEventStats)
        if (now < item->startTime)
            future.push_back(item);
    if (sortByStartTime)
        std::ranges::stable_sort(future, {}, &CalendarItem::startTime);
    return future;
}

// The first live entry in the order of the save whose strategy is of this type; other kinds of
// event are passed over. The clock is not consulted, so an event past its end still counts until
// CheckForEndedEvents has settled it.
std::shared_ptr<PlayerEventStrategy> PlayerEventLoader::GetCurrentActivePlayerEventStrategy() const {
    if (!_peloraGameData)
        return nullptr;
    for (const auto& activeEvent : _peloraGameData->eventData.activeEvents) {
        if (!activeEvent->calendarConfig)
            continue;
        if (auto strategy = activeEvent->StrategyAs<PlayerEventStrategy>())
            return strategy;
    }
    return nullptr;
}

std::shared_ptr<PlayerEventDataHelper> PlayerEventLoader::GetCurrentEventData() const {
    const auto strategy = GetCurrentActivePlayerEventStrategy();
    return strategy ? strategy->DataHelper() : nullptr;
}

bool PlayerEventLoader::HasPlayerStartedActiveEvent() const {
    const auto strategy = GetCurrentActivePlayerEventStrategy();
    return strategy && strategy->HasPlayerStartedEvent();
}

bool PlayerEventLoader::HasPlayerJustFinishedEvent() const {
    const auto strategy = GetCurrentActivePlayerEventStrategy();
    return strategy && strategy->HasPlayerJustFinishedEvent();
}

void PlayerEventLoader::HandleAppFocusChange(bool isFocused) {
    if (!isFocused)
        return;
    // Only sets the flag; the wait in CheckLoop sees it and the check runs there, not inside this
    // callback.
    _explicitTimerSkip = true;
    Log::Info("Checking for new events due to app focus change.");
}

void PlayerEventLoader::DebugStartThemeEvent(const std::string& eventID, int lastSeconds) {
    if (Text::ToUpper(eventID) == ALL_THEMES) {
        DebugStartAllThemes(lastSeconds).Forget();
        return;
    }
    const int64_t now = _timeManager->GetCurrentTimestamp();
    DebugStartThemeEvent(eventID, now, now + lastSeconds);
}

// Changes the calendar and not the save, so the event still goes through the normal check. An item
// that already exists keeps its type and gets new times, and an ID among previousEvents still does
// not start.
void PlayerEventLoader::DebugStartThemeEvent(const std::string& eventID, int64_t startTime, int64_t endTime) {
    if (!_allEventStats)
        return;
    std::shared_ptr<CalendarItem> item = GetExistingCalendarItem(eventID);
    if (!item) {
        item = std::make_shared<CalendarItem>();
        item->id = eventID;
        item->type = "theme";
        _allEventStats->push_back(item);
    }
    item->startTime = startTime;
    item->endTime = endTime;
    _explicitTimerSkip = true;
}

Task<> PlayerEventLoader::DebugStartAllThemes(int lastSeconds) {
    int64_t start = _timeManager->GetCurrentTimestamp();
    for (const std::string& theme : DEBUG_THEMES) {
        DebugStartThemeEvent(theme, start, start + lastSeconds);
        // Leaves two seconds between themes so that they do not overlap: with 60 seconds each, the
        // first runs from 0 to 60, the second from 62 to 122, and the sixth starts at 310.
        start += lastSeconds + 2;
    }
    co_await Delay(1);
    // In milliseconds, so the loop now looks every five seconds. The wait already under way keeps
    // its old length, which is why a check is also requested.
    _eventCheckInterval = 5000;
    _explicitTimerSkip = true;
}

std::shared_ptr<CalendarItem> PlayerEventLoader::GetExistingCalendarItem(const std::string& eventID) const {
    // Needs a calendar: the caller has to make sure that _allEventStats holds a value.
    for (const auto& item : *_allEventStats)
        if (item->id == eventID)
            return item;
    return nullptr;
}

std::optional<int64_t> PlayerEventLoader::EventEndTime() const {
    const auto strategy = GetCurrentActivePlayerEventStrategy();
    if (!strategy || !strategy->EventConfig()->calendarConfig)
        return std::nullopt;
    return strategy->EventConfig()->calendarConfig->endTime;
}

bool PlayerEventLoader::IsEventSpeciesSet(const std::string& setID) const {
    const auto strategy = GetCurrentActivePlayerEventStrategy();
    return strategy && strategy->DataHelper() && strategy->DataHelper()->EventSpeciesSetID() == setID;
}

bool PlayerEventLoader::IsEventFish(const std::string& speciesID) const {
    const auto strategy = GetCurrentActivePlayerEventStrategy();
    return strategy && strategy->DataHelper() && strategy->DataHelper()->IsEventFish(speciesID);
}

bool PlayerEventLoader::IsEventDecor(const std::string& decorID) const {
    const auto strategy = GetCurrentActivePlayerEventStrategy();
    return strategy && strategy->DataHelper() && strategy->DataHelper()->IsEventDecor(decorID);
}

std::vector<std::string> PlayerEventLoader::EventSpeciesMilestoneRewards() const {
    const auto strategy = GetCurrentActivePlayerEventStrategy();
    if (!strategy || !strategy->DataHelper())
        return {};
    return strategy->DataHelper()->EventSpeciesMilestoneRewards();
}

std::vector<std::string> PlayerEventLoader::EventSetMilestoneRewards() const {
    const auto strategy = GetCurrentActivePlayerEventStrategy();
    if (!strategy || !strategy->DataHelper())
        return {};
    return strategy->DataHelper()->EventSetMilestoneRewards();
}

void BrennockPlayerEventLoader::Inject(Injector& inject) {
    // The base loader's own dependencies are filled only by this call, and the loop cannot work
    // without them.
    PlayerEventLoader::Inject(inject);
    inject(_platformSettingsManager);
}

std::optional<Calendar> BrennockPlayerEventLoader::GetAllEvents() const {
    const auto& data = _platformSettingsManager->Data();
    // No value, rather than an empty calendar, when the settings are missing:
    // PreloadAlreadyStartedEvents then continues the saved events from their own configs, whereas
    // an empty calendar would make it end them all.
    if (!data || !data->settings.platformSettings.brennock)
        return std::nullopt;
    return data->settings.platformSettings.brennock->calendar;
}

} // namespace game
