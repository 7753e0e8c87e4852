/*
 * Drives the fader and the error dialog frame by frame and checks how they share the screen. The
 * fader covers or uncovers the game over half a second, one direction at a time, and its view is
 * unloaded once the game is uncovered. The dialog shows one error, cancels the game's token and
 * hands the player's choice to a callback, which here only records it. Tasks are started without
 * waiting where a test needs to look at the middle of a fade.
 */
#include "ShellTest.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/scenes/SceneLoader.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/ErrorDialogController.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"

using namespace game;
using testing::HasSubstr;

namespace {

/// The fader and the error dialog, among the program's services.
class OverlayTest : public ShellTest {
protected:
    // Both build flags are on, so the dialog shows the raw message and stack trace unless a test
    // turns one off. Each restart asked for is added to resets, true meaning with logout.
    OverlayTest() {
        build = Get<BuildConfiguration>();
        build->enableDeveloperFeatures = true;
        build->showDetailedErrors = true;
        fader = Get<FaderSceneController>();
        dialog = Get<ErrorDialogController>();
        dialog->RegisterResetCallback([this](bool withLogout) { resets.push_back(withLogout); });
    }

    // Takes a pointer to a member of the view, so the button is looked up in the view that is
    // loaded now. It hides ShellTest::Press, which finds buttons by name. It returns only when the
    // dialog has finished with the error, so resets can be read straight after.
    void Press(Ref<Button> ErrorDialogView::* button) {
        ASSERT_TRUE(dialog->View());
        (*dialog->View().*button)->OnClick.Raise();
        RunUntil([&] { return !dialog->IsCurrentlyHandlingError(); });
    }

    std::shared_ptr<BuildConfiguration> build;
    Ref<FaderSceneController> fader;
    Ref<ErrorDialogController> dialog;
    std::vector<bool> resets;
};

TEST_F(OverlayTest, FadesTakeHalfASecondUnlessImmediate) {
    const Task<> covering = fader->FadeToBlackAsync(false, {});
    // At 0.3 of 0.5 seconds an even fade stands at about 0.6. The bounds of 0.3 and 0.9 leave room
    // for frame steps and easing.
    RunFor(0.3);
    ASSERT_FALSE(covering.IsDone());
    EXPECT_GT(fader->View()->Opacity(), 0.3f);
    EXPECT_LT(fader->View()->Opacity(), 0.9f);
    Await(covering, 0.4);
    EXPECT_FLOAT_EQ(fader->View()->Opacity(), 1);
    EXPECT_TRUE(fader->IsActive());

    Await(fader->FadeToBlackAsync(true, {}));
    fader->UpdateProgress(0.7f);
    Await(fader->FadeToGameAsync(false, {}), 0.7);
    EXPECT_FALSE(fader->IsActive() || fader->IsLoaded());

    // With the fader inactive there is nothing to uncover, and asking must not load its view
    // again.
    Await(fader->FadeToGameIfActiveAsync(false, {}));
    EXPECT_FALSE(fader->IsLoaded());
}

// Cancelling a fade that is under way does not throw. Both fades finish at full cover or with the
// view gone, well before their half second is over.
TEST_F(OverlayTest, ACancelledFadeJumpsToItsEnd) {
    CancellationSource source;
    const Task<> covering = fader->FadeToBlackAsync(false, source.Token());
    RunFor(0.1);
    source.Cancel();
    Await(covering, 0.1);
    EXPECT_FLOAT_EQ(fader->View()->Opacity(), 1);

    CancellationSource later;
    const Task<> uncovering = fader->FadeToGameAsync(false, later.Token());
    RunFor(0.1);
    later.Cancel();
    Await(uncovering, 0.2);
    EXPECT_FALSE(fader->IsActive() || fader->IsLoaded());
}

TEST_F(OverlayTest, OneFadeAtATimeAndAFailedOneLeavesTheFaderUsable) {
    const Task<> covering = fader->FadeToBlackAsync(false, {});
    // The opposite direction is refused with an exception while the first fade goes on, so
    // covering can still be awaited afterwards.
    EXPECT_THAT([&] { Await(fader->FadeToGameAsync(true, {})); },
                testing::ThrowsMessage<std::logic_error>(HasSubstr("already fading in direction ToBlack")));
    Await(covering);

    // A restart cancels the token of whatever fade is loading the view, and the fader outlives it.
    Await(fader->FadeToGameAsync(true, {}));
    const CancellationSource restarted;
    // The token is cancelled before the fade begins, so the view never finishes loading and the
    // call throws, unlike a cancellation in mid-fade. The direction must be back at Inactive, or
    // the next fade would be refused as already running.
    restarted.Cancel();
    EXPECT_THROW(Await(fader->FadeToBlackAsync(true, restarted.Token())), Cancelled);
    EXPECT_EQ(fader->ActiveFadeDirection(), FaderSceneController::FadeDirection::Inactive);
    Await(fader->FadeToBlackAsync(true, {}));
    EXPECT_TRUE(fader->IsActive());
}

TEST_F(OverlayTest, AskingForTheGameWhileAFadeToItRunsWaitsForThatFade) {
    Await(fader->FadeToBlackAsync(true, {}));
    const Task<> uncovering = fader->FadeToGameAsync(false, {});
    // Both ask for the same direction, so the second call joins the running fade instead of
    // throwing.
    const Task<> alsoAsked = fader->FadeToGameIfActiveAsync(false, {});
    EXPECT_FALSE(alsoAsked.IsDone());
    Await(uncovering);
    Await(alsoAsked);
    EXPECT_FALSE(fader->IsActive());
    EXPECT_EQ(fader->ActiveFadeDirection(), FaderSceneController::FadeDirection::Inactive);
}

TEST_F(OverlayTest, TheFirstOfTwoErrorsIsShownAndTheGameStops) {
    // Taken before the errors are raised, so that it is the token of the game that they must stop.
    const CancellationToken game = Get<MasterCancellation>()->Token();
    dialog->HandleErrorRaisedAsync("The pond is dry", "at Pond::Fill").Forget();
    dialog->HandleErrorRaisedAsync("A second fault", "").Forget();
    RunUntil([&] { return dialog->IsLoaded(); });
    Step();
    EXPECT_TRUE(game.IsCancelled());
    EXPECT_EQ(dialog->View()->ErrorText->Text(), "The pond is dry");
    EXPECT_EQ(dialog->View()->StackTraceText->Text(), "at Pond::Fill");

    Press(&ErrorDialogView::RestartButton);
    EXPECT_FALSE(dialog->IsLoaded());
    EXPECT_EQ(resets, std::vector{false});
}

TEST_F(OverlayTest, AProductionBuildShowsTheGeneralMessageOnly) {
    // showDetailedErrors stays on, so this shows that turning off the developer features is enough
    // to hide the details.
    build->enableDeveloperFeatures = false;
    dialog->HandleErrorRaisedAsync("The pond is dry", "at Pond::Fill").Forget();
    RunUntil([&] { return dialog->IsLoaded(); });
    Step();
    EXPECT_THAT(dialog->View()->ErrorText->Text(), HasSubstr("went wrong"));
    EXPECT_FALSE(dialog->View()->StackTraceText->GetNode().IsActive());
}

TEST_F(OverlayTest, ALogoutChosenOnceIsNotChosenAgain) {
    dialog->HandleErrorRaisedAsync("First", "").Forget();
    RunUntil([&] { return dialog->IsLoaded(); });
    Press(&ErrorDialogView::LogoutButton);
    dialog->HandleErrorRaisedAsync("Second", "").Forget();
    RunUntil([&] { return dialog->IsLoaded(); });
    Press(&ErrorDialogView::RestartButton);
    // The second entry is false, so the logout chosen for the first error was not carried over.
    // The inner parentheses keep the macro from splitting its arguments at the comma.
    EXPECT_EQ(resets, (std::vector{true, false}));
}

TEST_F(OverlayTest, AnErrorDuringAFadeWaitsForItAndUncoversTheGame) {
    const Task<> covering = fader->FadeToBlackAsync(false, {});
    // Three frames are far short of half a second, so the error arrives in mid-fade.
    Step(3);
    dialog->HandleErrorRaisedAsync("Broken", "").Forget();
    // The dialog would be hidden under a black fader, so the test waits for the dialog to be up
    // and the fader's view to be gone.
    RunUntil([&] { return dialog->IsLoaded() && !fader->IsLoaded(); });
    Await(covering);
    EXPECT_FALSE(fader->IsActive());
    Press(&ErrorDialogView::RestartButton);
    EXPECT_EQ(resets, std::vector{false});
    EXPECT_FALSE(Logged("could not uncover"));
}

} // namespace
