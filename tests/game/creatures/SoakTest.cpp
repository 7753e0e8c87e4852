#include "CreatureFixture.h"
#include "engine/input/FingertipArea.h"
#include "engine/input/Input.h"
#include "engine/input/PointerRouter.h"
#include "engine/io/Files.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "foundation/TimeManager.h"
#include "foundation/assets/AssetLoader.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAI.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishEntityMovement.h"
#include "game/creatures/fish/FishEntitySocial.h"
#include "game/creatures/fish/FishEntityTagActions.h"
#include "game/creatures/fish/FishSkeletonSelector.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/progression/BuffManager.h"
#include "game/progression/FishRewards.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/map/MapView.h"
#include "game/shell/map/lanes/SceneSwimLaneManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "guidance/GuidanceTarget.h"
#include "guidance/GuidanceTargetController.h"
#include "guidance/GuidanceTargetRegistry.h"
#include "guidance/GuidanceTargetView.h"
#include "support/DrawingTest.h"
#include "support/MouseEvents.h"

#include <SDL_events.h>

using namespace game;

namespace {

constexpr int FISH = 60;
constexpr double STEP = 0.1;
/// An hour, when REEDMERE_SOAK_SECONDS asks for it; the check runs five minutes.
double SoakSeconds() {
    const char* seconds = std::getenv("REEDMERE_SOAK_SECONDS");
    return seconds ? std::stod(seconds) : 300;
}
constexpr double WINDOW = 120;

/// A long stretch in the real map, with fish of every behaviour, dragged, fed and released at random.
class SoakTest : public DrawingTest {
protected:
    SoakTest() : DrawingTest({320, 180}) {
        Root().Bind<GlobalEntitySpawner>();
        // The map fades between the stages of its build; here no fade is ever shown.
        Root().Bind<SceneLoader>().As<ISceneLoader>();
        Root().Bind<MasterCancellation>().As<IMasterCancellation>();
        Root().Bind<SceneNavigationController>();
        Root().Bind<ChildControllerManager>();
        Root().Bind<FaderSceneController>();
        Root().Bind<SingletonEntityPool>();
        Root().Bind<GachaEntityPool>();
        Root().Bind<PeloraGameData>();
        Root().Bind<TimeManager>();
        Root().Bind<AssetLoader>();
        Root().Bind<FishEntityPool>();
        Root().Bind<FoodPotEntityPool>();
        Root().Bind<LogEntityPool>();
        Root().BindInstance(sounds).As<IAudioController>();
        Root().BindInstance(std::make_shared<FishConfigs>());
        Root().BindInstance(std::shared_ptr<CurrencyManager>());
        Root().BindInstance(std::shared_ptr<InventoryManager>());
        Root().BindInstance(std::shared_ptr<BuffManager>());
        Root().BindInstance(std::shared_ptr<FishFeedRewardManager>());
        Root().BindInstance(std::shared_ptr<FishReleaseRewardManager>());
        Root().Bind<Factory<FishSilhouetteAnim>>(Template<FishSilhouetteAnim>{"FishSilhouette"});
        Root().Bind<Factory<InkEntity>>(Template<InkEntity>{"InkCloud"});
        Root().Bind<guidance::GuidanceTargetRegistry>();
        Root().Bind<guidance::GuidanceTargetController>(
            Template<guidance::GuidanceTargetView>{"GuidanceView"});
        Root().Resolve<TimeManager>()->SetEpoch(START_TIME);
        map = stage->Load("MapView");
        Await(map->Roots().front()->Get<MapView>()->Startup({}));
        map->Resolve<SceneExpansionManager>()->DebugUnlockAllRooms();
        rooms = map->Resolve<SceneRoomManager>();
        lanes = map->Resolve<SceneSwimLaneManager>();
        pool = Root().Resolve<FishEntityPool>();
        set = std::make_shared<SetStatsItem>();
        set->id = "S001";
        set->validFood = "I_F_TEST";
    }

    Ref<FishEntity> Spawn() {
        static const std::vector<std::string> tags{"",
                                                   FishTags::FollowSame,
                                                   FishTags::FollowSameSet,
                                                   FishTags::FollowAll,
                                                   FishTags::FollowAdult,
                                                   FishTags::FollowSameAdult,
                                                   FishTags::FollowParent,
                                                   FishTags::Codependent,
                                                   FishTags::InkCloud,
                                                   FishTags::LightHover,
                                                   FishTags::HeavyHover,
                                                   FishTags::Dart,
                                                   FishTags::Angry,
                                                   FishTags::Amphibious,
                                                   FishTags::SwimUpright};
        static const std::vector<std::string> figures{"Carp",    "Slim",   "Deep", "Eel",
                                                      "Catfish", "Shrimp", "Frog"};
        const int kind = spawned++;
        auto species = std::make_shared<EntityStatsItem>();
        species->id = fmt::format("{:03}", kind % 5 + 1);
        species->set = "S001";
        species->skeletonType = figures[kind % figures.size()];
        species->hunger = 3;
        species->time = Random::Range(20, 200);
        species->speed = Random::Range(0.3f, 0.8f);
        species->rotSpeed = Random::Range(0.5f, 1.5f);
        species->scale = 1;
        species->hostility = kind % 4;
        if (!tags[kind % tags.size()].empty())
            species->flags = {tags[kind % tags.size()]};
        auto bucket = std::make_shared<EntityBucketFishData>();
        bucket->speciesID = species->id;
        bucket->stage = Random::Range(0, 4);
        bucket->feedTimeStamp = Root().Resolve<TimeManager>()->GetCurrentTimestamp() - Random::Range(0, 300);
        const std::string guid = fmt::format("soak{}", kind);
        Root().Resolve<PeloraGameData>()->entityData.fishDict[guid] = bucket;
        const Ref<FishEntity> fish = Template<FishEntity>{"Fish"}.Instantiate(map->Roots().front());
        fish->SetGUID(guid);
        Await(fish->Init(set, species, bucket, rooms->GetRandomPosInOpenRoom(), false, 5, {}));
        pool->RegisterEntity(guid, fish);
        fish->StartUp();
        return fish;
    }

    /// How far the top and the bottom of the fish's body, above and below its middle, stand out of the water,
    /// give or take a few pixels where the rock slopes steeply.
    std::pair<float, float> Overhangs(const Ref<FishEntity>& fish) const {
        const Rect body = fish->CollisionCollider()->Bounds();
        const float x = fish->GetNode().Position().x;
        const auto out = [&](Vec2 end) {
            const float distance = glm::distance(rooms->GetClosestPosInOpenRoom(end), end);
            return distance > 0.1f ? distance : 0.0f;
        };
        return {out({x, body.min.y}), out({x, body.max.y})};
    }

    std::shared_ptr<HeardSounds> sounds = std::make_shared<HeardSounds>();
    std::shared_ptr<SetStatsItem> set;
    Ref<Scene> map;
    Ref<SceneRoomManager> rooms;
    Ref<SceneSwimLaneManager> lanes;
    Ref<FishEntityPool> pool;
    int spawned = 0;
};

TEST_F(SoakTest, EveryBehaviourAtOnceLeavesNoFishStrandedAndGivesEverythingBack) {
    for (int i = 0; i < FISH; ++i)
        Spawn();
    const float water = PondConfigs{}.WATER_LEVEL.maxValue;
    Ref<FishEntity> dragged;
    Vec2 finger{};
    double dragLeft = 0;
    std::map<std::string, std::pair<Vec2, float>> windows;
    int drags = 0, meals = 0, releases = 0;

    const double soak = SoakSeconds();
    for (double now = 0; now < soak; now += STEP) {
        loop.Step(STEP);
        const std::vector<Ref<FishEntity>> fish = pool->Entities();
        // The player's hand.
        if (dragged && (dragLeft -= STEP) <= 0) {
            dragged->OnEndDrag(nullptr);
            dragged = nullptr;
        } else if (dragged) {
            finger = rooms->GetClosestPosInOpenRoom(finger + Random::InsideUnitCircle() * 0.8f);
            dragged->Data()->DragPos = finger;
        } else if (Random::Value() < 0.01f && !fish.empty()) {
            dragged = fish[Random::Index(fish.size())];
            if (dragged->Data()->Interactable() && dragged->Data()->FishState() != FishStates::Releasing) {
                dragged->OnBeginDrag(nullptr);
                finger = dragged->GetNode().Position();
                dragLeft = Random::Range(1.0f, 6.0f);
                ++drags;
            } else {
                dragged = nullptr;
            }
        }
        if (Random::Value() < 0.01f && !fish.empty()) {
            const Ref<FishEntity> hungry = fish[Random::Index(fish.size())];
            if (hungry->Data()->Interactable() && hungry->Data()->IsHungry() &&
                !hungry->AI()->CurrentlyEatingFood() &&
                hungry->Data()->FishState() != FishStates::Releasing) {
                hungry->AI()->EatFoodAsync().Forget();
                ++meals;
            }
        }
        if (Random::Value() < 0.003f && !fish.empty()) {
            const Ref<FishEntity> mature = fish[Random::Index(fish.size())];
            if (mature->Data()->Mature() && mature != dragged && mature->Data()->Interactable()) {
                mature->AI()->BeReleased();
                ++releases;
            }
        }
        while (pool->GetEntityNum() < FISH)
            Spawn();

        for (const Ref<FishEntity>& one : fish) {
            const Vec2 at = one->GetNode().Position();
            ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y)) << one->GUID() << " at " << now;
            const bool ashore =
                one->Data()->IsTagActionActive() || one->Data()->FishState() == FishStates::Releasing;
            ASSERT_TRUE(ashore || at.y <= water + 0.01f) << one->GUID() << " is out of the water at " << now;
            auto& [start, farthest] = windows.try_emplace(one->GUID(), at, 0.0f).first->second;
            farthest = std::max(farthest, glm::distance(start, at));
        }
        if (now > WINDOW / 2 && std::fmod(now + STEP / 2, WINDOW) < STEP) {
            for (const auto& [guid, window] : windows)
                if (pool->EntityDict().contains(guid)) {
                    const Ref<FishEntity> one = pool->EntityDict().at(guid);
                    EXPECT_GT(window.second, 0.5f)
                        << guid << " in state " << static_cast<int>(one->Data()->FishState())
                        << " has not moved for " << WINDOW << " s by " << now;
                }
            windows.clear();
        }
    }
    EXPECT_GT(drags, soak / 200);
    EXPECT_GT(meals, soak / 200);
    EXPECT_GT(releases, soak / 1200);

    // Every leader hands out one follow point to each fish that follows it, and keeps no others.
    for (const Ref<FishEntity>& one : pool->Entities()) {
        const Ref<FishEntityLeaderAI> leader = one->LeaderAI();
        const Ref<Node> school = one->GetNode().Find("School");
        int live = 0;
        for (const Ref<Node>& point : school->Children())
            live += point ? 1 : 0;
        EXPECT_EQ(live, static_cast<int>(leader->Followers().size())) << one->GUID();
    }
    if (dragged)
        dragged->OnEndDrag(nullptr);
    for (const Ref<FishEntity>& one : pool->Entities())
        one->DestroySelf();
    Step(2);
    for (const SwimLaneInfo& lane : lanes->SwimLaneInfoList())
        EXPECT_EQ(lanes->UserCount(lane.LaneID), 0) << "lane " << lane.LaneID;
    EXPECT_TRUE(Root().Resolve<PeloraGameData>()->entityData.fishDict.empty());
}

TEST_F(SoakTest, AReleasedFishTurnsToItsWayOutAndFadesAfterItsSilhouette) {
    const Ref<FishEntity> fish = Spawn();
    fish->ForceSetStage(3);
    fish->GetNode().SetPosition({28, -16.6f});
    map->Resolve<CameraController>()->TeleportTo({29.5f, -16.6f});
    RunFor(2);
    // Pictures for a person to look at, when REEDMERE_CREATURE_SHOTS names a folder.
    const char* folder = std::getenv("REEDMERE_CREATURE_SHOTS");
    const std::string guid = fish->GUID();
    fish->AI()->BeReleased();
    EXPECT_FALSE(Root().Resolve<PeloraGameData>()->entityData.fishDict.contains(guid));
    bool silhouette = false;
    for (int frame = 0; fish && frame < 60 * 20; ++frame) {
        Step();
        silhouette =
            silhouette || (fish->AI()->SilhouetteAnim() && fish->AI()->SilhouetteAnim()->SkeletonLoaded());
        if (folder && frame % 12 == 0)
            engine::Files::Write(std::filesystem::path(folder) / fmt::format("release{:04}.png", frame),
                                 Shoot().EncodePng());
    }
    EXPECT_TRUE(silhouette);
    EXPECT_FALSE(fish) << "the fish has left the pond";
    EXPECT_FALSE(pool->EntityDict().contains(guid));
}

// Fish that swim their lanes, or come by the way between the rooms, and a school whose leader the player
// holds down on the floor keep their whole bodies in the water of the open rooms: none swims in front of the
// sand or the rock. The leader itself goes where the player drags it, as far as its middle is in the water.
TEST_F(SoakTest, AFishIsKeptInItsRoomWithItsSchool) {
    std::vector<Ref<FishEntity>> fish;
    for (int i = 0; i < 12; ++i)
        fish.push_back(Spawn());
    const Ref<FishEntity> leader = fish[0];
    const std::vector<Ref<FishEntity>> followers{fish[1], fish[2]};
    // The leader and one follower in the first room, whose floor the player then holds the leader down
    // against; the other follower in another room, from which it comes by the way between the rooms.
    for (const Ref<FishEntity>& one : {leader, followers[0], followers[1]}) {
        one->ForceSetStage(3);
        one->GetNode().SetPosition(rooms->GetRoomCenter(one == followers[1] ? 1 : 0) +
                                   Random::InsideUnitCircle() * 2.0f);
    }
    ASSERT_NE(rooms->GetClosestRoomID(followers[1]->GetNode().Position()),
              rooms->GetClosestRoomID(leader->GetNode().Position()));
    const Vec2 underTheFloor{28, -19};
    ASSERT_NE(rooms->GetClosestPosInOpenRoom(underTheFloor), underTheFloor) << "a point in the rock";
    leader->OnBeginDrag(nullptr);
    for (const Ref<FishEntity>& follower : followers)
        follower->SocialAI()->FollowNewLeader(leader->LeaderAI());
    int schooled = 0;
    std::map<std::string, int> framesOut;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        leader->Data()->DragPos = underTheFloor;
        Step();
        if (frame < 60 * 3)
            continue;
        schooled += std::ranges::count_if(
            followers, [](const Ref<FishEntity>& one) { return one->Data()->IsFollowingALeader(); });
        const Vec2 held = leader->GetNode().Position();
        ASSERT_EQ(rooms->GetClosestPosInOpenRoom(held), held)
            << "the dragged leader's middle is in the water";
        for (const Ref<FishEntity>& one : fish) {
            // Only a fish that leaves, or goes onto a log, is out of the water. A body grows and shrinks as
            // it swims, and the fish makes room for it in the next frames.
            if (!one || one == leader || one->Data()->FishState() == FishStates::Releasing ||
                std::dynamic_pointer_cast<FishEntityAmphibiousAction>(one->Data()->ActiveTagAction)) {
                framesOut.erase(one ? one->GUID() : "");
                continue;
            }
            // Where the water is lower than the body, as under a ledge that a follower passes beneath, no
            // body can be whole in it: the fish then lies in the middle, both ends out alike.
            const auto [below, above] = Overhangs(one);
            const Vec2 at = one->GetNode().Position();
            const bool squeezed = below > 0 && above > 0;
            if (squeezed)
                ASSERT_LT(std::abs(below - above), 0.1f * one->CollisionCollider()->Bounds().Size().y)
                    << one->GUID() << " at frame " << frame << " lies to one side, its middle at " << at.x
                    << "," << at.y;
            int& out = framesOut[one->GUID()];
            out = !squeezed && (below > 0 || above > 0) ? out + 1 : 0;
            // A fish on its way between rooms, whose body grows as it turns to the next bend, brushes the
            // rock there until it is round the bend, in a second or so; elsewhere it makes room at once.
            ASSERT_LT(out, one->Data()->PathRoutine.empty() ? 10 : 120)
                << one->GUID() << " in state " << static_cast<int>(one->Data()->FishState()) << " at frame "
                << frame << ", its middle at " << at.x << "," << at.y;
        }
    }
    EXPECT_GT(schooled, 2 * 60 * 15) << "the followers kept to their school";
    for (const Ref<FishEntity>& follower : followers)
        EXPECT_EQ(rooms->GetClosestRoomID(follower->GetNode().Position()),
                  rooms->GetClosestRoomID(leader->GetNode().Position()))
            << "it came to its leader's room";
    EXPECT_LT(leader->GetNode().Position().y, -17.5f)
        << "the leader lay on the floor, where a whole body kept in the water could not";
    leader->OnEndDrag(nullptr);
}

// A fish that a person reaches for, with the mouse resting on it or as a hint points at it, comes to rest
// within a moment and stays where it is, so that it can be pressed; once the mouse leaves it or the hint
// moves on, it swims on. It is pressed anywhere within a fingertip of it, though it is drawn smaller than
// that.
TEST_F(SoakTest, AFishReachedForHoldsItsPlaceAndIsPressedWithinAFingertip) {
    Input::Attach();
    const Ref<guidance::GuidanceTargetController> hints =
        Root().Resolve<guidance::GuidanceTargetController>();
    const auto moveMouse = [](Vec2 point) { SendMouse(SDL_MOUSEMOTION, point); };
    const auto bodyOnScreen = [&](const Ref<FishEntity>& fish) {
        const Rect body = fish->CollisionCollider()->Bounds();
        return Rect{Camera::Main()->WorldToScreenPoint(body.min),
                    Camera::Main()->WorldToScreenPoint(body.max)};
    };
    struct Reach {
        std::string how;
        std::function<void(const Ref<FishEntity>&)> begin;
        std::function<void()> end;
    };
    const std::vector<Reach> reaches{
        {"the mouse rests on it",
         [&](const Ref<FishEntity>& fish) { moveMouse(bodyOnScreen(fish).Centre()); },
         [&] { moveMouse({1, 1}); }},
        {"a hint points at it",
         [&](const Ref<FishEntity>& fish) {
             guidance::GuidanceTargetInScene::Create(&fish->GetNode(), "grownFish");
             hints->SetGuidanceTargets({{.targetID = "grownFish"}});
         },
         [&] { hints->SetGuidanceTargets({{.targetID = "somethingElse"}}); }},
    };
    for (const Reach& reach : reaches) {
        SCOPED_TRACE(reach.how);
        const Ref<FishEntity> fish = Spawn();
        fish->ForceSetStage(3);
        map->Resolve<CameraController>()->TeleportTo(fish->GetNode().Position());
        RunFor(3);
        ASSERT_GT(fish->Movement()->CurrentSwimSpeed(), 0.1f);

        reach.begin(fish);
        RunFor(FishEntityMovement::HOLD_SECONDS + 0.2);
        const Vec2 held = fish->GetNode().Position();
        RunFor(2);
        EXPECT_LT(glm::distance(fish->GetNode().Position(), held), 0.05f) << "it holds its place";
        EXPECT_EQ(fish->Movement()->Pace(), 0);

        reach.end();
        RunFor(3);
        EXPECT_EQ(fish->Movement()->Pace(), 1);
        EXPECT_GT(glm::distance(fish->GetNode().Position(), held), 0.3f) << "it swims on";
    }

    // A mouse left resting where it last pressed holds a fish that swam under it for a reach's while, not
    // for good: a fish parked so in front of the pot took every press meant for the pot.
    {
        const Ref<FishEntity> parked = Spawn();
        parked->ForceSetStage(3);
        map->Resolve<CameraController>()->TeleportTo(parked->GetNode().Position());
        RunFor(3);
        moveMouse(bodyOnScreen(parked).Centre());
        RunFor(FishEntityMovement::HOLD_SECONDS + 0.2);
        const Vec2 held = parked->GetNode().Position();
        RunFor(FishEntityMovement::HOVER_HOLD_SECONDS + 2);
        EXPECT_GT(glm::distance(parked->GetNode().Position(), held), 0.3f) << "it swims on under the mouse";
        moveMouse({1, 1});
    }

    // Seen from far away, as a player who has zoomed out sees it, a fish is pressed within a fingertip of it.
    const Ref<FishEntity> fish = Spawn();
    fish->ForceSetStage(3);
    Step();
    Camera::Main()->SetOrthographicSize(Camera::Main()->OrthographicSize() * 16);
    map->Resolve<CameraController>()->TeleportTo(fish->GetNode().Position());
    Step();
    const auto pressed = [&](Vec2 point) {
        const Ref<Node> hit = PointerRouter::HitAt(point);
        return hit && hit->IsWithin(fish->GetNode());
    };
    const float fingertip = FingertipArea::FingertipPixels();
    const Rect body = bodyOnScreen(fish);
    ASSERT_LT(body.Size().y, fingertip - 4) << "the fish is drawn smaller than a fingertip";
    EXPECT_TRUE(pressed(body.Centre() + Vec2(0, fingertip / 2 - 2)));
    EXPECT_TRUE(pressed(body.Centre() - Vec2(0, fingertip / 2 - 2)));
    EXPECT_FALSE(pressed(body.Centre() + Vec2(0, fingertip / 2 + 4)));
}

TEST_F(SoakTest, AFishCarriedAndLetGoUnderThePointerIsNotTapped) {
    Input::Attach();
    const auto mouse = [&](uint32_t type, Vec2 point) {
        SendMouse(type, point);
        Step();
    };
    const auto middleOnScreen = [&](const Ref<FishEntity>& fish) {
        return Camera::Main()->WorldToScreenPoint(fish->CollisionCollider()->Bounds().Centre());
    };
    const Ref<FishEntity> fish = Spawn();
    fish->ForceSetStage(3);
    map->Resolve<CameraController>()->TeleportTo(fish->GetNode().Position());
    RunFor(1);
    constexpr std::string_view TAPPED = "SFX/sfx_com_fish_tap";

    // Carried some way and let go over itself, as a fish dragged at one that got away is.
    const Vec2 from = middleOnScreen(fish);
    mouse(SDL_MOUSEBUTTONDOWN, from);
    for (int step = 1; step <= 20; ++step)
        mouse(SDL_MOUSEMOTION, from + Vec2(3.0f * static_cast<float>(step), 0));
    ASSERT_TRUE(fish->Data()->Dragging());
    const Vec2 end = middleOnScreen(fish);
    mouse(SDL_MOUSEMOTION, end);
    const Ref<Node> under = PointerRouter::HitAt(end);
    ASSERT_TRUE(under && under->IsWithin(fish->GetNode())) << "the carried fish lies under the pointer";
    mouse(SDL_MOUSEBUTTONUP, end);
    EXPECT_FALSE(fish->Data()->Dragging());
    EXPECT_EQ(sounds->Count(TAPPED), 0) << "letting go of a carried fish is no tap";

    // A tap in place still opens it.
    RunFor(1);
    const Vec2 at = middleOnScreen(fish);
    mouse(SDL_MOUSEBUTTONDOWN, at);
    mouse(SDL_MOUSEBUTTONUP, at);
    EXPECT_EQ(sounds->Count(TAPPED), 1);
}

} // namespace
