#include "game/tutorial/CharacterDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/messages/MessagePost.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/world/RaisedArrow.h"
#include "support/FoundationTest.h"
#include "support/PondCamera.h"

using namespace game;

namespace {

class CharacterDialogTest : public WithPondCamera<FoundationTest> {
protected:
    CharacterDialogTest() {
        StartFoundation();
        root = Root().CreateNode("Dialog");
        header = root->CreateChild("Line")->Add<Label>();
        catcher = root->CreateChild("Catcher")->Add<Button>();
        view = root->Add<CharacterDialogView>();
        *view->FieldAddress<Ref<Image>>("characterImage") = root->CreateChild("Portrait")->Add<Image>();
        *view->FieldAddress<Ref<Label>>("characterName") = root->CreateChild("Name")->Add<Label>();
        *view->FieldAddress<Ref<Label>>("header") = header;
        *view->FieldAddress<Ref<Button>>("blocker") = catcher;
        Await(view->Startup({}));
    }
    void Tap() { view->HandleTapAnywhere(); }

    Ref<Node> root;
    Ref<Label> header;
    Ref<Button> catcher;
    Ref<CharacterDialogView> view;
};

TEST_F(CharacterDialogTest, ALineIsDismissedOnlyByATapAfterOneSecond) {
    const Task<> play = view->ShowDialogSequenceAsync({"APP_NAME"}, {}, "APP_NAME", "Turtle", {});
    EXPECT_TRUE(catcher->GetNode().IsActive());
    Tap();
    Step(2);
    EXPECT_FALSE(play.IsDone());
    RunFor(1.2);
    Tap();
    Step(2);
    EXPECT_TRUE(play.IsDone());
}

TEST_F(CharacterDialogTest, SeveralLinesRunTheirActionsAndTheLastOneAfterwards) {
    std::vector<std::string> ran;
    const Task<> play = view->ShowDialogSequenceAsync(
        {"SECOND", "SECONDS"}, {[&] { ran.push_back("one"); }, nullptr, [&] { ran.push_back("after"); }},
        "APP_NAME", "Otter", {});
    const std::string first = header->Text();
    EXPECT_EQ(ran, std::vector<std::string>{"one"});
    // A view that shows at once still has something to take the taps with.
    Step(2);
    EXPECT_TRUE(catcher->GetNode().IsActive());
    RunFor(1.2);
    Tap();
    Tap();
    Step(2);
    EXPECT_NE(header->Text(), first);
    RunFor(1.2);
    Tap();
    Step(2);
    EXPECT_TRUE(play.IsDone());
    EXPECT_EQ(ran, (std::vector<std::string>{"one", "after"}));
}

// The camera looks at the one who speaks before the words come up: once they show, the camera brings the
// speaker clear of them, however long ago the look was, unless the player has moved the view since.
TEST_F(CharacterDialogTest, TheOneWhoSpeaksIsNotHiddenByTheirOwnWords) {
    Root().Bind<GlobalEntitySpawner>();
    const Ref<Node> pond = MakePondCamera(Root().CreateNode("Pond"));
    const Ref<CameraController> camera = pond->Get<CameraController>();
    // The words stand along the foot of the screen, 300 pixels high.
    const Ref<Node> panel = root->CreateChild("Panel");
    panel->SetSize({1280, 300});
    panel->SetPosition({640, 150});
    *view->FieldAddress<Ref<Node>>("panel") = panel;
    root->SetActive(true);
    const Vec2 speaker{0, -3};
    const auto clearance = [&] { return camera->WorldToScreenPoint(speaker).y - panel->WorldRect().max.y; };

    camera->AutoPanSequence({0, 3}, 0.5f, Ease::Linear, CameraController::KEEP_ZOOM, speaker);
    RunFor(4);
    ASSERT_LT(clearance(), 0) << "the words would hide the speaker";
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
    RunFor(1.5);
    // Clear of the words' frame, which reaches past their rectangle, with room to spare: not on its edge,
    // the speaker's own half height of 54 pixels above it.
    EXPECT_GT(clearance(), 54 + 40);
    EXPECT_LT(clearance(), 54 + 90) << "no farther than it takes";
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, root);

    // A thing in view that raises its arrow to be pressed comes before the speaker: the words do not send it
    // out of view, as they would a festival chest near the top.
    camera->AutoPanSequence({0, 3}, 0.5f, Ease::Linear, CameraController::KEEP_ZOOM, speaker);
    RunFor(4);
    const Ref<Node> chest = Root().CreateNode("Chest");
    chest->SetPosition({0, 10});
    chest->CreateChild("Arrow")->Add<RaisedArrow>();
    const Vec2 arrow{0, 10.4f};
    ASSERT_TRUE(camera->IsInView(arrow));
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
    RunFor(1.5);
    EXPECT_TRUE(camera->IsInView(arrow));
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, root);
    chest->SetActive(false);

    // A view that the player has moved is theirs.
    camera->AutoPanSequence({0, 3}, 0.5f, Ease::Linear, CameraController::KEEP_ZOOM, speaker);
    RunFor(4);
    camera->PanByDelta({0, 0.5f}, true);
    camera->ReleaseFromMoving();
    RunFor(1);
    const float left = camera->Position().y;
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, root);
    RunFor(1.5);
    EXPECT_NEAR(camera->Position().y, left, 0.01f);
}

} // namespace
