/*
 * Runs characters through their orders, movement, idle animations and collider fitting, one frame
 * at a time. The fixture puts a bare character in the pond; a test inserts orders, advances time
 * with Step or RunFor, and reads back which order is active and which ones wait. Insertion settles
 * the queue at once, while ending a running order and starting its successor take frames, so the
 * step counts are part of what is tested. The later tests build characters from templates instead
 * and look at their rig, tips and collider.
 */
#include "CreatureFixture.h"
#include "game/creatures/characters/CharacterAnimationBase.h"
#include "game/creatures/characters/CharacterEntityBase.h"

using namespace game;

namespace {

class Walker final : public CharacterEntityBase {
public:
    // Walker adds no fields of its own; including those of the base is what lets the templates
    // below set tailbone or headBoneBias on a Walker element.
    static void Describe(Fields<Walker>& fields) { fields.Include<CharacterEntityBase>(); }
};

// Constructed during static initialisation, so the type is registered before a test runs and
// templates can name it.
const RegisterComponent<Walker> REGISTERED;

/// Hands out the draws that a test lines up, then the smallest.
class ScriptedChance final : public IRandomSource {
public:
    int NextInt(int min, int max) override {
        // An empty script returns before the clamp, which needs min to be at most max - 1. While
        // draws are lined up, the asked range must therefore hold at least one number.
        if (ints.empty())
            return min;
        // The upper bound is exclusive: a scripted 4 in the range 1 to 5 stays 4, but in 1 to 4 it
        // becomes 3.
        const int next = std::clamp(ints.front(), min, max - 1);
        ints.pop_front();
        return next;
    }
    float NextFloat() override { return 0; }

    std::deque<int> ints;
};

class CharacterTest : public CreatureFixture {
protected:
    // The animation and movement components are on the node before the Walker joins them and
    // OnCharacterCreated runs. Both markers lie 20 units from the start at x = 0, one on each
    // side.
    CharacterTest() {
        const Ref<Node> node = pond->CreateChild("Walker");
        node->SetPosition({0, -10});
        node->Add<CharacterAnimationBase>();
        node->Add<CharacterMovementHandler>();
        walker = node->Add<Walker>();
        walker->OnCharacterCreated();
        walker->UpdateIdleMarkers({{20, -10}, {-20, -10}});
    }

    // Random is shared by the whole process and outlives the fixture, and one test replaces its
    // source. Reseeding in the destructor happens even when a test stops early at a failed ASSERT.
    ~CharacterTest() override { Random::Seed(1); }

    // The default of 100 seconds far outlasts the few frames these tests run, so such an order
    // leaves only when something forces it out.
    std::shared_ptr<CharacterOrderIdle> Idle(CharacterOrderPriorities priority, float seconds = 100) {
        return std::make_shared<CharacterOrderIdle>(walker, priority, seconds);
    }

    Ref<Walker> walker;
};

TEST_F(CharacterTest, AHigherOrderEndsTheRunningOneAndDropsThoseBelowIt) {
    const auto idle = Idle(CharacterOrderPriorities::SelfBehaviour);
    walker->InsertOrder(idle);
    EXPECT_EQ(walker->ActiveOrder(), idle) << "with nothing to do, an order starts at once";
    // Has the same rank as the running idle order, so it waits. The Work order then removes it
    // from the queue, which leaves work as the only entry.
    const auto wander = std::make_shared<CharacterOrderNavigating>(
        walker, CharacterOrderPriorities::SelfBehaviour, std::vector<Vec2>{{5, -10}});
    walker->InsertOrder(wander);
    const auto work = Idle(CharacterOrderPriorities::Work);
    walker->InsertOrder(work);
    EXPECT_EQ(walker->WaitingOrders(), std::vector<CharacterOrderPtr>{work});
    EXPECT_TRUE(idle->ForcedToExit());
    // The change takes two frames: the first ends the idle order and leaves nothing active, the
    // second starts the waiting one.
    Step();
    EXPECT_FALSE(walker->ActiveOrder());
    Step();
    EXPECT_EQ(walker->ActiveOrder(), work);
    EXPECT_TRUE(walker->HasOrders());
}

TEST_F(CharacterTest, TheNextOrderStartsAndWorksInTheSameFrame) {
    /// Counts its frames, and is done after the first.
    struct Counted final : CharacterOrderBase {
        using CharacterOrderBase::CharacterOrderBase;
        void OnStarted() override { ++starts; }
        // The counter is raised before the comparison, so the first call already returns true and
        // finishes the order.
        bool OnUpdate() override { return ++updates > 0; }
        int starts = 0;
        int updates = 0;
    };
    const auto first = std::make_shared<Counted>(walker, CharacterOrderPriorities::Work);
    const auto second = std::make_shared<Counted>(walker, CharacterOrderPriorities::Work);
    walker->InsertOrder(first);
    walker->InsertOrder(second);
    Step();
    EXPECT_EQ(first->updates, 1);
    EXPECT_EQ(second->starts, 0) << "the next order waits for the next frame";
    Step();
    EXPECT_EQ(second->starts, 1);
    EXPECT_EQ(second->updates, 1) << "a started order is updated in the frame in which it starts";
    EXPECT_EQ(walker->ActiveOrder(), nullptr);
}

// Equal ranks keep their order of insertion and do not interrupt the running order. Cleaning the
// Interactive rank removes first and second from the queue and also forces the running talk to
// exit, while the lower order survives and starts two frames later.
TEST_F(CharacterTest, OrdersOfOneRankWaitTheirTurnAndLowerOnesQueueBehind) {
    const auto talking = std::make_shared<CharacterOrderTalking>(
        walker, CharacterOrderPriorities::Interactive, std::vector<std::string>{});
    walker->InsertOrder(talking);
    const auto first = Idle(CharacterOrderPriorities::Interactive);
    const auto second = Idle(CharacterOrderPriorities::Interactive);
    const auto low = Idle(CharacterOrderPriorities::SelfBehaviour);
    walker->InsertOrder(first);
    walker->InsertOrder(second);
    walker->InsertOrder(low);
    EXPECT_FALSE(talking->ForcedToExit());
    EXPECT_TRUE(walker->IsTalking());
    EXPECT_EQ(walker->WaitingOrders(), (std::vector<CharacterOrderPtr>{first, second, low}));
    walker->CleanAllOrders(CharacterOrderPriorities::Interactive);
    EXPECT_EQ(walker->WaitingOrders(), std::vector<CharacterOrderPtr>{low});
    EXPECT_TRUE(talking->ForcedToExit());
    Step(2);
    EXPECT_EQ(walker->ActiveOrder(), low);
}

// Being forced out does not end a sleep at once: the order is still active after 0.9 seconds and
// gone after 1.1.
TEST_F(CharacterTest, ASleeperWakesForABoutASecondBeforeItMovesOn) {
    const auto sleep =
        std::make_shared<CharacterOrderSleep>(walker, CharacterOrderPriorities::SelfBehaviour, 100);
    walker->InsertOrder(sleep);
    Step(5);
    walker->InsertOrder(Idle(CharacterOrderPriorities::Work));
    RunFor(0.9);
    EXPECT_EQ(walker->ActiveOrder(), sleep);
    RunFor(0.2);
    EXPECT_NE(walker->ActiveOrder(), sleep);
}

TEST_F(CharacterTest, WithNothingToDoItIdlesAndThenWandersToAFarMarker) {
    Step();
    ASSERT_TRUE(std::dynamic_pointer_cast<CharacterOrderIdle>(walker->ActiveOrder()));
    const auto wander = std::dynamic_pointer_cast<CharacterOrderNavigating>(walker->WaitingOrders().at(0));
    ASSERT_TRUE(wander);
    // Either marker may be drawn, so the absolute value accepts a route that ends at -20 as well
    // as at 20.
    EXPECT_EQ(std::abs(wander->Routines().back().x), 20);
    walker->UpdateIdleMarkers({{3, -10}});
    EXPECT_TRUE(walker->ChooseNewIdlePosition().empty()) << "every marker is near";
}

TEST_F(CharacterTest, MovesWithARampAndTurnsFasterForWiderGaps) {
    const Ref<CharacterMovementHandler> movement = walker->MovementHandler();
    RunFor(0.5 - FRAME);
    for (int frame = 0; frame < 30; ++frame) {
        movement->MovingToPos({100, -10}, 1);
        Step();
    }
    EXPECT_NEAR(movement->CurrentSwimSpeed(), 2.04f, 0.01f);
    // A remaining distance of 0.05 counts as arrived: the call returns true and leaves the speed
    // as it was.
    EXPECT_TRUE(movement->MovingToDir({0.05f, 0}, 3));
    EXPECT_NEAR(movement->CurrentSwimSpeed(), 2.04f, 0.01f);

    // Degrees still to turn, and the expected degrees per second. The rate is not proportional:
    // from 30 to 120 the gap grows fourfold but the rate only threefold, from 53.33 to 160.
    const struct {
        float gap, rate;
    } cases[] = {{30, 53.33f}, {5, 12}, {120, 160}};
    const Ref<Node>& rotating = movement->RotateTransform();
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.gap);
        // Starting from zero makes the target angle equal to the gap, and a single call then turns
        // by one frame's share of the rate.
        rotating->SetLocalRotation(0);
        movement->RotatingToAngle(expected.gap);
        EXPECT_NEAR(rotating->LocalRotation(), expected.rate * static_cast<float>(FRAME), 0.01f);
    }
    // The side carries the left or right part, and the angle only the tilt. Up and to the left is
    // 45 degrees off the horizontal, negative on this side.
    const CharacterMovementHandler::Tilt upLeft = movement->CalculateTargetAngle({-1, 1});
    EXPECT_EQ(upLeft.side, FlipDirections::Left);
    EXPECT_FLOAT_EQ(upLeft.angle, -45);
}

TEST_F(CharacterTest, IdleAnimationsAreChosenByTheirWeights) {
    const auto chance = std::make_shared<ScriptedChance>();
    Random::SetSource(chance);
    const std::vector<AnimWeightPair> pairs{{"Idle", 3}, {"Idle_Look", 1}};
    std::vector<std::string> chosen;
    // The weights add up to 4, so draws 1 to 3 fall to the first entry and 4 to the second.
    chance->ints = {1, 2, 3, 4};
    for (int draw = 0; draw < 4; ++draw)
        chosen.push_back(AnimWeightList::RandomItemBasedOnWeight(pairs));
    EXPECT_EQ(chosen, (std::vector<std::string>{"Idle", "Idle", "Idle", "Idle_Look"}));
    // With no weight at all, the first entry is the answer. The script is used up by now, so a
    // draw here would give the smallest number.
    EXPECT_EQ(AnimWeightList::RandomItemBasedOnWeight({{"A", 0}, {"B", 0}}), "A");
    EXPECT_EQ(CharacterAnimationBase::Split("A,B,C"), (std::vector<std::string>{"A", "B", "C"}));
}

} // namespace

#include "engine/animation/rig/RigRenderer.h"
#include "engine/math/Collider.h"
#include "game/creatures/characters/TutorialCharacter.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/world/pools/DecorSlotEntityPool.h"

namespace {

TEST_F(CharacterTest, TheGuideIsNeverStillAndSaysEveryTipOnceAround) {
    Root().BindInstance(std::shared_ptr<DecorSlotEntityPool>());
    Root().BindInstance(std::shared_ptr<PlayerLevelManager>());
    const Ref<TutorialCharacterEntity> guide =
        Template<TutorialCharacterEntity>{"TurtleGuide"}.Instantiate(pond);
    guide->OnCharacterCreated();
    guide->StayIdle(CharacterOrderPriorities::Work, 100);
    Step(3);
    const Ref<RigRenderer> rig = guide->GetNode().GetInChildren<RigRenderer>();
    EXPECT_EQ(rig->CurrentName(), "Idle");
    EXPECT_TRUE(rig->Current()->Loops());

    std::set<std::string> said;
    std::string last;
    // Thirty draws make three rounds of ten. The first ten must all differ, and neighbours must
    // differ throughout, also where one round meets the next.
    for (int tip = 0; tip < 30; ++tip) {
        const std::string next = guide->GetRandomTalkingTip();
        EXPECT_NE(next, last);
        last = next;
        if (tip < 10)
            said.insert(next);
    }
    EXPECT_EQ(said.size(), 10u);
}

// The expected values come from the vector from the tail bone to the root, multiplied by the
// node's scale. Its direction gives the angle, and its length times headBoneBias, one half by
// default, the offset. In the first case (0.82, 0.12) gives 8.33 degrees and (0.41, 0.06). In the
// third, scale (-1, 2) turns it into (-0.82, 0.24), hence 163.69 degrees, and a bias of 1 keeps
// the full length.
TEST_F(CharacterTest, ItsColliderFollowsTheMeshOrLiesAlongTwoBones) {
    struct Case {
        std::string fields;
        Vec2 scale;
        float angle;
        Vec2 offset;
    };
    // The turtle at rest: the root at the origin, "tail" at (-0.82, -0.12), the last bone at (-0.6, -0.16).
    const Case cases[] = {
        {R"(tailbone="tail")", {1, 1}, 8.33f, {0.41f, 0.06f}},
        {R"(tailbone="fin")", {1, 1}, 14.93f, {0.3f, 0.08f}},
        {R"(tailbone="tail" headBoneBias="1")", {-1, 2}, 163.69f, {-0.82f, 0.24f}},
    };
    int made = 0;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.fields);
        // Each case gets its own template name, so no case loads the content of an earlier one.
        const std::string name = "BoneFitted" + std::to_string(++made);
        AddContent("templates/" + name + ".xml", "<Node><Walker mesh=\"#Rig\" collider=\"#Touch\" "
                                                 "matchColliderToMesh=\"false\" " +
                                                     test.fields +
                                                     R"(/>
            <Node name="Rig"><RigRenderer rig="Turtle" skin="Turtle"/></Node>
            <Node name="Touch"><CapsuleCollider size="2 1"/></Node></Node>)");
        const Ref<Walker> fitted = Template<Walker>{name}.Instantiate(pond);
        // The scale has to be set before fitting, because it stretches and mirrors the bone
        // vector.
        fitted->GetNode().SetLocalScale(test.scale);
        fitted->FitCollider();
        const Ref<CapsuleCollider> collider = fitted->GetNode().GetInChildren<CapsuleCollider>();
        EXPECT_NEAR(collider->GetNode().LocalRotation(), test.angle, 0.01f);
        EXPECT_NEAR(collider->Offset().x, test.offset.x, 1e-4f);
        EXPECT_NEAR(collider->Offset().y, test.offset.y, 1e-4f);
        EXPECT_EQ(collider->Size(), Vec2(2, 1)) << "bones turn and place the collider, and leave its size";
    }

    // The guide keeps to its mesh, as characters do unless told otherwise.
    Root().BindInstance(std::shared_ptr<DecorSlotEntityPool>());
    Root().BindInstance(std::shared_ptr<PlayerLevelManager>());
    const Ref<TutorialCharacterEntity> guide =
        Template<TutorialCharacterEntity>{"TurtleGuide"}.Instantiate(pond);
    // Here the collider takes the size of the mesh bounds and stays unrotated, unlike the bone
    // cases, which turn it and keep its size.
    guide->FitCollider();
    const Ref<CapsuleCollider> touch = guide->GetNode().Find("Touch")->Get<CapsuleCollider>();
    const Rect mesh = guide->GetNode().GetInChildren<RigRenderer>()->Bounds();
    EXPECT_NEAR(touch->Size().x, mesh.Size().x, 1e-4f);
    EXPECT_NEAR(touch->Size().y, mesh.Size().y, 1e-4f);
    EXPECT_EQ(touch->GetNode().LocalRotation(), 0);
}

} // namespace
