#include "game/tutorial/TutorialDialogPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/messages/MessagePost.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

struct PanelLog final : Object {
    void OnDisplayed(const Ref<Node>&) { ++displayed; }
    void OnHidden(const Ref<Node>&) { ++hidden; }
    int displayed = 0;
    int hidden = 0;
};

class TutorialDialogPanelTest : public EngineTest {
protected:
    TutorialDialogPanelTest() {
        Root().BindInstance(limiter);
        MessagePost::Listen(MessageIDs::OnDialogPanelDisplayed, log.get(), &PanelLog::OnDisplayed);
        MessagePost::Listen(MessageIDs::OnDialogPanelHidden, log.get(), &PanelLog::OnHidden);
        root = Root().CreateNode("Panel");
        image = root->CreateChild("Image")->Add<Image>();
        name = root->CreateChild("Name")->Add<Label>();
        header = root->CreateChild("Header")->Add<Label>();
        description = root->CreateChild("Description")->Add<Label>();
        panel = root->Add<TutorialDialogPanel>();
        *panel->FieldAddress<Ref<Node>>("panel") = root;
        *panel->FieldAddress<Ref<Image>>("characterImage") = image;
        *panel->FieldAddress<Ref<Label>>("characterName") = name;
        *panel->FieldAddress<Ref<Label>>("header") = header;
        *panel->FieldAddress<Ref<Label>>("description") = description;
    }
    ~TutorialDialogPanelTest() override { MessagePost::ClearAllListens(); }

    Task<> Show(std::string dialog, CancellationToken token = {}) {
        return panel->ShowDialog("Tansy", "Tap the egg", std::move(dialog), nullptr, std::move(token));
    }

    std::shared_ptr<PopupLimiter> limiter = std::make_shared<PopupLimiter>();
    std::shared_ptr<PanelLog> log = std::make_shared<PanelLog>();
    Ref<Node> root;
    Ref<Image> image;
    Ref<Label> name, header, description;
    Ref<TutorialDialogPanel> panel;
};

TEST_F(TutorialDialogPanelTest, StartupHidesAtOnceAndAHiddenPanelHidesNoMore) {
    EXPECT_TRUE(Await(panel->Startup({})));
    EXPECT_EQ(log->hidden, 1);
    EXPECT_EQ(root->AnchoredPosition(), Vec2(0, -1000));
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::TutorialPanel));
    panel->HideDialog();
    EXPECT_EQ(log->hidden, 1);
}

TEST_F(TutorialDialogPanelTest, AShownPanelHoldsItsPlaceAndOnlyChangesItsTexts) {
    Await(panel->Startup({}));
    Await(Show("Welcome to the pond"));
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_TRUE(limiter->IsTypeBlocked(PopupLimiter::TutorialPanel));
    EXPECT_EQ(log->displayed, 1);

    Await(Show("Now feed them"));
    EXPECT_EQ(log->displayed, 1);
    EXPECT_EQ(header->Text(), "Now feed them");
    EXPECT_EQ(description->Text(), "Tap the egg");

    panel->HideDialog();
    EXPECT_EQ(log->hidden, 2);
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::TutorialPanel));
}

TEST_F(TutorialDialogPanelTest, AStepThatEndsWhileWaitingForLeaveNeverShows) {
    Await(panel->Startup({}));
    const Task<PopupLimiter::Request> screen =
        limiter->RequestPermission("Screen", 0, PopupLimiter::FullScreen, PopupLimiter::FullScreen, {});
    ASSERT_TRUE(screen.IsDone());
    CancellationSource step;
    const Task<> shown = Show("Welcome", step.Token());
    Step(3);
    step.Cancel();
    Step(3);
    limiter->ReleasePermission(screen.Result());
    Step(3);
    EXPECT_TRUE(shown.IsDone());
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(log->displayed, 0);
    EXPECT_FALSE(limiter->IsTypeBlocked(PopupLimiter::TutorialPanel));
}

} // namespace
