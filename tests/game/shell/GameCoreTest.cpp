#include "game/shell/GameCore.h"

#include "ShellTest.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/GameLoadSequencer.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"

using namespace game;
using testing::HasSubstr;

namespace {

/// A game whose load is only a few frames long, so that the test is about the start and the restart.
class BriefLoad final : public Object, public IGameLoadSequencer {
public:
    Task<bool> RunLoadSequence(CancellationToken token) override {
        co_await DelayFrames(5, token);
        co_return true;
    }
    Task<> Cleanup() override { return DelayFrames(2); }
};

class BriefGameInstaller final : public Installer {
public:
    void InstallBindings(Context& context) override { context.Bind<BriefLoad>().As<IGameLoadSequencer>(); }
};

const RegisterComponent<BriefGameInstaller> REGISTERED;

class GameCoreTest : public ShellTest {
protected:
    GameCoreTest() {
        AddContent("scenes/GameCoreView.xml", R"(<Scene parent="application" context="game">
          <Node name="Installers"><PeloraSharedGameInstaller/><BriefGameInstaller/></Node>
          <Node name="GameCoreView"><GameCoreView/></Node>
        </Scene>)");
        core = Get<GameCore>();
    }

    size_t Count(std::string_view text) const {
        return std::ranges::count_if(log, [&](const LogLine& line) { return line.text == text; });
    }
    /// A service of the running game, which is made anew for each.
    Ref<BackButtonProvider> GameService() {
        return stage->FindContext("game")->Resolve<BackButtonProvider>();
    }

    Ref<GameCore> core;
};

TEST_F(GameCoreTest, ASecondStartJoinsTheFirst) {
    const Task<bool> first = core->StartCoreAsync();
    const Task<bool> second = core->StartCoreAsync();
    EXPECT_TRUE(Await(first));
    EXPECT_TRUE(Await(second));
    EXPECT_TRUE(core->IsLoaded());
    EXPECT_EQ(Count("GameCore.LoadGameCoreViewAsync"), 1u);

    EXPECT_TRUE(Await(core->StartCoreAsync()));
    EXPECT_EQ(Count("GameCore.LoadGameCoreViewAsync"), 1u);
}

TEST_F(GameCoreTest, ARestartMakesANewGameAndKeepsTheProgramsServices) {
    ASSERT_TRUE(Await(core->StartCoreAsync()));
    const Ref<BackButtonProvider> before = GameService();
    const Ref<SceneNavigationController> navigation = Get<SceneNavigationController>();

    core->Reset(true);
    EXPECT_TRUE(Logged("GameCore.ResetWithLogout)"));
    RunUntil([&] { return core->IsLoaded() && !core->IsLoading(); });
    EXPECT_FALSE(before);
    EXPECT_TRUE(GameService());
    EXPECT_TRUE(navigation == Get<SceneNavigationController>());
    EXPECT_EQ(Count("GameCore has been cleaned up. Restarting"), 1u);

    core->Reset(false);
    EXPECT_TRUE(Logged("GameCore.Reset)"));
    RunUntil([&] { return Count("GameCore has been cleaned up. Restarting") == 2 && core->IsLoaded(); });
}

TEST_F(GameCoreTest, ARestartAtAnyPointOfAStartEndsWithOneGame) {
    const auto games = [&] {
        return std::ranges::count_if(
            stage->Scenes(), [](const Ref<Scene>& scene) { return scene->SceneName() == "GameCoreView"; });
    };
    const Task<bool> interrupted = core->StartCoreAsync();
    Step(2);
    for (const int frames : {1, 3, 20, 40, 60, 80, 100, 130, 0}) {
        core->Reset(false);
        Step(frames);
    }
    RunUntil([&] { return core->IsLoaded() && !core->IsLoading(); });
    EXPECT_TRUE(interrupted.IsDone());
    EXPECT_EQ(games(), 1);
}

} // namespace
