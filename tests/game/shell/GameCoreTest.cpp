#include "game/shell/GameCore.h"

#include "ShellTest.h"
#include "engine/io/Machine.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/GameLoadSequencer.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/SupportCentreManager.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "login/persistence/IAccountProvider.h"
#include "login/persistence/IPersistenceManager.h"

#include <sys/utsname.h>

using namespace game;
using testing::HasSubstr;

namespace {

/// A game whose load is only a few frames long, so that the test is about the start and the restart.
class BriefLoad final : public Object, public IGameLoadSequencer {
public:
    // The token goes into the wait itself, so that a cancelled start need not sit out the five
    // frames. Cleanup takes no token and so has its two frames in any case.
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

// The scene text below names BriefGameInstaller as an element, and the builder can only make
// components that are registered.
const RegisterComponent<BriefGameInstaller> REGISTERED;

class GameCoreTest : public ShellTest {
protected:
    // The base constructor has already built the program's services, so GameCore can be resolved
    // here. The scene must be added before the first StartCoreAsync, which loads it.
    GameCoreTest() {
        AddContent("scenes/GameCoreView.xml", R"(<Scene parent="application" context="game">
          <Node name="Installers"><PeloraSharedGameInstaller/><BriefGameInstaller/></Node>
          <Node name="GameCoreView"><GameCoreView/></Node>
        </Scene>)");
        core = Get<GameCore>();
    }

    // Matches whole lines only and counts over the log so far, so the number grows with each
    // restart in a test.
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

    // A start after the load is done is told true as well, and the count of 1 shows that it loads
    // nothing.
    EXPECT_TRUE(Await(core->StartCoreAsync()));
    EXPECT_EQ(Count("GameCore.LoadGameCoreViewAsync"), 1u);
}

// A start that waits for another is told false when the game's token is cancelled, as the error dialog does,
// and is not ended by the cancellation; the start that it waited for is not its to end.
TEST_F(GameCoreTest, AStartThatJoinsAnotherIsToldFalseWhenItsWaitIsCancelled) {
    const Task<bool> first = core->StartCoreAsync();
    const Task<bool> joining = core->StartCoreAsync();
    Step();
    Get<MasterCancellation>()->Cancel();
    EXPECT_FALSE(Await(joining));
    EXPECT_TRUE(Await(first));
}

TEST_F(GameCoreTest, TheSupportDeskIsToldThePlayersGameAndTheMachine) {
    ASSERT_TRUE(Await(core->StartCoreAsync()));
    const SupportCentreManager::FieldGetters& fields = Get<SupportCentreManager>()->CustomFieldGetters;
    // The number of the player's game, as the save knows it, and not the account's text.
    const std::string userID = fields.at("userID")();
    EXPECT_EQ(userID, Get<IPersistenceManager>()->GetUserID());
    EXPECT_EQ(userID, std::to_string(Get<IAccountProvider>()->GetLocalSaveUserGameID()));
    // Without this the two checks above would also pass if neither side had a number yet.
    EXPECT_NE(userID, "0");

    utsname machine{};
    ASSERT_EQ(uname(&machine), 0);
    const std::string device = fields.at("deviceInfo")();
    EXPECT_TRUE(device.starts_with(Machine::Model() + " ")) << device;
    EXPECT_THAT(device, HasSubstr(std::string(machine.sysname) + " " + machine.release));
}

TEST_F(GameCoreTest, ARestartMakesANewGameAndKeepsTheProgramsServices) {
    ASSERT_TRUE(Await(core->StartCoreAsync()));
    const Ref<BackButtonProvider> before = GameService();
    const Ref<SceneNavigationController> navigation = Get<SceneNavigationController>();

    core->Reset(true);
    EXPECT_TRUE(Logged("GameCore.ResetWithLogout)"));
    // IsLoading is checked too, so that the wait ends only when no start is still running.
    RunUntil([&] { return core->IsLoaded() && !core->IsLoading(); });
    // The reference is empty once its object is gone, which proves that the old game was destroyed
    // and not merely hidden.
    EXPECT_FALSE(before);
    EXPECT_TRUE(GameService());
    EXPECT_TRUE(navigation == Get<SceneNavigationController>());
    EXPECT_EQ(Count("GameCore has been cleaned up. Restarting"), 1u);

    core->Reset(false);
    EXPECT_TRUE(Logged("GameCore.Reset)"));
    // IsLoaded alone might still speak of the old game just after Reset. The second clean-up line
    // shows that the old one has gone.
    RunUntil([&] { return Count("GameCore has been cleaned up. Restarting") == 2 && core->IsLoaded(); });
}

TEST_F(GameCoreTest, ARestartAtAnyPointOfAStartEndsWithOneGame) {
    const auto games = [&] {
        return std::ranges::count_if(
            stage->Scenes(), [](const Ref<Scene>& scene) { return scene->SceneName() == "GameCoreView"; });
    };
    const Task<bool> interrupted = core->StartCoreAsync();
    Step(2);
    // Nine restarts, with from 0 to 130 frames after each, so that they fall at different stages
    // of the clean-up and the load. The final 0 leaves the last restart to the wait below.
    for (const int frames : {1, 3, 20, 40, 60, 80, 100, 130, 0}) {
        core->Reset(false);
        Step(frames);
    }
    RunUntil([&] { return core->IsLoaded() && !core->IsLoading(); });
    // Only the end of the interrupted start matters here. Its result depends on where the restart
    // caught it.
    EXPECT_TRUE(interrupted.IsDone());
    EXPECT_EQ(games(), 1);
}

} // namespace
