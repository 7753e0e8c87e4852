#include "engine/io/Files.h"
#include "engine/render/Camera.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/save/PeloraGameData.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/map/MapView.h"
#include "game/shell/map/lanes/SceneSwimLaneManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneRoomGridsMono.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/world/pools/SimplePools.h"
#include "support/DrawingTest.h"

using namespace game;

namespace {

/// Hears nothing; the map only needs someone to ask for its ambience.
class SilentAudio final : public Object, public IAudioController {
public:
    void PlayAudioEvent(const std::string&) override {}
    void PlayAudioEvents(const std::vector<std::string>&) override {}
    void PlayCustomAudioEvent(AudioEventPtr) override {}
    void PlayCustomAudioEvents(const std::vector<AudioEventPtr>&) override {}
    std::string GetMusicAudioEventGuid() const override { return {}; }
    bool IsMusicActive() const override { return false; }
    void PlayMusic() override {}
    void PlayMusic(const std::string&) override {}
    void StopMusic() override {}
    std::string GetAmbienceAudioEventGuid() const override { return {}; }
    bool IsAmbienceActive() const override { return false; }
    void PlayAmbience() override {}
    void PlayAmbience(const std::string&) override {}
    void StopAmbience() override {}
    void StopEvent(const std::string&) override {}
    void PauseEvent(const std::string&) override {}
    void ResumeEvent(const std::string&) override {}
    AudioEventPtr GetActiveAudioEventDataByGUID(const std::string&) const override { return {}; }
    void SetEventVolume(const std::string&, float) override {}
    void SetBackGroundAudio() override {}
    void SetForeGroundAudio() override {}
    void MuteAudio(bool) override {}
    void UnmuteAudio(bool) override {}
    void SetBusVolume(AudioGroup, float) override {}
    void SetControllerParameter(const std::string&, float) override {}
    void AssignOnValueChangedFunctions() override {}
    void CleanUp() override {}
};

/// The game's own map, built on an empty save.
class MapTest : public DrawingTest {
protected:
    MapTest() : DrawingTest({1280, 720}) {
        Root().Bind<GlobalEntitySpawner>();
        Root().Bind<SingletonEntityPool>();
        Root().Bind<GachaEntityPool>();
        Root().Bind<PeloraGameData>();
        Root().Bind<SilentAudio>().As<IAudioController>();
        // The fader shows the stages of the build; here none is loaded, so nothing shows.
        Root().Bind<SceneLoader>().As<ISceneLoader>();
        Root().Bind<MasterCancellation>().As<IMasterCancellation>();
        Root().Bind<SceneNavigationController>();
        Root().Bind<ChildControllerManager>();
        Root().Bind<FaderSceneController>();
        map = stage->Load("MapView");
        view = map->Roots().front()->Get<MapView>();
        gameData = Root().Resolve<PeloraGameData>();
    }

    void Build() {
        Await(view->Startup({}));
        rooms = map->Resolve<SceneRoomManager>();
        expansion = map->Resolve<SceneExpansionManager>();
        routing = map->Resolve<SceneRoomRoutineManager>();
    }

    /// Pictures for a person to look at, when REEDMERE_MAP_SHOTS names a folder.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("REEDMERE_MAP_SHOTS")) {
            Step(3);
            engine::Files::Write(std::filesystem::path(folder) / name, Shoot().EncodePng());
        }
    }

    Ref<Scene> map;
    Ref<MapView> view;
    Ref<PeloraGameData> gameData;
    Ref<SceneRoomManager> rooms;
    Ref<SceneExpansionManager> expansion;
    Ref<SceneRoomRoutineManager> routing;
};

TEST_F(MapTest, ANewPondOpensRoomZeroAndBuildsInItsStages) {
    Build();
    EXPECT_EQ(rooms->UnlockedRoomSet().size(), 1u);
    EXPECT_TRUE(rooms->IsRoomUnlocked(0));
    EXPECT_EQ(rooms->GetClosestRoomID({28, -16.6f}), 0);
    EXPECT_TRUE(rooms->IsPositionAccessible({28, -16.6f}));
    EXPECT_FALSE(rooms->IsPositionAccessible(rooms->GetRoomCenter(3)));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(rooms->GetClosestRoomID(rooms->GetRandomPosInOpenRoom()), 0);

    std::vector<size_t> stages;
    for (const char* stage : {"Stage 1:", "Stage 2.1:", "Stage 2.2:", "Stage 2.3:", "Stage 2.4:"}) {
        const auto line = std::ranges::find_if(
            log, [&](const LogLine& entry) { return entry.text.find(stage) != std::string::npos; });
        ASSERT_NE(line, log.end()) << stage;
        stages.push_back(static_cast<size_t>(line - log.begin()));
    }
    EXPECT_TRUE(std::ranges::is_sorted(stages));

    const auto lanes = map->Resolve<SceneSwimLaneManager>()->SwimLaneInfoList();
    EXPECT_TRUE(std::ranges::any_of(lanes, [](const SwimLaneInfo& lane) { return lane.Available; }));
    EXPECT_TRUE(map->Resolve<SceneSwimLaneManager>()->FoodPotLane().Available);

    Step(2);
    const Ref<CameraController> camera = map->Resolve<CameraController>();
    camera->TeleportTo({28, -16.6f});
    Picture("room0.png");
}

TEST_F(MapTest, OpeningEveryRoomLetsFishBetweenAnyTwo) {
    Build();
    expansion->DebugUnlockAllRooms();
    EXPECT_EQ(rooms->UnlockedRoomSet().size(), 20u);
    for (int from = 0; from < 20; ++from) {
        for (int to = 0; to < 20; ++to) {
            const Vec2 start = rooms->GetRoomCenter(from);
            const Vec2 end = rooms->GetRoomCenter(to);
            const std::vector<Vec2> route = routing->GetRoutine(start, end);
            for (size_t i = 1; i < route.size(); ++i)
                for (float t = 0; t <= 1; t += 0.05f)
                    ASSERT_TRUE(rooms->IsPositionAccessible(glm::mix(route[i - 1], route[i], t)))
                        << "the way from room " << from << " to room " << to << " leaves the water";
        }
    }
    RunFor(2);
    const Ref<CameraController> camera = map->Resolve<CameraController>();
    camera->SetCurrentZoom(camera->MaxZoom());
    camera->ZoomByScalar(1);
    Picture("all.png");
}

TEST_F(MapTest, AnAlreadyCancelledStartStopsAfterTheFirstStage) {
    const CancellationSource source;
    source.Cancel();
    const Task<bool> start = view->Startup(source.Token());
    RunUntil([&] { return start.IsDone(); });
    EXPECT_THROW(start.Result(), Cancelled);
    EXPECT_TRUE(Logged("Stage 1:"));
    EXPECT_FALSE(Logged("Stage 2.1:"));
}

} // namespace
