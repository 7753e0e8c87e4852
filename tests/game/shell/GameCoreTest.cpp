#include "game/shell/GameCore.h"

#include "engine/scene/NodeBuilder.h"
#include "engine/ui/Button.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "support/PlatformTest.h"

using namespace game;
using testing::HasSubstr;

namespace {

/// The services of the first scene, less the component that starts the game.
constexpr std::string_view SERVICES = R"(<Scene>
  <Node name="Foundation"><GildryGlobalInstaller/></Node>
  <Node name="Audio" from="AudioController"/>
  <Node name="Platform"><AttributionInstaller/></Node>
  <Node name="Login"><KeswinGlobalInstaller/></Node>
  <Node name="Game">
    <SerovaConcreteInstaller/>
    <PeloraSharedGlobalInstaller/>
    <BrennockGlobalInstaller audioController="#Audio"/>
  </Node>
</Scene>)";

/// Against the real server; the player starts a new game and consents when the login asks.
class GameCoreTest : public PlatformTest {
protected:
    GameCoreTest() {
        beforeFrame = [this] {
            proxy.Settle();
            Answer("LoginSelectAccountTypeView", "NewGame");
            Answer("LoginGDPRView", "Accept");
        };
        ConnectToServer();
        AddContent("scenes/ServicesUnderTest.xml", SERVICES);
        NodeBuilder builder(Root());
        builder.Build(Content::Require("scenes", "ServicesUnderTest", ".xml"), {});
        builder.Start(Root());
        StartFoundation();
        core = Get<GameCore>();
    }

    void Answer(std::string_view screen, std::string_view button) {
        const Ref<Scene> scene = stage->FindScene(screen);
        const Ref<Node> node = scene ? scene->FindNode(button) : nullptr;
        if (const Ref<Button> pressed = node ? node->Get<Button>() : nullptr; pressed && pressed->IsUsable())
            pressed->Click();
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
    for (const int frames : {1, 3, 20, 31, 33, 36, 45, 0}) {
        core->Reset(false);
        Step(frames);
    }
    RunUntil([&] { return core->IsLoaded() && !core->IsLoading(); });
    EXPECT_TRUE(interrupted.IsDone());
    EXPECT_EQ(games(), 1);
}

} // namespace
