/*
 * Runs small graphs written as XML and compares what their steps did, kept as text, and how each
 * run ended. Start writes the graph and a template that owns it, puts a pointer to the fixture's
 * trail on the blackboard, subscribes to the finish and starts the behaviour. The first step runs
 * on a later tick, so a test can still set the trail's onExecute after Start. Each TrailStep finds
 * the trail through the blackboard, notes its start, updates and stop there, and ends at once or
 * on the trail's answer.
 */
#include "engine/graph/Graph.h"

#include "engine/graph/ActionNode.h"
#include "engine/graph/GraphOwner.h"
#include "support/EngineTest.h"

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

enum class Tide { Low = 0, High = 10 };

/// What the steps of a test's graph did: "a" for a start and "." for a stop.
struct Trail {
    std::string text;
    Event<bool> answer;
    std::function<void()> onExecute;
};

/// Ends at once with its `result`, or with `waits` when the trail's answer comes.
class TrailStep final : public ActionNode {
public:
    static void Describe(Fields<TrailStep>& fields) {
        fields.Add("name", &TrailStep::_name);
        fields.Optional("result", &TrailStep::_succeeds);
        fields.Optional("waits", &TrailStep::_waits);
    }

private:
    Trail& GetTrail() const { return *GetBlackboard().Get<Trail*>("Trail"); }

    void OnExecute() override {
        GetTrail().text += _name;
        // Taken out before it is called, so it runs once. An action that restarts the graph brings
        // the same step here again and would otherwise repeat itself without end.
        if (const auto action = std::exchange(GetTrail().onExecute, nullptr))
            action();
        if (_waits)
            GetTrail().answer.Add(this, [this](bool success) { EndAction(success); });
        else
            EndAction(_succeeds.Get(GetBlackboard()));
    }
    void OnUpdate() override { GetTrail().text += '~'; }
    void OnStop() override { GetTrail().text += '.'; }

    std::string _name;
    // Holds a literal or a variable such as '$ok', which is looked up on the blackboard when the
    // step runs.
    Parameter<bool> _succeeds{true};
    bool _waits = false;
};

// Makes the step's name known to the graph reader before the tests run; without it the name would
// be refused as an unknown graph node.
const RegisterGraphNode<TrailStep> REGISTERED;

class GraphTest : public EngineTest {
protected:
    // The steps write to the trail through a plain pointer, even when they are stopped. The node
    // must therefore go before the members are destroyed, which happens after this body. The owner
    // is empty if a test never called Start.
    ~GraphTest() override {
        if (owner)
            owner->GetNode().DestroyNow();
    }

    void Start(const std::string& nodes) {
        AddContent("graphs/Flow.xml", "<Graph>" + nodes + "</Graph>");
        AddContent("templates/Flow.xml",
                   R"(<Node><Blackboard/><GraphOwner graph="Flow" blackboard="#"/></Node>)");
        const Ref<Node> node = Instantiate("Flow", {}, Root());
        owner = node->Get<GraphOwner>();
        blackboard = node->Get<Blackboard>();
        // Must come before StartBehaviour, as the steps look the trail up by this name. The
        // subscription too is made first, so that no result is missed.
        blackboard->Add("Trail", &trail);
        finishing = owner->OnFinish.Subscribe([this](bool success) { results.push_back(success); });
        owner->StartBehaviour();
    }

    Trail trail;
    std::vector<bool> results;
    Subscription finishing;
    Ref<GraphOwner> owner;
    Ref<Blackboard> blackboard;
};

TEST_F(GraphTest, BranchesChooseTheStepsAndTheResult) {
    const std::string a = "<TrailStep name='a'/>", b = "<TrailStep name='b'/>";
    const std::string x = "<TrailStep name='x' result='false'/>";
    // A failed step ends a Sequence, while a Selector goes on to the next. Optional skips its
    // remaining steps after a failure but counts as a success. If runs its second child when the
    // first succeeds, and succeeds itself when the first fails and there is no third.
    const std::tuple<std::string, std::string, bool> cases[] = {
        {"<Sequence>" + a + b + "</Sequence>", "a.b.", true},
        {"<Sequence>" + a + x + b + "</Sequence>", "a.x.", false},
        {"<Selector>" + x + a + b + "</Selector>", "x.a.", true},
        {"<Selector>" + x + x + "</Selector>", "x.x.", false},
        {"<Sequence><Optional>" + x + a + "</Optional>" + b + "</Sequence>", "x.b.", true},
        {"<If>" + x + a + "</If>", "x.", true},
        {"<If>" + a + x + b + "</If>", "a.x.", false},
        {"<Variable name='ok' value='false'/><TrailStep name='a' result='$ok'/>", "a.", false},
    };
    for (const auto& [nodes, steps, result] : cases) {
        trail.text.clear();
        results.clear();
        Start(nodes);
        // More ticks than the longest case needs, so a step run again or a second result would
        // show.
        Step(10);
        EXPECT_EQ(trail.text, steps) << nodes;
        EXPECT_THAT(results, ElementsAre(result)) << nodes;
    }
}

TEST_F(GraphTest, TheNextStepStartsOnTheTickAfterALateAnswer) {
    Start("<Sequence><TrailStep name='a' waits='true'/><TrailStep name='b'/></Sequence>");
    Step(3);
    trail.answer.Raise(true);
    // The step has already ended with the first answer, so this one must add no second stop.
    trail.answer.Raise(false);
    EXPECT_EQ(trail.text, "a~~.");
    Step();
    EXPECT_EQ(trail.text, "a~~.b.");
}

TEST_F(GraphTest, StoppingReportsOnceAndLateAnswersAreIgnored) {
    Start("<Sequence><TrailStep name='a' waits='true'/><TrailStep name='b'/></Sequence>");
    Step();
    owner->StopBehaviour();
    // The run is already over, so this reports nothing, even with another result.
    owner->StopBehaviour(true);
    owner->StartBehaviour();
    // The new run has not ticked yet, so only the stopped run's listener can hear this. It must
    // not end the new run's first step, or "b" would appear.
    trail.answer.Raise(true);
    Step();
    // Destroying the node stops the second run, which gives the last "." and the second false.
    owner->GetNode().Destroy();
    Step();
    EXPECT_EQ(trail.text, "a.a.");
    EXPECT_THAT(results, ElementsAre(false, false));
}

TEST_F(GraphTest, AStepMayRestartItsOwnGraph) {
    Start("<Sequence><TrailStep name='a'/><TrailStep name='b'/></Sequence>");
    // The stop reports false while the first step is still inside OnExecute. That call then goes
    // on to EndAction, which must not count for the new run.
    trail.onExecute = [this] {
        owner->StopBehaviour();
        owner->StartBehaviour();
    };
    Step(10);
    EXPECT_EQ(trail.text, "a.a.b.");
    EXPECT_THAT(results, ElementsAre(false, true));
}

TEST_F(GraphTest, AStepThatThrowsIsLoggedOnceAndDoesNotEndTheRun) {
    Start("<TrailStep name='a'/>");
    // The throw leaves OnExecute before EndAction, so the step has no result and the graph goes on
    // running.
    trail.onExecute = [] { throw std::runtime_error("snagged"); };
    Step(3);
    EXPECT_THAT(TakeExceptions(), ElementsAre(HasSubstr("snagged")));
    EXPECT_TRUE(owner->IsRunning());
}

TEST_F(GraphTest, VariablesAreTypedAndCanBeTested) {
    // The two Equals accept the number 10 and the name High for the same enumerator. The first run
    // fails because tide is still Low.
    Start("<Variable name='tide' value='Low'/>"
          "<Sequence><Equals variable='tide' value='10'/><Equals variable='tide' value='High'/></Sequence>");
    EXPECT_EQ(blackboard->Get<Tide>("tide"), Tide::Low);
    Step();
    blackboard->Set("tide", Tide::High);
    owner->StartBehaviour();
    Step();
    EXPECT_THAT(results, ElementsAre(false, true));

    // An empty reference is a value like others: it is found and reads as empty, while an unknown
    // name throws.
    blackboard->Add("empty", Ref<Node>());
    EXPECT_FALSE(blackboard->Get<Ref<Node>>("empty"));
    EXPECT_THROW(blackboard->Get<int>("tide"), std::invalid_argument);
    EXPECT_THROW(blackboard->Set("tide", 3), std::invalid_argument);
    EXPECT_THROW(blackboard->Set("moon", 3), std::out_of_range);
}

TEST_F(GraphTest, FaultsNameTheFileAndLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"<Leap/>", "unknown graph node 'Leap'"},
        {"<TrailStep name='a' speed='2'/>", "unknown field 'speed'"},
        {"<TrailStep name='a' result='perhaps'/>", "expected true or false"},
        {"<TrailStep/>", "'name' is required"},
        {"<TrailStep name='a'><Sequence/></TrailStep>", "cannot have children"},
        {"<If><TrailStep name='a'/></If>", "2 or more children"},
        {"<TrailStep name='a'/><TrailStep name='b'/>", "only one root"},
    };
    for (const auto& [nodes, problem] : cases) {
        AddContent("graphs/Bad.xml", "<Graph>\n" + nodes + "</Graph>");
        EXPECT_THAT([] { Graph::Read(Content::Require("graphs", "Bad", ".xml")); },
                    ThrowsMessage<ContentError>(testing::AllOf(HasSubstr("Bad.xml:2"), HasSubstr(problem))));
    }
}

} // namespace
