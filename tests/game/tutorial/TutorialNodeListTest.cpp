/*
 * Checks what the tutorial lists log, save and announce as steps start and finish, first for the
 * ordinary list and then for a player event's list. The fixture binds a recording analytics
 * service and a save data object and listens for completion messages. A build function chains two
 * steps under a list and starts it, after which the steps' own requests and reports drive it.
 * Saved progress that a test relies on must be set before building, since starting the list
 * depends on it.
 */
#include "game/tutorial/TutorialNodeList.h"

#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/analytics/IAnalyticsService.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/events/PlayerEventStrategy.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

class RecordingAnalytics final : public Object, public IAnalyticsService {
public:
    Task<int> CheckReadiness() override { co_return AVAILABLE; }
    // Flattens an event into one string, the name followed by each parameter after a space, as in
    // "TutorialEnd_first Skipped=True". Parameters keep the order they were passed in, so the
    // expectations depend on that order too.
    void LogEvent(const std::string& name, const EventParameters& parameters) override {
        events.push_back(name);
        for (const EventParameter& parameter : parameters)
            events.back() += " " + parameter.ToString();
    }
    void SetUserID(const std::string&) override {}
    void EnableCrashReports() override {}

    std::vector<std::string> events;
};

class ListStep final : public TutorialNodeBase {
public:
    static void Describe(Fields<ListStep>& fields) { fields.Include<TutorialNodeBase>(); }
    void Set(std::string id, std::string previous) {
        _tutorialID = std::move(id);
        _previousTutorialID = std::move(previous);
    }
    bool RequestStart() { return _startRequestFunc(_tutorialID); }
    void Report(bool skipped) { _reportCompleteAction(_tutorialID, skipped); }
};

const RegisterComponent<ListStep> REGISTERED;

/// Reads the bucket as each completion is heard.
struct CompletionLog final : Object {
    void OnCompleted(const std::string& id) {
        // The suffix captures the flag at the moment of the message: "second all" means it was
        // already set when the listener ran.
        heard.push_back(id + (data->tutorialData.allComplete ? " all" : ""));
        // Overwritten by each completion, so it holds the count seen at the latest one.
        sentWhenHeard = data->tutorialData.sentAnalyticEvents.size();
    }
    Ref<PeloraGameData> data;
    std::vector<std::string> heard;
    size_t sentWhenHeard = 0;
};

class TutorialNodeListTest : public EngineTest {
protected:
    TutorialNodeListTest() {
        Root().BindInstance(analytics).As<IAnalyticsService>();
        Root().Bind<AnalyticsManager>();
        Root().BindInstance(data);
        // Set before listening, since the handler dereferences it.
        completions->data = data;
        // A raw pointer is registered, so the listener must be removed before completions is
        // released.
        MessagePost::Listen(MessageIDs::OnTutorialCompleted, completions.get(), &CompletionLog::OnCompleted);
    }
    // The destructor body runs before the members are destroyed, so the listener goes while its
    // object is still alive, and no later test can reach it.
    ~TutorialNodeListTest() override { MessagePost::ClearAllListens(); }

    // Puts the steps into the list's "nodes" field, looked up by name and type, before starting
    // it; "second" follows "first". The two frames then let activation move on before the test
    // acts.
    void Build() {
        const Ref<Node> node = Root().CreateNode("Steps");
        first = node->CreateChild("first")->Add<ListStep>();
        first->Set("first", "");
        second = node->CreateChild("second")->Add<ListStep>();
        second->Set("second", "first");
        list = node->Add<TutorialNodeList>();
        *list->FieldAddress<std::vector<Ref<TutorialNodeBase>>>("nodes") = {first, second};
        list->ManualStart({});
        Step(2);
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> events;
        for (std::string event : analytics->events)
            events.push_back(event.starts_with("FTU_") ? event.substr(4) : event);
        return events;
    }

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<PeloraGameData> data = std::make_shared<PeloraGameData>();
    std::shared_ptr<CompletionLog> completions = std::make_shared<CompletionLog>();
    Ref<ListStep> first, second;
    Ref<TutorialNodeList> list;
};

// No start is requested, yet the start event is expected ahead of the end event, so a skipped step
// still yields a complete pair.
TEST_F(TutorialNodeListTest, ASkippedStepLogsItsStartAndEndAndIsSaved) {
    Build();
    first->Report(true);
    Step();
    EXPECT_THAT(Events(), testing::ElementsAre("TutorialStart_first", "TutorialEnd_first Skipped=True"));
    EXPECT_TRUE(data->tutorialData.completeList.contains("first"));
    EXPECT_EQ(list->StateOf("second"), TutorialStates::Active);
}

TEST_F(TutorialNodeListTest, TheLastStepMarksAllDoneBeforeItIsAnnounced) {
    Build();
    first->Report(false);
    ASSERT_TRUE(second->RequestStart());
    EXPECT_TRUE(list->NodeIsStarted("second"));
    second->Report(false);
    EXPECT_THAT(completions->heard, testing::ElementsAre("first", "second all"));
    // The set of sent names is empty by the time the last completion is heard.
    EXPECT_EQ(completions->sentWhenHeard, 0u);
    EXPECT_FALSE(list->NodeIsStarted("second"));
}

TEST_F(TutorialNodeListTest, AStartLoggedBeforeARestartIsNotLoggedAgain) {
    // The saved name carries no prefix. It silences only the start event: the request itself is
    // still accepted and the end is logged.
    data->tutorialData.sentAnalyticEvents.insert("TutorialStart_first");
    Build();
    ASSERT_TRUE(first->RequestStart());
    first->Report(false);
    Step();
    EXPECT_THAT(Events(), testing::ElementsAre("TutorialEnd_first Skipped=False"));
}

TEST_F(TutorialNodeListTest, AFinishedTutorialStartsNothing) {
    data->tutorialData.allComplete = true;
    Build();
    EXPECT_FALSE(list->GetNode().IsActive());
    // Inactive rather than Completed: with the whole tutorial done, the single steps are not
    // marked.
    EXPECT_EQ(list->StateOf("first"), TutorialStates::Inactive);
    EXPECT_TRUE(Events().empty());
}

/// A player event's list over the same two steps, its progress in the event's saved configuration.
class PlayerEventNodeListTest : public TutorialNodeListTest {
protected:
    // The base constructor has already bound the services. Progress needs an object here because
    // the tests read through it.
    PlayerEventNodeListTest() {
        config->eventID = "Prairie_3";
        config->progress = std::make_shared<PlayerEventProgress>();
    }

    // Same chain as Build, but started through the strategy, which was made from config, so
    // changes to config must come before this call.
    void BuildEventList() {
        const Ref<Node> node = Root().CreateNode("EventSteps");
        first = node->CreateChild("first")->Add<ListStep>();
        first->Set("first", "");
        second = node->CreateChild("second")->Add<ListStep>();
        second->Set("second", "first");
        eventList = node->Add<PlayerEventNodeList>();
        *eventList->FieldAddress<std::vector<Ref<TutorialNodeBase>>>("nodes") = {first, second};
        eventList->InitProcess(strategy);
        Step(2);
    }

    std::shared_ptr<PlayerEventConfig> config = std::make_shared<PlayerEventConfig>();
    // Takes config in its initialiser, so it must be declared after it.
    std::shared_ptr<PlayerEventStrategy> strategy = std::make_shared<PlayerEventStrategy>(config);
    Ref<PlayerEventNodeList> eventList;
};

TEST_F(PlayerEventNodeListTest, ARestartResumesAfterTheDoneStepsAndTheLastTellsTheEvent) {
    // Assigned first because the insert below goes through the dereferenced set.
    config->completedTutorials = IDSet{};
    config->completedTutorials->insert("first");
    BuildEventList();
    EXPECT_EQ(eventList->StateOf("first"), TutorialStates::Completed);
    EXPECT_EQ(eventList->StateOf("second"), TutorialStates::Active);

    ASSERT_TRUE(second->RequestStart());
    // Starting the last step is not enough; the flag turns true only with its report.
    EXPECT_FALSE(config->progress->tutorialCompleted);
    second->Report(false);
    EXPECT_TRUE(config->completedTutorials->contains("second"));
    EXPECT_TRUE(config->progress->tutorialCompleted);
    // The once-only names are forgotten with the tutorial done; nothing was announced on the bus.
    EXPECT_TRUE(config->sentAnalyticsEvents->empty());
    EXPECT_TRUE(completions->heard.empty());
    EXPECT_THAT(Events(), testing::ElementsAre("TutorialStart_second EventID=Prairie_3",
                                               "TutorialEnd_second EventID=Prairie_3 Skipped=False"));
}

// The events are read straight after the report with no frame between, so both must have been
// recorded within the call. One of two steps is done, so the event's tutorial stays open.
TEST_F(PlayerEventNodeListTest, AStepSkippedBeforeItStartedIsLoggedOnceAndSaved) {
    BuildEventList();
    first->Report(true);
    EXPECT_THAT(Events(), testing::ElementsAre("TutorialStart_first EventID=Prairie_3",
                                               "TutorialEnd_first EventID=Prairie_3 Skipped=True"));
    EXPECT_TRUE(config->completedTutorials->contains("first"));
    EXPECT_FALSE(config->progress->tutorialCompleted);
    EXPECT_EQ(eventList->StateOf("second"), TutorialStates::Active);
}

// No separate flag is set here: the two saved ids alone are enough to keep the list from starting.
// The steps then stay Inactive, whereas a partly finished list marks its done step Completed.
TEST_F(PlayerEventNodeListTest, AnEventWhoseStepsAreAllDoneStartsNothing) {
    config->completedTutorials = IDSet{};
    config->completedTutorials->insert("first");
    config->completedTutorials->insert("second");
    BuildEventList();
    EXPECT_FALSE(eventList->GetNode().IsActive());
    EXPECT_EQ(eventList->StateOf("first"), TutorialStates::Inactive);
    EXPECT_TRUE(Events().empty());
}

} // namespace
