/*
 * Opens a confirmation dialog, an item's information and a message box over each other, then
 * presses back once for each. Every press must close just the topmost screen and leave those below
 * it loaded and waiting. The screens' tasks and IsLoaded tell which of them are still open.
 */
#include "engine/ui/Button.h"
#include "game/hud/DialogPopup.h"
#include "game/hud/FloatingText.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/HudTest.h"
#include "game/hud/ItemInformation.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/RewardItem.h"

namespace game {
namespace {

/// Escape, with three of the HUD's screens open over each other.
class BackButtonTest : public HudTest {
protected:
    BackButtonTest() {
        // Everything is bound before the world starts, as the controllers are fetched from it
        // afterwards.
        Root().Bind<PopupLimiter>();
        Root().Bind<HudFlyingWidgetViewController>();
        Root().Bind<RewardItemFactory>(Template<RewardItem>{"RewardItemTemplate"});
        Root().Bind<DialogPopupController>();
        Root().Bind<ItemInformationController>();
        Root().Bind<MessageBoxViewController>();
        StartWorld();
    }

    void Escape() {
        PressBack();
        // Half a second lets the closing screen go before the test looks.
        RunFor(0.5);
    }
};

TEST_F(BackButtonTest, EscapeClosesTheTopmostScreenAndNothingElse) {
    const Task<bool> dialog =
        Get<DialogPopupController>()->ShowConfirmationDialogAsync("Sure?", "Really?", "", {});
    // Waiting for each screen to load before opening the next fixes their order, with the dialog
    // at the bottom.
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
    // Escape counts as a refusal: the dialog's task ends with false.
    EXPECT_FALSE(Await(dialog, 5));
    EXPECT_FALSE(Get<DialogPopupController>()->IsLoaded());

    // With nothing open, Escape does nothing at all.
    Escape();
    EXPECT_FALSE(Get<PopupLimiter>()->IsTypeBlocked(PopupLimiter::FullScreen));
}

} // namespace
} // namespace game
