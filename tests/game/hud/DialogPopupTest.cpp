/*
 * Drives the confirmation dialog from the request to its end, and checks that the claim on the
 * full screen is given back. A test starts ShowConfirmationDialogAsync, calls Shown() to step the
 * world until the dialog can be pressed, acts on it, and then waits for the answer. The task ends
 * only once the dialog is answered or cancelled, so pressing must come before waiting. The dialog
 * shares PopupLimiter with other popups, which is why several tests look at both the controller
 * and the limiter.
 */
#include "game/hud/DialogPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/ScrollView.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/HudTest.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/RewardItem.h"

namespace game {
namespace {

class DialogPopupTest : public HudTest {
protected:
    // The bindings come before StartWorld, and the controller is fetched after it.
    DialogPopupTest() {
        Root().Bind<PopupLimiter>();
        Root().Bind<HudFlyingWidgetViewController>();
        Root().Bind<RewardItemFactory>(Template<RewardItem>{"RewardItemTemplate"});
        Root().Bind<DialogPopupController>();
        StartWorld();
        dialog = Get<DialogPopupController>();
    }

    // The view is tested first, as there is none while the dialog still waits for the screen. The
    // confirm button tells that it is ready, since some tests hide the cancel button. If the limit
    // of 5 runs out, the result may be null.
    Ref<DialogPopupView> Shown() {
        RunUntil([&] { return dialog->View() && dialog->View()->ConfirmButton->GetNode().IsActive(); }, 5);
        return dialog->View();
    }

    bool Heard(const std::string& sound) const {
        return std::ranges::find(sounds->played, sound) != sounds->played.end();
    }

    Ref<DialogPopupController> dialog;
};

TEST_F(DialogPopupTest, CancelBackAndConfirmEachEndTheDialogAndGiveTheScreenBack) {
    Task<bool> answer = dialog->ShowConfirmationDialogAsync("Sure?", "Really?", "", {});
    Shown()->CancelButton->OnClick.Raise();
    EXPECT_FALSE(Await(answer, 5));
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_FALSE(Get<PopupLimiter>()->IsTypeBlocked(PopupLimiter::FullScreen));

    // Back closes even a dialog without its cancel button, as a cancel.
    answer = dialog->ShowConfirmationDialogAsync("Sure?", "Really?", "", {},
                                                 DialogExtraSettings{.HideCancelButton = true});
    EXPECT_FALSE(Shown()->CancelButton->GetNode().IsActive());
    PressBack();
    EXPECT_FALSE(Await(answer, 5));
    EXPECT_FALSE(dialog->IsShowing());

    answer = dialog->ShowConfirmationDialogAsync("Sure?", "Really?", "", {});
    Shown()->ConfirmButton->OnClick.Raise();
    EXPECT_TRUE(Await(answer, 5));
    EXPECT_TRUE(Heard("SFX/sfx_com_receive_reward"));
    EXPECT_FALSE(Get<PopupLimiter>()->IsTypeBlocked(PopupLimiter::FullScreen));
}

TEST_F(DialogPopupTest, ADialogWaitsForTheScreenAndACancelledOneLetsItGo) {
    // The level-up popup is waited for, so it holds the full screen before the dialog asks for it.
    const PopupLimiter::Request levelUp = Await(Get<PopupLimiter>()->RequestPermission(
        "LevelUp", 50, PopupLimiter::FullScreen, PopupLimiter::FullScreen, {}));
    CancellationSource cancel;
    const Task<bool> answer = dialog->ShowConfirmationDialogAsync("Sure?", "Really?", "", cancel.Token());
    RunFor(0.5);
    EXPECT_FALSE(dialog->IsLoaded());
    Get<PopupLimiter>()->ReleasePermission(levelUp);
    Shown();
    cancel.Cancel();
    // The task is stepped to its end without reading its result, so that Cancelled is thrown
    // inside EXPECT_THROW below.
    RunUntil([&] { return answer.IsDone(); }, 5);
    EXPECT_THROW(answer.Result(), Cancelled);
    EXPECT_FALSE(dialog->IsLoaded() || dialog->IsShowing());
    EXPECT_FALSE(Get<PopupLimiter>()->IsTypeBlocked(PopupLimiter::FullScreen));
}

TEST_F(DialogPopupTest, FourRewardsAreSmallerThanThree) {
    const std::vector<ItemInfo> four(4, ItemInfo::SoftCurrency(5));
    const Task<bool> answer = dialog->ShowConfirmationDialogAsync(
        "Sure?", "Really?", "", {},
        DialogExtraSettings{.Rewards = four, .Context = DialogExtraSettings::DialogContext::PurchaseFailure});
    const Ref<DialogPopupView> view = Shown();
    // The rewards are waited for apart from the buttons, as reading the first of an empty list
    // would fail.
    RunUntil([&] { return view->RewardItems().size() == 4; }, 5);
    EXPECT_EQ(view->RewardItems()[0]->GetNode().Size(), (Vec2{130, 130}));
    EXPECT_FALSE(view->SuccessImage->GetNode().IsActive());
    view->CancelButton->OnClick.Raise();
    EXPECT_FALSE(Await(answer, 5));
}

// A player's mail may be 2,048 characters long: all of it is set at a readable size, and scrolls through a
// window that stays inside the dialog and above its buttons.
TEST_F(DialogPopupTest, ALongMessageScrollsInsideTheDialog) {
    std::string message;
    while (message.size() < 2048) {
        message += "The otters say hello from the far bank. ";
    }
    // The sentence is 40 characters long, so 52 of them make 2,080, and the cut leaves exactly
    // 2,048.
    message.resize(2048);
    const Task<bool> answer = dialog->ShowConfirmationDialogAsync(
        "", message, "", {}, DialogExtraSettings{.HideCancelButton = true, .IsLocalisedContent = false});
    const Ref<DialogPopupView> view = Shown();
    const Ref<Label> label = view->MessageText->GetNode().Get<Label>();
    EXPECT_FALSE(label->GetTextLayout().Overflows());
    EXPECT_GE(label->GetTextLayout().FittedSize(), 30);

    const Ref<ScrollView> scroll = label->GetNode().GetInParents<ScrollView>();
    ASSERT_TRUE(scroll);
    const Rect window = scroll->Content()->Parent()->WorldRect();
    const Rect panel = view->GetNode().Find("Popup")->WorldRect();
    EXPECT_TRUE(panel.Contains(window.min) && panel.Contains(window.max));
    // Here y grows upwards: the lower edge of the window must lie above the upper edge of the
    // button.
    EXPECT_GT(window.min.y, view->ConfirmButton->GetNode().WorldRect().max.y);
    // The text is over four windows tall, so the test cannot pass on a message that needs no
    // scrolling.
    EXPECT_GT(label->GetNode().WorldRect().Size().y, 4 * window.Size().y);

    // Zero is the end of the text: after a moment to settle, the label's lower edge meets the
    // window's.
    scroll->SetNormalisedPosition({0, 0});
    RunFor(0.1);
    EXPECT_NEAR(label->GetNode().WorldRect().min.y, window.min.y, 2);
    view->ConfirmButton->OnClick.Raise();
    EXPECT_TRUE(Await(answer, 5));
}

} // namespace
} // namespace game
