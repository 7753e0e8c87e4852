#include "ShellTest.h"
#include "engine/ui/Button.h"
#include "game/menus/Settings.h"
#include "game/shell/GameCore.h"
#include "game/shell/map/main/PeloraMainGameController.h"
#include "game/shell/map/main/PeloraMiniEventController.h"

using namespace game;

namespace {

/// The whole game, loaded for a new guest, with a button that opens the mini event. The pond has no such
/// button of its own, so only this opens the scene.
class MiniEventTest : public ShellTest {
protected:
    MiniEventTest() {
        EXPECT_TRUE(Await(Get<GameCore>()->StartCoreAsync(), 120));
        const Ref<Node> node = Root().CreateNode("MiniEventButton");
        button = node->Add<Button>();
        node->Add<PeloraMiniEventButton>();
    }

    Ref<Button> button;
};

TEST_F(MiniEventTest, TheButtonShowsTheSceneInPlaceOfThePondAndItsCloseBringsThePondBack) {
    const Ref<PeloraMainGameController> pond = Get<PeloraMainGameController>();
    const Ref<PeloraMiniEventController> event = Get<PeloraMiniEventController>();
    ASSERT_TRUE(pond->IsLoaded());

    button->OnClick.Raise();
    RunUntil([&] { return event->IsLoaded() && !pond->IsLoaded(); }, 30);
    EXPECT_TRUE(Logged("MiniEventController: Starting"));

    // Its settings button opens the settings over it.
    Press("PeloraMiniEventView", "Settings");
    const Ref<SettingsSceneController> settings =
        stage->FindContext("game")->Resolve<SettingsSceneController>();
    RunUntil([&] { return settings->IsLoaded(); }, 10);
    Await(settings->UnloadView(), 5);

    Press("PeloraMiniEventView", "Close");
    RunUntil([&] { return pond->IsLoaded() && !event->IsLoaded(); }, 60);
}

} // namespace
