/*
 * Follows a PlayerEventLoader through its calendar checks and compares the steps it takes events
 * through with an expected list. ScriptedFactory stands in for the game's factory, and its
 * strategies write into one shared list, so the order between events can be checked too. A test
 * sets the calendar and any saved events before Start, and then moves time with NextCheck. A new
 * event goes through Prerequisites, Preload, Startup and Resume; a saved one that is still running
 * goes through Preload and Resume; an end brings Stop and Cleanup.
 */
#include "foundation/FoundationCore.h"
#include "game/data/save/PeloraGameData.h"
#include "game/events/BrennockEventStrategyFactory.h"
#include "game/events/CalendarFixture.h"
#include "game/progression/BuffManager.h"
#include "game/progression/LTOManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shop/ShopButton.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes every step it is taken through as "id Step".
class ScriptedStrategy final : public IEventStrategy {
public:
    // The list and the refusals are references into the factory, so the factory has to outlive its
    // strategies, and a test that changes refused changes the answers of strategies already made.
    ScriptedStrategy(std::shared_ptr<PlayerEventConfig> config, std::vector<std::string>& steps,
                     const std::set<std::string>& refused)
        : _config(std::move(config)), _steps(steps), _refused(refused) {}

    Task<bool> IsEventPrerequisitesMet(CancellationToken) override {
        Note("Prerequisites");
        co_return !_refused.contains(_config->eventID);
    }
    Task<bool> PreloadEvent(CancellationToken) override {
        Note("Preload");
        co_return true;
    }
    Task<> StartupEvent(CancellationToken) override {
        Note("Startup");
        co_return;
    }
    Task<> ResumeEvent(CancellationToken) override {
        Note("Resume");
        co_return;
    }
    Task<> StopEvent(CancellationToken) override {
        Note("Stop");
        co_return;
    }
    Task<> CleanupEvent(CancellationToken) override {
        Note("Cleanup");
        co_return;
    }
    std::string ToString() const override { return "ScriptedStrategy"; }

private:
    void Note(const std::string& step) { _steps.push_back(_config->eventID + " " + step); }

    std::shared_ptr<PlayerEventConfig> _config;
    std::vector<std::string>& _steps;
    const std::set<std::string>& _refused;
};

/// Makes scripted strategies, and refuses as the game's factory does: an unknown type, and a full event
/// whose configuration cannot be read.
class ScriptedFactory final : public EventStrategyFactory {
public:
    std::shared_ptr<IEventStrategy> Create(std::shared_ptr<PlayerEventConfig> config,
                                           std::shared_ptr<CalendarItem> item) override {
        // The entry is set first because SetupConfigData reads it. Both refusals are exceptions
        // raised before a strategy exists, so a refused entry leaves no step in the list.
        config->SetCalendarConfig(item);
        if (item->type == "event")
            config->SetupConfigData();
        else if (item->type != "tamselEvent" && item->type != "theme")
            throw NotImplementedError("Event strategy not implemented for " + item->type);
        return std::make_shared<ScriptedStrategy>(config, steps, refused);
    }

    std::vector<std::string> steps;
    std::set<std::string> refused;
};

class EventLoaderTest : public CalendarTest {
protected:
    EventLoaderTest() {
        BindGame();
        BindLoader();
        Root().Bind<ScriptedFactory>().As<EventStrategyFactory>();
        StartGame();
        TakeLoader();
        factory = Get<ScriptedFactory>();
    }

    // Puts an event into the save as if an earlier run had started it. It does not look for the id
    // first, so a test can save the same event twice.
    void Saved(const std::string& id, std::shared_ptr<CalendarItem> entry) {
        auto config = std::make_shared<PlayerEventConfig>();
        config->eventID = id;
        config->calendarConfig = std::move(entry);
        Save().eventData.activeEvents.push_back(config);
    }
    std::vector<std::string> Running() {
        std::vector<std::string> ids;
        for (const auto& config : Save().eventData.activeEvents)
            ids.push_back(config->eventID);
        return ids;
    }
    Ref<ScriptedFactory> factory;
};

TEST_F(EventLoaderTest, AnEntryThatCannotBeReadIsSkippedAndTheOthersStartAndEnd) {
    // The two faulty entries come before the good one, so its start shows that the check goes on
    // after a failure. The garbled one has a known type, but its configData cannot be read.
    loader->calendar = Calendar{
        Entry("odd", "miniEvent", START_TIME - 10, START_TIME + 100),
        Entry("garbled", "event", START_TIME - 10, START_TIME + 100, "S900|x"),
        Entry("fine", "tamselEvent", START_TIME - 10, START_TIME + 100),
    };
    Start();
    EXPECT_THAT(factory->steps,
                ElementsAre("fine Prerequisites", "fine Preload", "fine Startup", "fine Resume"));
    EXPECT_THAT(Running(), ElementsAre("fine"));
    EXPECT_TRUE(Logged("Event strategy not implemented for miniEvent"));
    EXPECT_TRUE(Logged("invalid configData format event garbled"));

    factory->steps.clear();
    NextCheck(200);
    EXPECT_THAT(factory->steps, ElementsAre("fine Stop", "fine Cleanup"));
    EXPECT_THAT(Running(), IsEmpty());
    EXPECT_THAT(TakeExceptions(), IsEmpty());
}

TEST_F(EventLoaderTest, WithoutACalendarASavedEventGoesOnAndIsStillSettledAtItsEnd) {
    // The calendar stays unset, so there is none to compare with, and the saved event runs to its
    // own end time. An empty Calendar{} is different: it ends a saved event that it does not list.
    Saved("saved", Entry("saved", "tamselEvent", START_TIME - 10, START_TIME + 100));
    Start();
    EXPECT_THAT(factory->steps, ElementsAre("saved Preload", "saved Resume"));
    EXPECT_THAT(loader->GetAllInTimeEvents(), IsEmpty());
    EXPECT_FALSE(loader->GetAllFutureEvents(false));

    factory->steps.clear();
    NextCheck(200);
    EXPECT_THAT(factory->steps, ElementsAre("saved Stop", "saved Cleanup"));
    EXPECT_THAT(Running(), IsEmpty());
}

TEST_F(EventLoaderTest, AnEventThatEndedWhileClosedIsSettledOnceAndTheNextStartsCleanly) {
    const auto ended = Entry("first", "tamselEvent", START_TIME - 1000, START_TIME - 10);
    Saved("first", ended);
    Saved("first", ended);
    // The ended event is in the calendar too and is not started again. Its two saved copies are
    // settled as one, and that is finished before the second event's first step.
    loader->calendar = Calendar{ended, Entry("second", "tamselEvent", START_TIME - 5, START_TIME + 1000)};
    Start();
    EXPECT_TRUE(Logged("Deleting duplicate event first"));
    EXPECT_THAT(factory->steps,
                ElementsAre("first Preload", "first Resume", "first Stop", "first Cleanup",
                            "second Prerequisites", "second Preload", "second Startup", "second Resume"));
    EXPECT_THAT(Running(), ElementsAre("second"));

    factory->steps.clear();
    NextCheck(1);
    EXPECT_THAT(factory->steps, IsEmpty());
}

TEST_F(EventLoaderTest, ASavedEventMissingFromTheCalendarEndsAtALaterSecond) {
    Saved("gone", Entry("gone", "tamselEvent", START_TIME - 10, START_TIME + 1000));
    loader->calendar = Calendar{};
    Start();
    EXPECT_THAT(factory->steps, ElementsAre("gone Preload"));
    // The missing event has its end moved from START_TIME + 1000 to the present second. It is not
    // stopped in that same second, so the list holds just Preload until the clock has moved on.
    EXPECT_EQ(Save().eventData.activeEvents.at(0)->calendarConfig->endTime, START_TIME);

    NextCheck(1);
    EXPECT_THAT(factory->steps, ElementsAre("gone Preload", "gone Stop", "gone Cleanup"));
    EXPECT_THAT(Running(), IsEmpty());
}

TEST_F(EventLoaderTest, TimesAtTheEdgesAndPlayedEventsDecideWhatStarts) {
    Save().eventData.previousEvents["played"] = std::make_shared<PlayerEventProgress>();
    // A start equal to the present second counts as begun and an end equal to it as over: opening
    // is asked for its prerequisites, closing is not. The played event is passed over because its
    // id is in previousEvents.
    loader->calendar = Calendar{
        Entry("played", "tamselEvent", START_TIME - 10, START_TIME + 100),
        Entry("closing", "tamselEvent", START_TIME - 10, START_TIME),
        Entry("opening", "tamselEvent", START_TIME, START_TIME + 100),
        Entry("later", "tamselEvent", START_TIME + 50, START_TIME + 100),
        Entry("sooner", "tamselEvent", START_TIME + 20, START_TIME + 100),
    };
    factory->refused = {"opening"};
    Start();
    EXPECT_THAT(factory->steps, ElementsAre("opening Prerequisites"));
    EXPECT_THAT(Running(), IsEmpty());

    std::vector<std::string> future;
    // Kept in a variable, because a loop straight over value() of the returned optional would read
    // a temporary that is already gone.
    const std::optional<Calendar> coming = loader->GetAllFutureEvents(true);
    for (const auto& item : coming.value())
        future.push_back(item->id);
    EXPECT_THAT(future, ElementsAre("sooner", "later"));

    // Asked again at every check, and started once the prerequisites hold.
    factory->refused.clear();
    // The clock stays short of 20, so sooner is not yet due and opening runs alone.
    NextCheck(1);
    EXPECT_THAT(Running(), ElementsAre("opening"));
}

TEST_F(EventLoaderTest, RegainingTheFocusChecksAtOnce) {
    loader->calendar = Calendar{Entry("new", "tamselEvent", START_TIME - 10, START_TIME + 1000)};
    factory->refused = {"new"};
    Start();
    factory->refused.clear();
    // Losing the focus starts no event. The half seconds run here are far shorter than the ten
    // between regular checks, so the start below comes from regaining it.
    Get<FoundationCore>()->OnAppFocusChange.Raise(false);
    RunFor(0.5);
    EXPECT_THAT(Running(), IsEmpty());

    Get<FoundationCore>()->OnAppFocusChange.Raise(true);
    RunFor(0.5);
    EXPECT_THAT(Running(), ElementsAre("new"));
}

TEST_F(EventLoaderTest, AStopCleansUpWithoutEndingAndTheNextStartContinues) {
    loader->calendar = Calendar{Entry("new", "tamselEvent", START_TIME - 10, START_TIME + 1000)};
    Start();
    factory->steps.clear();
    // Stopping the controller is not the end of the event: Stop is not called and the event stays
    // in the save, so the next Start takes it through Preload and Resume without asking for
    // prerequisites again.
    Await(loader->StopController());
    EXPECT_THAT(factory->steps, ElementsAre("new Cleanup"));
    EXPECT_THAT(Running(), ElementsAre("new"));

    Start();
    EXPECT_THAT(factory->steps, ElementsAre("new Cleanup", "new Preload", "new Resume"));
    EXPECT_TRUE(loader->GetCurrentActivePlayerEventStrategy() == nullptr)
        << "a quiet event is never the current one";
}

TEST_F(EventLoaderTest, TheDevelopersThemesRunInTurnAndAPlayedOneNeverStarts) {
    Save().eventData.previousEvents["SpringTheme"] = std::make_shared<PlayerEventProgress>();
    loader->calendar = Calendar{};
    Start();
    loader->DebugStartThemeEvent("SpringTheme", 60);
    RunFor(0.5);
    EXPECT_THAT(Running(), IsEmpty());

    // SpringTheme keeps the first place, from 0 to 30, though it was played and does not start. A
    // place is 30 seconds and the gap 2, so the next theme begins at 32 and the one after at 64.
    loader->DebugStartThemeEvent("all", 30);
    RunFor(1.5);
    EXPECT_EQ(loader->EventCheckInterval(), 5000);
    std::vector<std::string> coming;
    const std::optional<Calendar> future = loader->GetAllFutureEvents(true);
    for (const auto& item : future.value())
        coming.push_back(fmt::format("{} {}", item->id, item->startTime - START_TIME));
    // Each begins two seconds after the one before it has ended.
    EXPECT_THAT(coming, ElementsAre("LanternTheme 32", "AutumnTheme 64", "HalloweenTheme 96",
                                    "WinterTheme 128", "XmasTheme 160"));
    EXPECT_THAT(Running(), IsEmpty());

    // Checks now come every five seconds.
    Skip(31);
    RunFor(5.1);
    EXPECT_THAT(Running(), ElementsAre("LanternTheme"));
}

} // namespace
} // namespace game
