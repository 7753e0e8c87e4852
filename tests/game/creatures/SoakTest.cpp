#include "CreatureFixture.h"
#include "engine/io/Files.h"
#include "foundation/TimeManager.h"
#include "foundation/assets/AssetLoader.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAI.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishEntitySocial.h"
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
#include "support/DrawingTest.h"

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

} // namespace
