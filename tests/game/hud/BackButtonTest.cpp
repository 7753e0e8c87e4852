#include "engine/ui/Button.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/hud/DialogPopup.h"
#include "game/hud/FloatingText.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/ItemInformation.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/RewardItem.h"
#include "game/shell/InputControls.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "game/world/WorldTest.h"

namespace game {
namespace {

/// Escape, with three of the HUD's screens open over each other.
class BackButtonTest : public WorldTest {
protected:
    BackButtonTest() {
        Root().Bind<SceneLoader>().As<ISceneLoader>();
        Root().Bind<SceneNavigationController>();
        Root().Bind<ChildControllerManager>();
        Root().Bind<InputControls>();
        Root().Bind<BackButtonProvider>();
        Root().Bind<PopupLimiter>();
        Root().BindInstance(Content::LoadConfig<ItemSprites>());
        Root().BindInstance(Content::LoadConfig<CurrencySprites>());
        Root().Bind<HudFlyingWidgetViewController>();
        Root().Bind<RewardItemFactory>(Template<RewardItem>{"RewardItemTemplate"});
        Root().Bind<DialogPopupController>();
        Root().Bind<ItemInformationController>();
        Root().Bind<MessageBoxViewController>();
        StartWorld();
    }

    void Escape() {
        Get<InputControls>()->BackButton().Performed.Raise();
        RunFor(0.5);
    }
};

TEST_F(BackButtonTest, EscapeClosesTheTopmostScreenAndNothingElse) {
    const Task<bool> dialog =
        Get<DialogPopupController>()->ShowConfirmationDialogAsync("Sure?", "Really?", "", {});
    RunUntil([&] { return Get<DialogPopupController>()->IsLoaded(); }, 5);
    const Task<> info = Get<ItemInformationController>()->ShowInfoForItemAsync(ItemInfo("I_R_C1"), {});
    RunUntil([&] { return Get<ItemInformationController>()->IsLoaded(); }, 5);
    Get<MessageBoxViewController>()->ShowBuffDetail(ItemInfo("B_XP"), nullptr, {}).Forget();
    RunUntil([&] { return Get<MessageBoxViewController>()->IsLoaded(); }, 5);

    Escape();
    EXPECT_FALSE(Get<MessageBoxViewController>()->IsLoaded());
    EXPECT_TRUE(Get<ItemInformationController>()->IsLoaded());
    EXPECT_FALSE(dialog.IsDone());

    Escape();
    EXPECT_TRUE(info.IsDone());
    EXPECT_FALSE(Get<ItemInformationController>()->IsLoaded());
    EXPECT_FALSE(dialog.IsDone());

    Escape();
    EXPECT_FALSE(Await(dialog, 5));
    EXPECT_FALSE(Get<DialogPopupController>()->IsLoaded());

    // With nothing open, Escape does nothing at all.
    Escape();
    EXPECT_FALSE(Get<PopupLimiter>()->IsTypeBlocked(PopupLimiter::FullScreen));
}

} // namespace
} // namespace game
