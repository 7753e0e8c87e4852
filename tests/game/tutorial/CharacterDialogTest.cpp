#include "game/tutorial/CharacterDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "support/FoundationTest.h"

using namespace game;

namespace {

class CharacterDialogTest : public FoundationTest {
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

} // namespace
