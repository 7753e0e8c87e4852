/*
 * Drives the base tutorial controller with probe steps and checks which of them become active,
 * started or completed. AddNode collects steps in the fixture's vector, and Start hands that
 * vector to the list before initialising it with the ids already finished. The probes then call
 * back into the list through functions held by their base class, while the tests read states, node
 * activity and the probes' counters. Steps must be added before Start, because the list receives
 * them only there.
 */
#include "game/tutorial/framework/TutorialControllerBase.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

/// A step that goes on to ask for its start, or not, and counts what it is told.
class ProbeNode final : public TutorialNodeBase {
public:
    static void Describe(Fields<ProbeNode>& fields) { fields.Include<TutorialNodeBase>(); }

    void Set(std::string id, std::string previous = {}, float delay = 0) {
        _tutorialID = std::move(id);
        _previousTutorialID = std::move(previous);
        _delayActiveSeconds = delay;
    }
    Task<> ActiveNode(CancellationToken token) override {
        // Counted before the await, so an activation shows even if the base's wait never finishes;
        // wentOn is set only once that wait has returned.
        ++activations;
        co_await TutorialNodeBase::ActiveNode(token);
        wentOn = true;
    }
    bool RequestStart() { return _startRequestFunc(_tutorialID); }
    void Report(bool skipped = false) { _reportCompleteAction(_tutorialID, skipped); }
    void Cleanup() override { ++cleanups; }

    int activations = 0;
    int cleanups = 0;
    bool wentOn = false;
};

const RegisterComponent<ProbeNode> REGISTERED;

class List final : public TutorialControllerBase {
public:
    static void Describe(Fields<List>& fields) { fields.Include<TutorialControllerBase>(); }
    void SetNodes(std::vector<Ref<TutorialNodeBase>> nodes) { _nodeList = std::move(nodes); }
};

const RegisterComponent<List> REGISTERED_LIST;

class TutorialFrameworkTest : public EngineTest {
protected:
    Ref<ProbeNode> AddNode(std::string id, std::string previous = {}, float delay = 0) {
        const Ref<Node> node = Root().CreateNode(id);
        const Ref<ProbeNode> probe = node->Add<ProbeNode>();
        // The id has already named the node above, so only now may it be moved away.
        probe->Set(std::move(id), std::move(previous), delay);
        nodes.push_back(probe);
        return probe;
    }
    // Copies the vector into the list, so the fixture keeps its own references; by default no step
    // counts as finished.
    void Start(const OrderedSet<std::string>& finished = {}) {
        list->SetNodes(nodes);
        list->InitTutorialList(finished);
    }

    Ref<Node> listNode = Root().CreateNode("List");
    // Initialised from listNode, so it must stay declared after it.
    Ref<List> list = listNode->Add<List>();
    std::vector<Ref<TutorialNodeBase>> nodes;
};

TEST_F(TutorialFrameworkTest, AnEmptyListActivatesNothing) {
    Start();
    Step();
    EXPECT_TRUE(list->Nodes().empty());
}

// With "first" finished, "second" may run, "third" still waits for "second", and "loose" has no
// predecessor to wait for. Two steps are therefore active at once.
TEST_F(TutorialFrameworkTest, ActivatesWhatMayRunAndHidesTheRest) {
    const Ref<ProbeNode> first = AddNode("first");
    const Ref<ProbeNode> second = AddNode("second", "first");
    const Ref<ProbeNode> third = AddNode("third", "second");
    const Ref<ProbeNode> loose = AddNode("loose");
    Start({"first"});

    EXPECT_EQ(list->StateOf("first"), TutorialStates::Completed);
    EXPECT_EQ(list->StateOf("second"), TutorialStates::Active);
    EXPECT_EQ(list->StateOf("third"), TutorialStates::Inactive);
    EXPECT_EQ(list->StateOf("loose"), TutorialStates::Active);
    EXPECT_FALSE(first->GetNode().IsActive());
    EXPECT_TRUE(second->GetNode().IsActive());
    EXPECT_FALSE(third->GetNode().IsActive());
    EXPECT_EQ(third->activations, 0);
}

TEST_F(TutorialFrameworkTest, EveryStepDoneLeavesNoneActive) {
    const Ref<ProbeNode> first = AddNode("first");
    const Ref<ProbeNode> second = AddNode("second", "first");
    Start({"first", "second"});
    EXPECT_FALSE(first->GetNode().IsActive());
    EXPECT_FALSE(second->GetNode().IsActive());
    EXPECT_EQ(first->activations + second->activations, 0);
}

// Even a zero delay does not let the activation finish inside Start; wentOn is still false until
// frames are stepped.
TEST_F(TutorialFrameworkTest, AStepWithNoDelayGoesOnOnlyInALaterFrame) {
    const Ref<ProbeNode> first = AddNode("first");
    Start();
    EXPECT_EQ(list->StateOf("first"), TutorialStates::Active);
    EXPECT_FALSE(first->wentOn);
    Step(2);
    EXPECT_TRUE(first->wentOn);
}

// The delay is 2 seconds: at 1.5 the step still waits, and at 2.5 in total it has gone on.
TEST_F(TutorialFrameworkTest, AStepWaitsItsDelay) {
    const Ref<ProbeNode> first = AddNode("first", {}, 2);
    Start();
    RunFor(1.5);
    EXPECT_FALSE(first->wentOn);
    RunFor(1);
    EXPECT_TRUE(first->wentOn);
}

TEST_F(TutorialFrameworkTest, ASkippedStepActivatesItsSuccessorsWithinTheReport) {
    const Ref<ProbeNode> first = AddNode("first");
    const Ref<ProbeNode> second = AddNode("second", "first");
    const Ref<ProbeNode> twin = AddNode("twin", "first");
    Start();
    Step();
    // No frame is stepped after this, so the checks below prove that both successors are activated
    // inside the call. The step was never started, only active.
    first->Report(true);
    EXPECT_EQ(list->StateOf("first"), TutorialStates::Completed);
    EXPECT_FALSE(first->GetNode().IsActive());
    EXPECT_EQ(list->StateOf("second"), TutorialStates::Active);
    EXPECT_EQ(list->StateOf("twin"), TutorialStates::Active);
    EXPECT_EQ(second->activations, 1);
}

TEST_F(TutorialFrameworkTest, OnlyTheFirstStartedStepIsRefusedAgain) {
    const Ref<ProbeNode> first = AddNode("first");
    const Ref<ProbeNode> second = AddNode("second");
    Start();
    Step();
    EXPECT_TRUE(first->RequestStart());
    EXPECT_TRUE(second->RequestStart());
    EXPECT_EQ(list->StateOf("second"), TutorialStates::Started);
    // Both steps were accepted once, yet the repeat is refused for "first" and accepted for
    // "second", so the order of the requests matters here.
    EXPECT_FALSE(first->RequestStart());
    EXPECT_TRUE(second->RequestStart());
}

TEST_F(TutorialFrameworkTest, ASecondStartLeavesActiveStepsAlone) {
    const Ref<ProbeNode> first = AddNode("first");
    Start();
    Step();
    // An activation run again would raise the counter to 2.
    list->InitTutorialList({});
    EXPECT_EQ(first->activations, 1);
}

TEST_F(TutorialFrameworkTest, CleanupReachesEveryActiveStepAndKeepsStates) {
    const Ref<ProbeNode> first = AddNode("first");
    const Ref<ProbeNode> second = AddNode("second", "first");
    Start();
    ASSERT_TRUE(first->RequestStart());
    list->Cleanup();
    EXPECT_EQ(first->cleanups, 1);
    // "second" still waits for its predecessor, so cleanup passes it by.
    EXPECT_EQ(second->cleanups, 0);
    EXPECT_EQ(list->StateOf("first"), TutorialStates::Started);
}

TEST_F(TutorialFrameworkTest, DestroyingTheListEndsActivationsWithoutReports) {
    const Ref<ProbeNode> first = AddNode("first", {}, 5);
    Start();
    // The steps' nodes hang from the root, not from this node, so it is the end of the list that
    // must stop the 5 second wait. Running 6 seconds goes past the moment it would have ended.
    listNode->Destroy();
    RunFor(6);
    EXPECT_FALSE(first->wentOn);
}

} // namespace
