/*
 * Drives started fish through growth, hunger, feeding, release, animation, swimming, schooling and
 * special actions, and checks what each part of the fish reports. A test makes its fish with a
 * chosen feeding stage and last feeding time, then calls one part directly or lets frames pass.
 * What a call changes at once is checked before the next step, while animations and changes made
 * by the fish's behaviour are checked after some frames or seconds. The parts share the fish's
 * data object, so an action taken through one of them shows up there as a new state, stage or
 * flag.
 */
#include "CreatureFixture.h"
#include "engine/animation/rig/RigRenderer.h"
#include "engine/math/Collider.h"
#include "engine/ui/Dropdown.h"
#include "game/creatures/fish/FishAnimationDropdownPopulator.h"
#include "game/creatures/fish/FishBehaviour.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAI.h"
#include "game/creatures/fish/FishEntityAnimation.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishEntityMovement.h"
#include "game/creatures/fish/FishEntitySocial.h"
#include "game/creatures/fish/FishEntityTagActions.h"
#include "game/creatures/fish/FishSkeletonSelector.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/shell/map/effects/EmphasisParticlesController.h"

using namespace game;

namespace {

class FishTest : public CreatureFixture {
protected:
    // The counters in these tests are locals that listen by raw pointer. Dropping all listens here
    // keeps a message posted in a later test from reaching a counter that is gone.
    ~FishTest() override { MessagePost::ClearAllListens(); }

    // Asks for the current body on each call, so after growth it reports what the new body plays.
    // A reference to the body taken before the growth would miss that.
    std::string Playing(const Ref<FishEntity>& fish) const {
        return fish->SkeletonSelector()->CurrentSkeletonAnimation()->CurrentName();
    }
};

TEST_F(FishTest, ShowsTheBodyOfItsGrowStageInItsSkin) {
    const Ref<FishEntity> fish = MakeFish(Species("004"));
    // Feedings are clamped to 0..3: -5 counts as 0 and shows the Baby, 9 counts as 3 and shows the
    // Adult. One fish runs through the cases in order, so the -5 case also takes it back from
    // Adult to Baby.
    const struct {
        int feedings;
        FishGrowStages stage;
        const char* body;
    } cases[] = {{0, FishGrowStages::Baby, "Baby"},         {1, FishGrowStages::Baby, "Baby"},
                 {2, FishGrowStages::Juvenile, "Juvenile"}, {3, FishGrowStages::Adult, "Adult"},
                 {-5, FishGrowStages::Baby, "Baby"},        {9, FishGrowStages::Adult, "Adult"}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.feedings);
        fish->ForceSetStage(expected.feedings);
        EXPECT_EQ(fish->Data()->GrowStage(), expected.stage);
        EXPECT_EQ(fish->Data()->FishFeedStage(), std::clamp(expected.feedings, 0, 3));
        const Ref<RigRenderer> body = fish->SkeletonSelector()->CurrentSkeletonAnimation();
        EXPECT_EQ(body->GetNode().Name(), expected.body);
        EXPECT_TRUE(body->GetNode().IsActiveInHierarchy());
        EXPECT_EQ(body->SkinName(), "004");
    }
}

// The fish's animator plays its loop once and leaves it running, so a new body takes over what the old one
// was playing rather than standing in its rest pose.
TEST_F(FishTest, AGrownBodyCarriesOnWhatTheOldOneWasPlaying) {
    const Ref<FishEntity> fish = MakeFish(Species());
    // Played straight on the body, with no frame before the growth, so that the fish's own
    // animator cannot start "Hover" on the new body. The name has to come across in the change of
    // body itself.
    fish->SkeletonSelector()->CurrentSkeletonAnimation()->Play("Hover", true);
    fish->ForceSetStage(3);
    EXPECT_EQ(fish->SkeletonSelector()->CurrentSkeletonAnimation()->GetNode().Name(), "Adult");
    EXPECT_EQ(Playing(fish), "Hover");
}

TEST_F(FishTest, ADevelopersListOffersTheBodysAnimationsAndPlaysTheOneChosen) {
    const Ref<FishEntity> fish = MakeFish(Species());
    const Ref<FishSkeletonSelector> selector = fish->SkeletonSelector();
    const Ref<Dropdown> list = Template<Dropdown>{"Dropdown"}.Instantiate(Ref<Node>(&selector->GetNode()));
    list->GetNode().Add<FishAnimationDropdownPopulator>();
    // The populator gets one frame to fill the list before its options are compared.
    Step();
    std::vector<std::string> names;
    for (const RigData::Animation& animation : selector->GetCurrentSkeletonAnimations())
        names.push_back(animation.name);
    // Guards the index below: if "Turn" were absent, find would give the end and the list would be
    // set to a value past its last option.
    ASSERT_THAT(names, testing::Contains("Turn"));
    EXPECT_EQ(list->Options(), names);

    // The options were just shown to equal the names in the same order, so a position in one is a
    // valid value for the other.
    list->SetValue(static_cast<int>(std::ranges::find(names, "Turn") - names.begin()));
    EXPECT_EQ(Playing(fish), "Turn");
    // The choice stays with the fish as it grows.
    fish->ForceSetStage(2);
    EXPECT_EQ(selector->CurrentSkeletonAnimation()->GetNode().Name(), "Juvenile");
    EXPECT_EQ(Playing(fish), "Turn");
    EXPECT_EQ(selector->CurrentSkeletonAnimation()->SkinName(), "001");
}

TEST_F(FishTest, SalamandersDrawBeneathEveryOtherFigure) {
    const Ref<FishEntity> carp = MakeFish(Species("001"));
    const Ref<FishEntity> newt = MakeFish(Species("013", {}, "Salamander"));
    EXPECT_LT(newt->SkeletonSelector()->SortingOrder(), carp->SkeletonSelector()->SortingOrder());
    // A bound of its own besides the comparison with the carp: the order must stay under 100
    // whatever the carp's order is.
    EXPECT_LT(newt->SkeletonSelector()->SortingOrder(), 100);
}

TEST_F(FishTest, CountsDownToHungerAndTheBehaviourMakesItHungry) {
    // Fed 590 seconds ago with a cooldown of 600, so 10 seconds are left. After 5 seconds the fish
    // still rests, and after 11 its behaviour has made it hungry.
    const Ref<FishEntity> fish = MakeFish(Species(), 1, {0, -8}, 590);
    const Ref<FishEntityData> data = fish->Data();
    EXPECT_EQ(data->FeedCooldown(), 600);
    EXPECT_EQ(data->FeedingCountDown(), 10);
    EXPECT_EQ(data->HungryCheckFSM(), 3);
    EXPECT_EQ(data->ActionTextBasedOnState(), "");
    RunFor(5);
    EXPECT_EQ(data->FishState(), FishStates::Relaxing);
    RunFor(6);
    EXPECT_EQ(data->FishState(), FishStates::Hungry);
    EXPECT_EQ(data->ActionTextBasedOnState(), "FEED");

    data->ForceHungry();
    EXPECT_LT(data->HungryCheckFSM(), -1'000'000);
    // The countdown is the last feeding time plus the cooldown, less the present time. With the
    // cooldown at 0, a result of minus Now() means that ForceHungry left the feeding time at 0.
    data->SetFeedCooldown(0);
    EXPECT_EQ(data->FeedingCountDown(), 0 - Now());
}

TEST_F(FishTest, AtTheFirstLevelFishHungerAgainSoonAndCircleTheFirstPot) {
    // The last argument is the player's level. At level 1 the cooldown is 3 seconds, against the
    // 600 that the hunger test finds at the default level 5.
    const Ref<FishEntity> fish = MakeFish(Species(), 0, {0, -8}, 0, 1);
    EXPECT_EQ(fish->Data()->FeedCooldown(), 3);
    EXPECT_EQ(fish->Data()->LanePreference(), LanePreferences::AroundFoodPot1);
    EXPECT_TRUE(fish->Data()->Sociable);
}

TEST_F(FishTest, AMatureFishIsNeverHungryAndOffersItsRelease) {
    // Last fed 100,000 seconds ago, far beyond the 600 of the cooldown, so a fish that could still
    // hunger would do so at once. Three feedings make it mature, and the largest int keeps its
    // hunger check from ever running out.
    const Ref<FishEntity> fish = MakeFish(Species(), 3, {0, -8}, 100'000);
    EXPECT_EQ(fish->Data()->HungryCheckFSM(), std::numeric_limits<int>::max());
    EXPECT_EQ(fish->Data()->ActionTextBasedOnState(), "RELEASE");
    RunFor(5);
    EXPECT_NE(fish->Data()->FishState(), FishStates::Hungry);
    // There is nothing left to mature, so the call reports false.
    EXPECT_FALSE(fish->TryMatureFish());
}

TEST_F(FishTest, EatingGrowsTheFishAndBringsItBackToRest) {
    int fed = 0;
    int matured = 0;
    // Holds pointers to the test's own totals, which have to be set before the listens begin,
    // since each message writes through them.
    struct Counter final : Object {
        void Fed(const Ref<FishEntity>&) { ++*fed; }
        void Matured(const std::string&) { ++*matured; }
        int* fed;
        int* matured;
    };
    const auto counter = std::make_shared<Counter>();
    counter->fed = &fed;
    counter->matured = &matured;
    MessagePost::Listen(MessageIDs::OnFishFed, counter.get(), &Counter::Fed);
    MessagePost::Listen(MessageIDs::OnFishBeMature, counter.get(), &Counter::Matured);

    // Two feedings done, so this one meal is the third and brings maturity along with it.
    const Ref<FishEntity> fish = MakeFish(Species(), 2, {0, -8}, 1000);
    // The task is left to run on by itself. No frame passes before the checks down to the eating
    // sound, so the state, the stage, the feeding time and both messages must be settled before
    // the task first waits. A fish that vanished in mid-meal would already have its feeding
    // recorded.
    fish->AI()->EatFoodAsync().Forget();
    EXPECT_EQ(fish->Data()->FishState(), FishStates::Eating);
    EXPECT_FALSE(fish->Data()->Interactable());
    EXPECT_EQ(fish->Data()->FishFeedStage(), 3);
    EXPECT_EQ(fish->Data()->BucketData()->feedTimeStamp, Now());
    EXPECT_EQ(fed, 1);
    EXPECT_EQ(matured, 1);
    EXPECT_EQ(sounds->Count("SFX/sfx_com_fish_eat"), 1);
    Step(2);
    EXPECT_EQ(Playing(fish), "Eat");
    // The meal is shown in order: "Eat", then "Grow", then back to "Hover" once the fish rests. It
    // can be tapped again at the end, having refused taps while it ate.
    RunUntil([&] { return Playing(fish) == "Grow"; }, 3);
    RunUntil([&] { return fish->Data()->FishState() == FishStates::Relaxing; });
    EXPECT_EQ(Playing(fish), "Hover");
    EXPECT_TRUE(fish->Data()->Interactable());
    EXPECT_EQ(fish->SkeletonSelector()->CurrentSkeletonAnimation()->GetNode().Name(), "Adult");
    EXPECT_EQ(sounds->Count("SFX/sfx_com_fish_mature"), 1);
}

TEST_F(FishTest, RefusesFoodThatIsWrongFarOrTooEarly) {
    // Fed 1000 seconds ago, so time is no obstacle and each refusal below has one cause: another
    // food, an empty food id, or the right food 10 units away.
    const Ref<FishEntity> fish = MakeFish(Species(), 0, {0, -8}, 1000);
    const Ref<FishEntityAI> ai = fish->AI();
    EXPECT_FALSE(ai->TryFeedFish("I_F_OTHER", 5, {0, -8}));
    EXPECT_FALSE(ai->TryFeedFish("", 5, {0, -8}));
    EXPECT_FALSE(ai->TryFeedFish("I_F_TEST", 5, {0, -18}));
    // A refusal must not leave the fish in an eating animation.
    EXPECT_EQ(fish->Animation()->LoopAnimation(), "Hover");
    // Here the food and the place are right, but 100 of the 600 seconds have passed, so the
    // refusal comes from the cooldown. The stage must stay at 0.
    const Ref<FishEntity> fed = MakeFish(Species(), 0, {5, -8}, 100);
    EXPECT_FALSE(fed->AI()->TryFeedFish("I_F_TEST", 5, {5, -8}));
    EXPECT_EQ(fed->Data()->FishFeedStage(), 0);
}

TEST_F(FishTest, ADevelopersFeedingShowsTheBubblesAndSparklesOfAMeal) {
    // The two effects expected of a meal get names of their own and all the others share "Other",
    // so a wrong effect shows up by name in the list below.
    AddContent("templates/Bubbles.xml", R"(<Node name="Bubbles"/>)");
    AddContent("templates/Sparkles.xml", R"(<Node name="Sparkles"/>)");
    AddContent("templates/OtherParticles.xml", R"(<Node name="Other"/>)");
    AddContent("templates/Particles.xml", R"(<Node><EmphasisParticlesController bubbles="Bubbles"
        sparkles="Sparkles" growSparkles="OtherParticles" growBubbles="OtherParticles"
        decorSparkles="OtherParticles" decorBubbles="OtherParticles" hurrySparkles="OtherParticles"
        giftPopBubbles="OtherParticles"/></Node>)");
    const Ref<EmphasisParticlesController> particles =
        Template<EmphasisParticlesController>{"Particles"}.Instantiate(pond);
    // Bound before the fish is made, so that a lookup of the controller, at the fish's making or
    // at its meal, finds this one.
    Root().BindInstance(particles);
    const Ref<FishEntity> fish = MakeFish(Species(), 0, {0, -8}, 1000);
    fish->AI()->DebugFeedFish();
    EXPECT_EQ(fish->Data()->FishFeedStage(), 1);
    std::vector<std::string> shown;
    for (const Ref<Node>& child : particles->GetNode().Children())
        shown.push_back(child->Name());
    // The effects are children of the controller's node. Comparing whole lists checks the order
    // too, and that nothing else was shown.
    EXPECT_EQ(shown, (std::vector<std::string>{"Bubbles", "Sparkles"}));
}

TEST_F(FishTest, AReleaseIsPaidOnceLeavesTheSaveAtOnceAndCannotBeUndone) {
    int released = 0;
    struct Counter final : Object {
        void Released(const Ref<FishEntity>&) { ++*count; }
        int* count;
    };
    const auto counter = std::make_shared<Counter>();
    counter->count = &released;
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, counter.get(), &Counter::Released);
    const Ref<FishEntity> fish = MakeFish(Species(), 3, {0, -8}, 1000);
    const std::string guid = fish->GUID();
    // A reference to the live dictionary, not a copy, so the later check sees the removal. The
    // assertion first makes sure the fish was there to be removed.
    const auto& saved = Root().Resolve<PeloraGameData>()->entityData.fishDict;
    ASSERT_TRUE(saved.contains(guid));

    // Called twice with no frame between, so the second call must be turned away by what the first
    // has already set. Otherwise the message, and whatever is paid on it, would come twice.
    fish->AI()->BeReleased();
    fish->AI()->BeReleased();
    EXPECT_EQ(released, 1);
    EXPECT_EQ(sounds->Count("SFX/sfx_com_fish_release"), 1);
    EXPECT_FALSE(saved.contains(guid));
    // Nothing that happens to the fish on its way out brings it back.
    fish->AI()->ForceLeaveFoodPot();
    fish->Data()->ChangeFishState(FishStates::Defending);
    fish->AI()->ShowSetStageFeedbackAsync(false).Forget();
    RunFor(1);
    EXPECT_EQ(fish->Data()->FishState(), FishStates::Releasing);
    EXPECT_FALSE(fish->Data()->Interactable());
    // The reference turns false once the entity is destroyed, which ends the release. Up to 20
    // seconds are allowed for it.
    RunUntil([&] { return !fish; }, 20);
}

TEST_F(FishTest, ASilhouetteWhoseFigureNeverCameDoesNotHoldTheReleaseUp) {
    const Ref<FishSilhouetteAnim> silhouette =
        Template<FishSilhouetteAnim>{"FishSilhouette"}.Instantiate(pond);
    const Task<> load = silhouette->PreLoadSkeletons("NoSuchFigure", "001");
    Await(load);
    // Loaded and finished are separate answers: a figure that cannot be found is not loaded, yet
    // its loading is over. Code that waits for the finish gets on, where a wait for the load would
    // go on without end.
    EXPECT_FALSE(silhouette->SkeletonLoaded());
    EXPECT_TRUE(silhouette->LoadFinished());
    silhouette->StartAnimation();
    EXPECT_FALSE(silhouette->GetNode().GetInChildren<RigRenderer>()) << "nothing is shown";

    // The same steps with a figure that exists, which shows that the search for a renderer does
    // find one when there is something to show.
    const Ref<FishSilhouetteAnim> real = Template<FishSilhouetteAnim>{"FishSilhouette"}.Instantiate(pond);
    Await(real->PreLoadSkeletons("Carp", "001"));
    EXPECT_TRUE(real->SkeletonLoaded());
    real->StartAnimation();
    EXPECT_TRUE(real->GetNode().GetInChildren<RigRenderer>());
}

TEST_F(FishTest, PlaysItsAnimationsOnceInOrderAndLoopsTheLast) {
    const Ref<FishEntity> fish = MakeFish(Species());
    const Ref<FishEntityAnimation> animation = fish->Animation();
    Step(2);
    EXPECT_EQ(Playing(fish), "Swim");
    animation->SequenceAnims({"Eat", "Grow", "Hover"});
    Step();
    EXPECT_EQ(Playing(fish), "Eat");
    // The extra 0.05 seconds carry the time past the end of "Eat", so that the next animation has
    // begun when it is checked.
    RunFor(animation->GetAnimDuration("Eat") + 0.05);
    EXPECT_EQ(Playing(fish), "Grow");
    // A new sequence replaces what is left of the old one: "Grow" is cut short and "Hover" is not
    // reached. A sequence of one is also its own last entry, so "Bump" loops.
    animation->SequenceAnims({"Bump"});
    Step();
    EXPECT_EQ(Playing(fish), "Bump");
    RunFor(1);
    EXPECT_TRUE(fish->SkeletonSelector()->CurrentSkeletonAnimation()->Current()->Loops());
    // An unknown name gives a length of 1 rather than 0 or an error, so a wait based on it still
    // ends.
    EXPECT_EQ(animation->GetAnimDuration("NoSuchAnimation"), 1);
}

TEST_F(FishTest, TurnsAboutThroughItsTurnAndMirrorsHalfWay) {
    const Ref<FishEntity> fish = MakeFish(Species());
    const Ref<FishEntityAnimation> animation = fish->Animation();
    // True means the fish already faces that way. False means it does not yet, and the first such
    // call begins the turn, so a caller can ask again until it gets true.
    EXPECT_TRUE(animation->FlippingToDirection(FlipDirections::Right));
    EXPECT_FALSE(animation->FlippingToDirection(FlipDirections::Left));
    EXPECT_EQ(animation->CurrentDirection(), FlipDirections::Flipping);
    EXPECT_FALSE(animation->FlippingToDirection(FlipDirections::Right)) << "a second turn is not begun";
    Step();
    EXPECT_EQ(Playing(fish), "Turn");
    // The sign of the x scale is the facing. It stays positive through "Turn" and becomes negative
    // with "Turn_Rev", so the mirroring falls between the two halves.
    EXPECT_GT(fish->GetNode().LocalScale().x, 0);
    RunUntil([&] { return Playing(fish) == "Turn_Rev"; }, 3);
    EXPECT_LT(fish->GetNode().LocalScale().x, 0);
    RunUntil([&] { return animation->FlippingToDirection(FlipDirections::Left); }, 3);
}

TEST_F(FishTest, TiltsWithinWhatItsSpeciesAllows) {
    auto species = Species();
    species->rotSpeed = 0.5f;
    const Ref<FishEntity> fish = MakeFish(species);
    const Ref<FishEntityMovement> movement = fish->Movement();
    // Tilts are held to 40 either way here. Straight up would be 90 and gives 40; up and to the
    // left would be 45 and gives -40, as the sign is reversed for a mirrored fish. The direction
    // (-1, -0.2) is within the limit: the arctangent of 0.2 is 11.3099 degrees. No direction gives
    // no tilt, facing right.
    const struct {
        Vec2 direction;
        float tilt;
        FlipDirections facing;
    } cases[] = {{{1, 0}, 0, FlipDirections::Right},
                 {{0, 1}, 40, FlipDirections::Right},
                 {{-1, 1}, -40, FlipDirections::Left},
                 {{-1, -0.2f}, 11.3099f, FlipDirections::Left},
                 {{0, 0}, 0, FlipDirections::Right}};
    for (const auto& expected : cases) {
        SCOPED_TRACE(fmt::format("{} {}", expected.direction.x, expected.direction.y));
        const FishEntityMovement::Tilt tilt = movement->TransformAngle(expected.direction);
        EXPECT_NEAR(tilt.angle, expected.tilt, 0.001);
        EXPECT_EQ(tilt.facing, expected.facing);
    }
    EXPECT_FLOAT_EQ(movement->GetRotateSpeed(FishSwimTypes::Normal), 40);
    EXPECT_FLOAT_EQ(movement->GetSwimSpeed(FishSwimTypes::Boost), 4);
    EXPECT_FLOAT_EQ(movement->GetDynamicSpeed(3, 10), 6);
}

TEST_F(FishTest, ADraggedFishLeadsItsKindAndBumpsOthers) {
    const Ref<FishEntity> dragged = MakeFish(Species("001"), 1, {0, -8});
    // The distances from the dragged fish matter: near is 0.8 away and must be bumped, far is 0.81
    // away and must not be. Moving either, or changing their size, can turn the result.
    const Ref<FishEntity> kin = MakeFish(Species("002"), 1, {0.5f, -8});
    const Ref<FishEntity> near = MakeFish(Species("101"), 1, {0.8f, -8});
    const Ref<FishEntity> far = MakeFish(Species("102"), 1, {0, -8.81f});
    // A large one whose body lies under the dragged fish's middle, though its own middle is farther.
    const auto large = Species("103");
    large->scale = 4;
    const Ref<FishEntity> under = MakeFish(large, 1, {1.2f, -8});
    // Another set makes these three strangers to the dragged fish. The kin keeps the set it was
    // made with and so follows instead of defending.
    for (const Ref<FishEntity>& other : {near, far, under})
        other->Data()->SheetData()->set = "S004";
    // Makes sure of the geometry first: the large body covers the dragged fish's middle though its
    // own is 1.2 away, and the far one does not. Without this, the states below could come out
    // right for another reason.
    ASSERT_TRUE(under->CollisionCollider()->Contains(dragged->GetNode().Position()));
    ASSERT_FALSE(far->CollisionCollider()->Contains(dragged->GetNode().Position()));
    for (const Ref<FishEntity>& other : {kin, near, far, under})
        other->SocialAI()->EncounterDraggedFish(dragged);
    EXPECT_TRUE(dragged->LeaderAI()->HasFollower(kin));
    EXPECT_TRUE(kin->Data()->IsFollowingALeader());
    EXPECT_EQ(near->Data()->FishState(), FishStates::Defending);
    EXPECT_EQ(far->Data()->FishState(), FishStates::Relaxing);
    EXPECT_EQ(under->Data()->FishState(), FishStates::Defending);

    // Fleeing fish ignore the dragged fish; those that give up leave their follow point behind.
    kin->SocialAI()->StopFollow();
    EXPECT_FALSE(dragged->LeaderAI()->HasAnyFollower());
    // A destroyed follow point may stay in the child list for a while, so the list may be empty or
    // hold destroyed points.
    EXPECT_TRUE(dragged->GetNode().Find("School")->Children().empty() ||
                std::ranges::all_of(dragged->GetNode().Find("School")->Children(),
                                    [](const Ref<Node>& point) { return point->IsDestroyed(); }));
    RunUntil([&] { return near->Data()->FishState() == FishStates::Relaxing; }, 10);
    Step(2);
    // Once calm, the fish must let go of what it was avoiding, or it would still be tied to the
    // dragged fish.
    EXPECT_FALSE(near->Data()->AvoidTransform);
}

TEST_F(FishTest, InkScaresOthersButNeverItsMakerNorInkers) {
    const Ref<FishEntity> inker = MakeFish(Species("012", {FishTags::InkCloud}), 1, {0, -8});
    const Ref<FishEntity> other = MakeFish(Species("003"), 1, {0.5f, -8});
    // As far from the cloud as the other fish, on the opposite side. Distance being equal, its own
    // ink tag is what spares it.
    const Ref<FishEntity> inkerToo = MakeFish(Species("011", {FishTags::InkCloud}), 1, {-0.5f, -8});
    Step(31);
    const Ref<InkEntity> ink = Template<InkEntity>{"InkCloud"}.Instantiate(pond);
    ink->GetNode().SetPosition({0, -8});
    // Told who made it, so that the cloud can leave its maker alone.
    ink->Init(inker);
    Step();
    EXPECT_EQ(other->Data()->FishState(), FishStates::Defending);
    EXPECT_NE(inker->Data()->FishState(), FishStates::Defending);
    EXPECT_NE(inkerToo->Data()->FishState(), FishStates::Defending);
    RunFor(5.1);
    EXPECT_FALSE(ink);
}

TEST_F(FishTest, FollowPointsKeepToTheirSpeedsAndTheAreaBehindTheLeader) {
    const Ref<FishEntity> leader = MakeFish(Species());
    // The leader keeps its follow points under a child node named "School", which moves with it.
    const Ref<FishBrownianMotion> motion = leader->GetNode().Find("School")->Get<FishBrownianMotion>();
    motion->AddChild();
    // The width fits 3 * sqrt(2n) for n points: about 4.24 for one and 6 for two. The area grows
    // with the school, and its node moves back by that width, to x = -6 for two.
    EXPECT_NEAR(motion->AreaExtent().x, 3 * std::sqrt(2.0f), 1e-4);
    motion->AddChild();
    EXPECT_NEAR(motion->AreaExtent().x, 6, 1e-4);
    EXPECT_NEAR(motion->AreaExtent().y, 4, 1e-4);
    EXPECT_NEAR(motion->GetNode().LocalPosition().x, -6, 1e-4);
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        for (const Ref<FishBrownianParticle>& point : motion->Particles()) {
            const float speed = glm::length(point->Velocity);
            // The small allowance is for float rounding. An assertion stops the test at the first
            // bad frame instead of repeating the failure for up to 300.
            ASSERT_GE(speed, motion->MinSpeed() - 1e-4f);
            ASSERT_LE(speed, motion->MaxSpeed() + 1e-4f);
        }
    }
}

// A follower does its special action too, in a school that nothing breaks up: it leaves the school for it.
TEST_F(FishTest, AFollowerLeavesItsSchoolForItsSpecialAction) {
    // A chance of 100 makes each roll a success, so the test does not depend on luck. Both fish
    // are mature, which keeps hunger from interrupting them.
    configs->TAG_CHANCES = {{FishTags::Dart, 100}};
    const Ref<FishEntity> leader = MakeFish(Species("001"), 3, {0, -8});
    const Ref<FishEntity> follower = MakeFish(Species("002", {FishTags::Dart}), 3, {1, -8});
    follower->SocialAI()->FollowNewLeader(leader->LeaderAI());
    Step(2);
    ASSERT_TRUE(follower->Data()->IsFollowingALeader());
    // The longest time between two rolls plus one second, so at least one roll falls within the
    // limit.
    RunUntil([&] { return follower->Data()->IsTagActionActive(); }, configs->TAG_CHECK_CD.maxValue + 1);
    EXPECT_TRUE(follower->Data()->IsTagActionActive()) << "it darted within one roll";
    EXPECT_FALSE(follower->Data()->IsFollowingALeader());
    // The tie is kept on both sides, so both the follower's own flag and the leader's list must be
    // cleared.
    EXPECT_FALSE(leader->LeaderAI()->HasFollower(follower));
}

TEST_F(FishTest, TheHoverAndTheLogGiveWayAsTheyShould) {
    const Ref<FishEntity> fish = MakeFish(Species("014", {FishTags::Amphibious}), 3);
    const auto seat = pond->CreateChild("Seat");
    seat->SetPosition({3, -1});
    const auto hop = pond->CreateChild("Hop");
    hop->SetPosition({2, -3});
    const auto action = std::make_shared<FishEntityAmphibiousAction>(
        fish->Movement(), fish->Animation(), fish->Data(),
        FishEntityAmphibiousAction::LogPlaces{hop, hop, seat}, 30.0f, [] {});
    // Put in place and entered by hand, with no frame before the checks, so that the fish's
    // behaviour has no say in them.
    fish->Data()->ActiveTagAction = action;
    action->OnEnter();
    EXPECT_FALSE(fish->Data()->Sociable);
    EXPECT_FALSE(action->OverrideClickHandle()) << "on the way, a tap opens the panel";
    // Ended while still on its way to the log. It must go straight to its last stage, report
    // itself finished and make the fish sociable again, or the fish would stay out of schools from
    // then on.
    action->TerminateAction();
    EXPECT_EQ(action->Stage(), AmphibiousStages::Finish);
    EXPECT_TRUE(fish->Data()->WaitingTagActionFinish());
    EXPECT_TRUE(fish->Data()->Sociable);
    Step(3);

    fish->Data()->ActiveTagAction =
        std::make_shared<FishEntityHoverAction>(fish->Movement(), fish->Animation(), 2.0f);
    fish->Data()->EnterTagAction();
    RunFor(1);
    // Half of the hover's 2 seconds have passed. False here also shows that the finish reported by
    // the log action has not carried over to this one.
    EXPECT_FALSE(fish->Data()->WaitingTagActionFinish());
    RunFor(1.1);
    EXPECT_TRUE(fish->Data()->WaitingTagActionFinish());
}

} // namespace
