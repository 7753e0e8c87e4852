#include "game/tutorial/TutorialDialogPanel.h"

#include "engine/input/FingertipArea.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/messages/MessagePost.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/Screens.h"
#include "game/tutorial/GuideSpot.h"
#include "game/tutorial/MakesWayForGuide.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/world/RaisedArrow.h"
#include "game/world/SceneEntity.h"
#include "guidance/GuidanceTarget.h"
#include "guidance/GuidanceTargetController.h"
#include "guidance/GuidanceTargetRegistry.h"
#include "guidance/GuidanceTargetView.h"
#include "support/EngineTest.h"
#include "support/GuidePanelScene.h"
#include "support/UiTest.h"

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

/// A thing of the pond that takes a tap where its shape lies, as a chest does.
class Chest final : public SceneEntity, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventPtr&) override {}
};

/// The panel as the tutorial's screen places it, low between the column of buttons at the left and the
/// HUD's row at the right, and that row beneath it, with as many buttons as the HUD shows at the time.
class TutorialDialogPanelPlaceTest : public UiTest {
protected:
    TutorialDialogPanelPlaceTest() {
        Root().BindInstance(limiter);
        Root().Bind<guidance::GuidanceTargetRegistry>();
        Root().Bind<guidance::GuidanceTargetController>(
            Template<guidance::GuidanceTargetView>{"GuidanceView"});
    }

    /// Whether the player sees something of `node` now.
    static bool Seen(const Node& node) {
        const DisplayList shown = DisplayList::OfStage();
        return std::ranges::any_of(shown.Items(), [&](const DisplayItem& item) {
            return item.graphic && item.node->IsWithin(node) && item.state.tint.a > 0.02f;
        });
    }

    /// `hud` adds to the HUD's canvas.
    /// At 1024x768, a banner that makes way for the guide below the HUD's top row, the guide's panel at the
    /// foot, and an egg low in the pond that a step may point at, as "Egg". Gives the banner.
    Ref<Node> ShowBannerAndAnEggLow() {
        Screen::Set({1024, 768});
        ShowWithRow(0, R"(<Node name="Banner" size="640 150" anchor="top" pos="0 -130">
                            <MakesWayForGuide waitsUnseen="true"/>
                            <Node name="Card" anchor="fill"><Image sprite="Kit/ButtonPlain" blocks="false"/></Node>
                          </Node>)");
        Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
        const Ref<Node> egg = Root().CreateNode("Egg");
        egg->SetPosition({0, -6.5f});
        guidance::GuidanceTargetInScene::Create(egg, "Egg");
        return NodeNamed("Banner");
    }

    void ShowWithRow(int buttons, std::string_view hud = {}, std::string_view guide = GUIDE_PANEL_SCENE) {
        std::string row;
        for (int index = 0; index < buttons; ++index)
            row += fmt::format(R"(<Node name="Button{}" size="140" anchor="bottom-right" pos="{} 30">
                                    <Image sprite="Kit/ButtonPlain"/><Button/></Node>)",
                               index, -100 - 160 * index);
        Show(R"(<Node name="Hud" anchor="fill"><Canvas order="-1"/>)" + row + std::string(hud) +
             R"(</Node>)" + std::string(guide));
        panel = Get<TutorialDialogPanel>("DialogPanel");
        Await(panel->Startup({}));
        Await(panel->ShowDialog("Tansy", "Tap the egg", "Welcome", nullptr, {}));
        Step(3);
    }

    std::shared_ptr<PopupLimiter> limiter = std::make_shared<PopupLimiter>();
    Ref<TutorialDialogPanel> panel;
};

// However many buttons the HUD's row at the foot holds, and whatever the shape of the window, the panel
// hides none of them. Where the row leaves it room it stays at the foot, narrowing for the row on a wide
// window and reaching further right on a narrow one rather than standing in the middle of the pond; where
// the row leaves too little, it stands above the row.
TEST_F(TutorialDialogPanelPlaceTest, ItStaysClearOfTheButtonsAtTheFootAndRisesOnlyOverThem) {
    struct Case {
        Vec2 screen;
        int buttons;
        bool risen;
    };
    for (const Case& c : std::vector<Case>{{{1920, 1080}, 0, false},
                                           {{1920, 1080}, 3, false},
                                           {{1920, 1080}, 5, false},
                                           {{1920, 1080}, 7, true},
                                           {{1024, 768}, 0, false},
                                           {{1024, 768}, 2, false},
                                           {{1024, 768}, 7, true},
                                           {{2560, 1080}, 7, false}}) {
        Screen::Set(c.screen);
        ShowWithRow(c.buttons);
        const Rect shown = NodeNamed("DialogPanel")->WorldRect();
        const std::string name = fmt::format("{}x{} with {} buttons", c.screen.x, c.screen.y, c.buttons);
        // Narrowed for the row on a wide screen, it is still wide enough for two lines of the guide's.
        EXPECT_GE(shown.Width(), 720 * c.screen.y / 1080 - 0.5f) << name;
        EXPECT_LE(shown.max.x, c.screen.x) << name;
        for (int index = 0; index < c.buttons; ++index)
            EXPECT_FALSE(shown.Overlaps(NodeNamed(fmt::format("Button{}", index))->WorldRect()))
                << name << ", button " << index;
        // At the foot it stands where the scene put it; risen, it stands above the row.
        EXPECT_EQ(shown.min.y > 100 * c.screen.y / 1080, c.risen) << name << " at " << shown.min.y;
        panel->HideDialog(false);
        Await(Stage::UnloadAsync(stage->FindScene("Shown")));
    }
}

// Risen over the HUD's row at the foot, the panel shows only where it stands, growing in there once it has
// risen unseen, and goes at once: on its way up from below the screen or down out of it, it showed over the
// row's buttons, and over the pond above its place as its clip overshot. Beside the row it still comes up
// from below and goes down again.
TEST_F(TutorialDialogPanelPlaceTest, RisenOverTheRowItShowsOnlyWhereItStands) {
    struct Case {
        int buttons;
        bool risen;
    };
    for (const Case& c : std::vector<Case>{{7, true}, {2, false}}) {
        Screen::Set({1024, 768});
        ShowWithRow(c.buttons, {}, GuidePanelComingIn());
        const std::string name = fmt::format("with {} buttons", c.buttons);
        const Ref<Node> node = NodeNamed("DialogPanel");
        Step(60);
        const Rect resting = node->WorldRect();
        ASSERT_EQ(resting.min.y > 100 * 768 / 1080.0f, c.risen) << name;
        // Where the player sees the panel's frame now, if anywhere.
        const auto seen = [&]() -> std::optional<Rect> {
            const DisplayList shown = DisplayList::OfStage();
            for (const DisplayItem& item : shown.Items())
                if (item.node->IsWithin(*node) && item.state.tint.a > 0.02f)
                    return node->WorldRect();
            return std::nullopt;
        };
        const auto seenOverRow = [&] {
            const std::optional<Rect> where = seen();
            for (int index = 0; where && index < c.buttons; ++index)
                if (where->Overlaps(NodeNamed(fmt::format("Button{}", index))->WorldRect()))
                    return true;
            return false;
        };
        panel->HideDialog();
        int crossed = 0;
        for (int frame = 0; frame < 30; ++frame, Step())
            crossed += seenOverRow();
        EXPECT_EQ(crossed, 0) << name << ", going";
        EXPECT_LT(node->WorldRect().max.y, 0) << name << ", gone below the screen";

        const Task<> shown = panel->ShowDialog("Tansy", "Tap the egg", "Welcome back", nullptr, {});
        float lowestSeen = resting.min.y;
        float highestSeen = resting.min.y;
        for (int frame = 0; frame < 40 && !(panel->HasComeIn() && frame > 20); ++frame, Step()) {
            crossed += seenOverRow();
            if (const std::optional<Rect> where = seen()) {
                lowestSeen = std::min(lowestSeen, where->min.y);
                highestSeen = std::max(highestSeen, where->min.y);
            }
        }
        EXPECT_TRUE(shown.IsDone());
        EXPECT_TRUE(panel->HasComeIn()) << name;
        EXPECT_EQ(crossed, 0) << name << ", coming in";
        if (c.risen) {
            EXPECT_NEAR(lowestSeen, resting.min.y, 1) << name << ": seen only where it stands";
            EXPECT_NEAR(highestSeen, resting.min.y, 1) << name << ": seen only where it stands";
        } else {
            EXPECT_LT(lowestSeen, 0) << name << ": up from below the screen";
        }
        EXPECT_NEAR(node->WorldRect().min.y, resting.min.y, 1) << name;
        panel->HideDialog(false);
        Await(Stage::UnloadAsync(stage->FindScene("Shown")));
    }
}

// What stood tall at the foot when the panel last showed, as a key's panel, and has gone while it was hidden
// does not hold it up when it comes again: it comes in at once where the foot now leaves it, rather than
// risen over the pond for a second and dropping then.
TEST_F(TutorialDialogPanelPlaceTest, ItComesInWhereTheFootLeavesItNowNotWhereItLeftItOnce) {
    Screen::Set({1024, 768});
    ShowWithRow(7, R"(<Node name="Tall" size="140 380" anchor="bottom-right" pos="-1220 30">
                        <Image sprite="Kit/ButtonPlain"/><Button/></Node>)");
    const Ref<Node> node = NodeNamed("DialogPanel");
    const float overTall = node->WorldRect().min.y;
    ASSERT_GT(overTall, NodeNamed("Tall")->WorldRect().max.y) << "risen over the tall one";
    panel->HideDialog(false);
    NodeNamed("Tall")->SetActive(false);
    Step(120);
    Await(panel->ShowDialog("Tansy", "Tap the egg", "Welcome back", nullptr, {}));
    Step();
    const float comingIn = node->WorldRect().min.y;
    Step(120);
    EXPECT_LT(node->WorldRect().min.y, overTall - 20) << "lower, over the row alone";
    EXPECT_NEAR(comingIn, node->WorldRect().min.y, 1);
}

// A button that comes up at the foot under the panel as it goes, as the shop's does with a new level, is not
// slid over on the panel's way down: the panel goes at once.
TEST_F(TutorialDialogPanelPlaceTest, AButtonThatComesUpUnderItAsItGoesIsNotSlidOver) {
    Screen::Set({1280, 720});
    ShowWithRow(2,
                R"(<Node name="Shop" size="140" anchor="bottom-right" pos="-600 30" active="false">
                     <Image sprite="Kit/ButtonPlain"/><Button/></Node>)",
                GuidePanelComingIn());
    Step(60);
    const Ref<Node> shop = NodeNamed("Shop");
    ASSERT_TRUE(NodeNamed("DialogPanel")->WorldRect().Overlaps(shop->WorldRect()))
        << "it stands where it comes";
    shop->SetActive(true);
    panel->HideDialog();
    int over = 0;
    for (int frame = 0; frame < 30; ++frame, Step())
        over += NodeNamed("DialogPanel")->WorldRect().Overlaps(shop->WorldRect());
    EXPECT_EQ(over, 0);
}

// A card at the foot that the tutorial points at sends the panel to the top, just below the HUD's row there.
// Risen at the foot over the HUD's row of buttons, it stays there when that row goes away meanwhile, as it
// does in decorate mode, rather than dropping into the pond by the height of the rise.
TEST_F(TutorialDialogPanelPlaceTest, AtTheTopItStaysBelowTheEdgeWhenTheRiseAtTheFootGoes) {
    Screen::Set({1024, 768});
    ShowWithRow(7, R"(<Node name="Card" size="200" anchor="bottom" pos="0 60">
                        <Image sprite="Kit/ButtonPlain"/><GuidanceTargetInUI id="Card"/></Node>
                      <Node name="Level" size="400 90" anchor="top" pos="0 -20">
                        <Image sprite="Kit/ButtonPlain"/><Button/></Node>)");
    const Rect risen = NodeNamed("DialogPanel")->WorldRect();
    ASSERT_GT(risen.min.y, 100 * 768 / 1080.0f) << "risen over the row";
    Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets({{.targetID = "Card"}});
    Step(3);
    ASSERT_TRUE(panel->IsAtTop());
    const float gap = 768 - NodeNamed("DialogPanel")->WorldRect().max.y;
    const float level = 768 - NodeNamed("Level")->WorldRect().min.y;
    EXPECT_GT(gap, level) << "below the HUD's row along the top";
    EXPECT_LT(gap, level + 40) << "just below it";

    for (int index = 0; index < 7; ++index)
        NodeNamed(fmt::format("Button{}", index))->SetActive(false);
    Step(90);
    ASSERT_TRUE(panel->IsAtTop());
    EXPECT_NEAR(768 - NodeNamed("DialogPanel")->WorldRect().max.y, gap, 1);
    EXPECT_TRUE(panel->StandingRect().Overlaps(NodeNamed("DialogPanel")->WorldRect()));
}

// Risen over the HUD's row, the panel stands across the middle of the pond. As it comes in it weighs what
// it would hide there of the things that the player presses against the top, and stands at the top where
// the middle hides more; but not where the top would hide a card that the tutorial points at, nor a thing of
// the pond that a step asks for which the middle leaves in sight, nor where the HUD's buttons that hang
// below its row at the top, as the news button and the offer's timer, leave her too little room beside them.
// Shown again, it weighs again.
TEST_F(TutorialDialogPanelPlaceTest, AsItComesInItStandsAtTheTopWhereTheMiddleWouldHideMoreOfThePond) {
    Screen::Set({1024, 768});
    Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
    const auto at = [](Vec2 screen) { return Camera::Main()->ScreenToWorldPoint(screen); };
    struct Case {
        std::string_view name;
        int chestsInTheMiddle;
        bool cardAtTheTop;
        bool eggAtTheTop;
        int buttonsUnderTheTop;
        bool atTop;
    };
    for (const Case& c : std::vector<Case>{
             {"nothing under either place", 0, false, false, 0, false},
             {"two chests under the middle", 2, false, false, 0, true},
             {"a card pointed at under the top", 2, true, false, 0, false},
             {"an egg asked for under the top", 2, false, true, 0, false},
             {"two chests under the middle, two buttons under the top", 2, false, false, 2, false},
             {"two chests under the middle, one button under the top", 2, false, false, 1, true}}) {
        // The HUD's buttons below its row along the top, one to each side of the card.
        std::string buttons;
        for (int index = 0; index < c.buttonsUnderTheTop; ++index)
            buttons += fmt::format(R"(<Node name="Hanging{}" size="100" anchor="top" pos="{} -150">
                                        <Image sprite="Kit/ButtonPlain"/><Button/></Node>)",
                                   index, index % 2 ? 300 : -300);
        // A card of a screen that only asks for a press while the tutorial points at it.
        ShowWithRow(7, R"(<Node name="Card" size="120" anchor="top" pos="0 -150">
                            <Image sprite="Kit/ButtonPlain" blocks="false"/><GuidanceTargetInUI id="Card"/></Node>)" +
                           buttons);
        const Rect middle = panel->StandingRect();
        ASSERT_GT(middle.min.y, 100 * 768 / 1080.0f) << c.name << ": risen over the row";
        panel->HideDialog(false);
        std::vector<Ref<Node>> chests;
        for (int index = 0; index < c.chestsInTheMiddle; ++index) {
            const Ref<Node> chest = Root().CreateNode(fmt::format("Chest{}", index));
            chest->Add<Chest>();
            chest->Add<BoxCollider>()->SetSize({1, 1});
            chest->SetPosition(at({middle.min.x + (index + 1) * middle.Width() / 3, middle.Centre().y}));
            chests.push_back(chest);
        }
        const Ref<Node> egg = Root().CreateNode("Egg");
        // Where her panel stands at the top, with no row of the HUD there: along the top edge.
        const float topMiddle = 768 - middle.Height() / 2 - 10;
        egg->SetPosition(at({512, topMiddle}));
        guidance::GuidanceTargetInScene::Create(egg, "Egg");
        const Ref<guidance::GuidanceTargetController> hints =
            Root().Resolve<guidance::GuidanceTargetController>();
        if (c.cardAtTheTop)
            hints->SetGuidanceTargets({{.targetID = "Card"}});
        else if (c.eggAtTheTop)
            hints->SetGuidanceTargets({{.targetID = "Egg"}});
        Await(panel->ShowDialog("Tansy", "Tap the egg", "Welcome back", nullptr, {}));
        Step(10);
        EXPECT_EQ(panel->IsAtTop(), c.atTop) << c.name;
        if (c.atTop) {
            EXPECT_TRUE(panel->StandingRect().Contains({512, topMiddle})) << c.name << ": the egg's place";
            EXPECT_TRUE(panel->StandingRect().Overlaps(NodeNamed("Card")->WorldRect()))
                << c.name << ": the card's place";
            // Once the view has moved, it stays where it chose, though the middle now hides nothing.
            for (const Ref<Node>& chest : chests)
                chest->SetPosition(at({512, 768 / 2.0f - 300}));
            Step(10);
            EXPECT_TRUE(panel->IsAtTop()) << c.name << ", the chests moved away";
        }
        hints->SetGuidanceTargets();
        panel->HideDialog(false);
        for (const Ref<Node>& chest : chests)
            chest->Destroy();
        egg->Destroy();
        Step();
        Await(Stage::UnloadAsync(stage->FindScene("Shown")));
    }
}

// Sent to the top for room, she came down for a grown fish that an idle hint was about, just below the HUD's
// row, where her place at the top hid what showed of it. With her at the foot the hint found no room for its
// words and waited unseen; she went up again, the hint showed, and she came down, a frame each, while the
// tips beside her kept clear of where she had stood. Come down for the hint's thing, she stays down while the
// hint is about it, shown or unseen, and goes up again once it is about another thing. She comes down for
// it only once her place below hides no more of what a press reaches than the top: she lay across the
// pond's floor, over the pot and the eggs, for a fish that the player had found at the top.
TEST_F(TutorialDialogPanelPlaceTest, ComeDownForAnIdleHintsThingSheStaysDownWhileTheHintIsAboutIt) {
    Screen::Set({1024, 768});
    // What the hint's screen loads by.
    BindScreens(Root());
    Root().Bind<MasterCancellation>().As<IMasterCancellation>();
    Root().BindInstance(std::make_shared<SoftGuidanceSettings>());
    Root().Bind<SoftGuidanceViewController>();
    Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
    const auto at = [](Vec2 screen) { return Camera::Main()->ScreenToWorldPoint(screen); };
    ShowWithRow(7);
    const Rect middle = panel->StandingRect();
    panel->HideDialog(false);
    // Two chests under the middle, where she stands risen over the row, send her to the top as she comes in.
    std::vector<Ref<Node>> chests;
    for (int index = 0; index < 2; ++index) {
        const Ref<Node> chest = Root().CreateNode(fmt::format("Chest{}", index));
        chest->Add<Chest>();
        chest->Add<BoxCollider>()->SetSize({1, 1});
        chest->SetPosition(at({middle.min.x + (index + 1) * middle.Width() / 3, middle.Centre().y}));
        chests.push_back(chest);
    }
    Await(panel->ShowDialog("Tansy", "Gain experience", "Welcome back", nullptr, {}));
    Step(10);
    ASSERT_TRUE(panel->IsAtTop());
    const Rect top = panel->StandingRect();

    // A fish under her place at the top, and one low in the pond.
    const Ref<Node> high = Root().CreateNode("High");
    high->SetPosition(at(top.Centre()));
    const Ref<Node> low = Root().CreateNode("Low");
    low->SetPosition(at({512, 60}));
    const Ref<SoftGuidanceViewController> hint = Root().Resolve<SoftGuidanceViewController>();
    Await(hint->ShowSoftGuidanceFromWorldAsync(high, "All grown up", {}));
    int moves = 0;
    for (int frame = 0; frame < 30; ++frame, Step())
        moves += !panel->IsAtTop();
    EXPECT_EQ(moves, 0) << "came down over the chests for the hint's fish";

    // The player draws the view on, and the chests leave it.
    for (const Ref<Node>& chest : chests)
        chest->SetPosition(at({-600, 384}));
    Step(10);
    ASSERT_FALSE(panel->IsAtTop()) << "the top hides what the hint is about";

    hint->SetVisibility(false);
    Step(10);
    EXPECT_FALSE(panel->IsAtTop()) << "the hint waits unseen, about the same fish";
    hint->SetVisibility(true);
    Step(10);
    EXPECT_FALSE(panel->IsAtTop()) << "and shows again";

    Await(hint->ShowSoftGuidanceFromWorldAsync(low, "All grown up", {}));
    Step(10);
    EXPECT_TRUE(panel->IsAtTop()) << "the hint is about another fish, which the top leaves in sight";
}

// At the top of a 4:3 screen she stands between the columns that the HUD hangs below its row at either side,
// as the offer's icon with its timer below it at the left and the news below the settings at the right,
// taller where her words take more lines there, and hides none of them; where the columns leave her too
// little room for her words, she does not go to the top at all.
TEST_F(TutorialDialogPanelPlaceTest, AtTheTopSheStandsBetweenTheHudsColumnsAndHidesNoneOfThem) {
    struct Case {
        std::string_view name;
        /// How far the offer's column reaches in from the left edge, in the units of the design.
        int offerWidth;
        bool atTop;
    };
    // Her words in a box of their own beside her portrait, between her name and what she asks, as the game
    // lays them out.
    std::string guide(GUIDE_PANEL_SCENE);
    const std::string_view box = R"(<Node name="Dialog" from="BodyText" anchor="fill"/>)";
    guide.replace(guide.find(box), box.size(),
                  R"(<Node name="Dialog" from="BodyText" anchor="fill" margin="214 62 30 56">
                                                   <Label wrap="true" verticalAlign="top" minSize="26"/></Node>)");
    for (const Case& c : std::vector<Case>{{"room between the columns", 370, true},
                                           {"too little room between them", 720, false}}) {
        Screen::Set({1024, 768});
        ShowWithRow(7,
                    fmt::format(R"(<Node name="Card" size="200" anchor="bottom" pos="0 60">
                                        <Image sprite="Kit/ButtonPlain"/><GuidanceTargetInUI id="Card"/></Node>
                                      <Node name="Counters" size="800 90" anchor="top" pos="-100 -20">
                                        <Image sprite="Kit/ButtonPlain"/><Button/></Node>
                                      <Node name="Settings" size="112" anchor="top-right" pos="-64 -76">
                                        <Image sprite="Kit/ButtonPlain"/><Button/></Node>
                                      <Node name="News" size="122" anchor="top-right" pos="-64 -250">
                                        <Image sprite="Kit/ButtonPlain"/><Button/></Node>
                                      <Node name="Offer" size="{0} 130" anchor="top-left" pos="12 -150">
                                        <Image sprite="Kit/ButtonPlain"/><Button/>
                                        <Node name="Timer" size="{0} 80" anchor="bottom" pos="0 -60">
                                          <Image sprite="Kit/ButtonPlain" blocks="false"/></Node>
                                      </Node>)",
                                c.offerWidth),
                    guide);
        const std::string_view words = "Beyond that gate is more pond to explore. One more level and you'll "
                                       "have the key. Feed your fish and finish your missions to get there.";
        Await(panel->ShowDialog("Tansy", "Gain experience", std::string(words), nullptr, {}));
        Step(3);
        const Ref<Label> label = NodeNamed("DialogPanel")->FindDescendant("Dialog")->Get<Label>();
        const float fittedBelow = label->GetTextLayout().FittedSize();
        const Rect risen = panel->StandingRect();
        ASSERT_GT(risen.min.y, 100 * 768 / 1080.0f) << c.name << ": risen over the row";
        Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets({{.targetID = "Card"}});
        Step(10);
        EXPECT_EQ(panel->IsAtTop(), c.atTop) << c.name;
        const Rect shown = NodeNamed("DialogPanel")->WorldRect();
        const auto areaOf = [](const Rect& rect) {
            return rect.IsEmpty() ? 0 : rect.Width() * rect.Height();
        };
        for (const std::string_view hud : {"Counters", "Settings", "News", "Offer", "Timer"}) {
            const Rect rect = NodeNamed(hud)->WorldRect();
            EXPECT_LT(areaOf(rect.Intersection(shown)), areaOf(rect) / 3) << c.name << ": " << hud;
        }
        if (c.atTop) {
            EXPECT_LT(shown.Width(), 850) << c.name << ": narrower than across the middle";
            EXPECT_GT(shown.Height(), risen.Height() + 10) << c.name << ": taller";
            EXPECT_FALSE(label->GetTextLayout().Overflows()) << c.name;
            EXPECT_GE(label->GetTextLayout().FittedSize(), fittedBelow - 0.01f)
                << c.name << ": her words as large";
        }
        Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets();
        panel->HideDialog(false);
        Await(Stage::UnloadAsync(stage->FindScene("Shown")));
    }
}

// A thing of the pond that the tutorial points at, low on the screen where the panel stands, sends the panel
// to the top; it stays there while that thing lies just above its place at the foot, and goes back to the
// foot once the thing is well clear of it, or nothing is pointed at.
TEST_F(TutorialDialogPanelPlaceTest, AThingOfThePondPointedAtUnderThePanelSendsItToTheTop) {
    Screen::Set({1024, 768});
    ShowWithRow(0);
    Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
    const Ref<Node> egg = Root().CreateNode("Egg");
    egg->SetPosition({0, -6.5f});
    guidance::GuidanceTargetInScene::Create(egg, "Egg");
    const Ref<guidance::GuidanceTargetController> hints =
        Root().Resolve<guidance::GuidanceTargetController>();
    const Rect foot = panel->StandingRect();
    ASSERT_TRUE(foot.Contains(Camera::Main()->WorldToScreenPoint(egg->Position())));

    hints->SetGuidanceTargets({{.targetID = "Egg"}});
    Step(3);
    EXPECT_TRUE(panel->IsAtTop());
    EXPECT_FALSE(panel->StandingRect().Contains(Camera::Main()->WorldToScreenPoint(egg->Position())));

    // Placed so that what is pointed at, a fingertip about the egg, ends so far above the foot's place.
    const auto above = [&](float pixels) {
        const float y = foot.max.y + pixels + FingertipArea::FingertipPixels();
        egg->SetPosition(Camera::Main()->ScreenToWorldPoint({512, y}));
        Step(3);
    };
    above(20);
    EXPECT_TRUE(panel->IsAtTop()) << "it does not go to and fro as the thing comes clear";
    above(foot.Height());
    EXPECT_FALSE(panel->IsAtTop());
    above(-foot.Height() / 2);
    ASSERT_TRUE(panel->IsAtTop());
    hints->SetGuidanceTargets();
    Step(3);
    EXPECT_FALSE(panel->IsAtTop());
}

// Where the foot and the top would each hide something that the player is asked for, the panel stands where
// it hides only a thing of the pond, which the camera can bring clear of it, and never over a card, which
// stays where it is: a card at the foot dragged onto a thing high in the pond sends it to the top, and a card
// high on the screen dragged onto a thing at the foot keeps it at the foot.
TEST_F(TutorialDialogPanelPlaceTest, WhereBothPlacesHideSomethingItHidesOnlyAThingOfThePond) {
    Screen::Set({1024, 768});
    Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
    const Ref<Node> egg = Root().CreateNode("Egg");
    guidance::GuidanceTargetInScene::Create(egg, "Egg");
    struct Case {
        std::string_view name;
        std::string_view card;
        bool eggHigh;
        bool atTop;
    };
    for (const Case& c :
         std::vector<Case>{{"card at the foot", R"(anchor="bottom" pos="0 60")", true, true},
                           {"card high on the screen", R"(anchor="top" pos="0 -130")", false, false}}) {
        ShowWithRow(0, fmt::format(R"(<Node name="Card" size="80" {}>
                                        <Image sprite="Kit/ButtonPlain"/><GuidanceTargetInUI id="Card"/></Node>)",
                                   c.card));
        const Rect foot = panel->StandingRect();
        const Rect card = NodeNamed("Card")->WorldRect();
        // Under the panel's place at the top, mirrored from its place at the foot, or under its place at the
        // foot.
        const float y = c.eggHigh ? 768 - foot.Centre().y : foot.Centre().y;
        egg->SetPosition(Camera::Main()->ScreenToWorldPoint({512, y}));
        ASSERT_EQ(foot.Overlaps(card), c.eggHigh) << c.name;
        Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets(
            {{.targetID = "Card", .type = guidance::GuidanceType::DragTo, .toID = "Egg"}});
        // The card's place is known once its screen has settled, a few frames on.
        Step(10);
        EXPECT_EQ(panel->IsAtTop(), c.atTop) << c.name;
        EXPECT_FALSE(panel->StandingRect().Overlaps(card)) << c.name;
        Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets();
        panel->HideDialog(false);
        Await(Stage::UnloadAsync(stage->FindScene("Shown")));
    }
}

// The panel's frame, with its shadow, reaches past its own rectangle, and takes a press there as the rest of
// it does: a thing pointed at just above the panel's rectangle, but under its frame, sends it to the top too.
TEST_F(TutorialDialogPanelPlaceTest, AThingUnderTheFramesEdgeCountsAsUnderThePanel) {
    Screen::Set({1024, 768});
    ShowWithRow(0);
    Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
    const Rect foot = panel->StandingRect();
    const Rect frame = NodeNamed("DialogPanel")->FindDescendant("Frame")->WorldRect();
    ASSERT_GT(frame.max.y, foot.max.y + 4) << "the frame reaches above the panel's rectangle";
    const Ref<Node> egg = Root().CreateNode("Egg");
    guidance::GuidanceTargetInScene::Create(egg, "Egg");
    // A fingertip about the egg ends between the panel's top and its frame's.
    const float y = (foot.max.y + frame.max.y) / 2 + FingertipArea::FingertipPixels();
    egg->SetPosition(Camera::Main()->ScreenToWorldPoint({512, y}));
    Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets({{.targetID = "Egg"}});
    Step(3);
    EXPECT_TRUE(panel->IsAtTop());
}

// A thing of the pond that raises its arrow to ask for a tap, as a chest does, keeps the panel off it and off
// its arrow, though no pointer is on it.
TEST_F(TutorialDialogPanelPlaceTest, ARaisedArrowUnderThePanelSendsItToTheTop) {
    Screen::Set({1024, 768});
    ShowWithRow(0);
    Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
    const Rect foot = panel->StandingRect();
    const Ref<Node> chest = Root().CreateNode("Chest");
    // Its foot below the panel's place and its arrow above it, the chest itself hidden by nothing.
    chest->SetPosition(Camera::Main()->ScreenToWorldPoint({100, foot.min.y - 30}));
    const Ref<Node> arrow = Root().CreateNode("Arrow");
    arrow->SetParent(chest);
    arrow->SetLocalPosition({0, 5});
    arrow->Add<RaisedArrow>();
    Step(3);
    EXPECT_TRUE(panel->IsAtTop());
    arrow->SetActive(false);
    Step(3);
    EXPECT_FALSE(panel->IsAtTop());
}

// A screen that keeps a place for her to the right of the first column of its panel, as the book does, has
// her stand there at the foot, reaching to the right edge, clear of the card in that column that the tutorial
// points at, though the card lies low. A screen in front that keeps a place at the left, as a species' page
// over the book, takes her there, and once it has gone she goes back to the book's.
TEST_F(TutorialDialogPanelPlaceTest, SheStandsInThePlaceThatTheScreenInFrontKeepsForHer) {
    Screen::Set({1024, 768});
    ShowWithRow(0);
    const auto load = [&](const std::string& name, int order, std::string_view spot) {
        AddContent("scenes/" + name + ".xml", fmt::format(R"(<Node name="{0}" from="Screen" order="{1}">
                                    <Node name="{0}Panel" from="Panel" size="1400 940" anchor="center">
                                      <GuideSpot place="#{0}Spot"/>
                                      <Node name="{0}Spot" {2}/>
                                      <Node name="{0}Card" size="200 260" anchor="bottom-left" pos="60 40">
                                        <Image sprite="Kit/ButtonPlain"/><GuidanceTargetInUI id="Card"/>
                                      </Node>
                                    </Node>
                                  </Node>)",
                                                          name, order, spot));
        stage->Load(name);
        Step(3);
    };
    Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets({{.targetID = "Card"}});
    load("Book", 22, R"(anchor="bottom-right" size="1020 190")");
    const Rect place = NodeNamed("BookSpot")->WorldRect();
    const Rect card = NodeNamed("BookCard")->WorldRect();
    Rect standing = panel->StandingRect();
    EXPECT_FALSE(panel->IsAtTop());
    EXPECT_GE(standing.min.x, place.min.x - 1);
    EXPECT_GT(standing.max.x, 1024 - 40) << "out to the right edge";
    EXPECT_FALSE(standing.Overlaps(card));
    EXPECT_LT(standing.min.y, card.max.y) << "beside the card, not above it";

    load("Page", 24, R"(anchor="bottom-left" size="710 190")");
    standing = panel->StandingRect();
    EXPECT_LT(standing.min.x, NodeNamed("PageSpot")->WorldRect().min.x + 40) << "at the left, in front";
    EXPECT_LT(standing.max.x, 1024 - 100);

    Await(stage->UnloadAsync(stage->FindScene("Page")));
    Step(3);
    EXPECT_GE(panel->StandingRect().min.x, place.min.x - 1) << "back in the book's place";
}

// Where the screen that keeps a place for her cannot rise far enough for her, as the book on a 4:3 screen,
// the pages beside her place end above her top, so that the rows she would hide scroll on below that edge;
// once she has gone, they reach down to where they were.
TEST_F(TutorialDialogPanelPlaceTest, PagesThatCannotRiseForHerEndAboveHer) {
    Screen::Set({1024, 768});
    ShowWithRow(0);
    AddContent("scenes/Book.xml", R"(<Node name="Book" from="Screen" order="22">
                                       <Node name="BookPanel" from="Panel" size="1400 1040" anchor="center">
                                         <GuideSpot place="#BookSpot" drawsIn="#Pages"/>
                                         <Node name="BookSpot" anchor="bottom-right" size="1020 190"/>
                                         <Node name="Pages" anchor="fill" margin="30 30 30 150"/>
                                       </Node>
                                     </Node>)");
    panel->HideDialog(false);
    stage->Load("Book");
    Step(3);
    const Rect own = NodeNamed("Pages")->WorldRect();
    const float topGap = NodeNamed("BookPanel")->WorldRect().max.y - own.max.y;
    Await(panel->ShowDialog("Tansy", "Tap the card", "Welcome", nullptr, {}));
    Step(3);
    const Rect standing = panel->StandingRect();
    ASSERT_LT(own.min.y, standing.max.y) << "the pages reach down beside her";
    const Rect drawn = NodeNamed("Pages")->WorldRect();
    EXPECT_GE(drawn.min.y, standing.max.y);
    EXPECT_NEAR(NodeNamed("BookPanel")->WorldRect().max.y - drawn.max.y, topGap, 0.5f) << "their top stays";
    panel->HideDialog(false);
    Step(3);
    EXPECT_NEAR(NodeNamed("Pages")->WorldRect().min.y, own.min.y, 0.5f);
}

// A banner that makes way for the guide does so in the very frame in which she goes to the top, though it
// comes before her panel in the frame: it never shows over her, not even for a frame, and says that it
// found a clear place.
TEST_F(TutorialDialogPanelPlaceTest, ABannerMakesWayForTheGuideInTheFrameInWhichSheMoves) {
    const Ref<Node> banner = ShowBannerAndAnEggLow();
    const Rect own = banner->WorldRect();
    ASSERT_FALSE(panel->IsAtTop());
    Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets({{.targetID = "Egg"}});
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        const Rect both = banner->WorldRect().Intersection(NodeNamed("DialogPanel")->WorldRect());
        EXPECT_TRUE(both.IsEmpty() || both.Height() < 1) << "frame " << frame;
    }
    ASSERT_TRUE(panel->IsAtTop());
    EXPECT_LT(banner->WorldRect().max.y, own.max.y) << "it stood in her way at the top";
    EXPECT_NEAR(banner->WorldRect().max.y, NodeNamed("DialogPanel")->WorldRect().min.y, 1) << "below her";
    EXPECT_TRUE(banner->Get<MakesWayForGuide>()->IsClear());
}

// A banner of news that has gone down below her panel at the top stands across the pond: there it says that
// it has no clear place over a thing that a press reaches, as a chest, and so waits, unseen from the first
// frame in which it lies there; at its own place below the HUD the same chest beneath it is no reason to
// wait, and it shows again.
TEST_F(TutorialDialogPanelPlaceTest, ABannerBelowHerAtTheTopWaitsUnseenRatherThanLieOverAThingToPress) {
    const Ref<Node> banner = ShowBannerAndAnEggLow();
    const Rect own = banner->WorldRect();
    const Ref<guidance::GuidanceTargetController> hints =
        Root().Resolve<guidance::GuidanceTargetController>();
    hints->SetGuidanceTargets({{.targetID = "Egg"}});
    Step(10);
    ASSERT_TRUE(panel->IsAtTop());
    ASSERT_LT(banner->WorldRect().max.y, own.max.y) << "gone down below her";
    ASSERT_TRUE(banner->Get<MakesWayForGuide>()->IsClear());
    const Ref<Node> chest = Root().CreateNode("Chest");
    chest->Add<Chest>();
    chest->Add<BoxCollider>()->SetSize({1, 1});
    ASSERT_TRUE(Seen(*banner));
    chest->SetPosition(Camera::Main()->ScreenToWorldPoint(banner->WorldRect().Centre()));
    Step();
    EXPECT_FALSE(Seen(*banner)) << "unseen in the first frame over the chest";
    Step(2);
    EXPECT_FALSE(banner->Get<MakesWayForGuide>()->IsClear()) << "below her, over the chest";
    EXPECT_FALSE(Seen(*banner));

    hints->SetGuidanceTargets();
    panel->HideDialog(false);
    chest->SetPosition(Camera::Main()->ScreenToWorldPoint(own.Centre()));
    Step(3);
    EXPECT_NEAR(banner->WorldRect().min.y, own.min.y, 0.5f) << "back at its own place";
    EXPECT_TRUE(banner->Get<MakesWayForGuide>()->IsClear()) << "at its own place, over the chest";
    Step(20);
    EXPECT_TRUE(Seen(*banner)) << "in sight again";
}

// A banner that tells its news over the pond moves aside along its row from a chest that raises its arrow
// beneath it, and comes back once the arrow has gone; the tutorial's pointer on the banner itself moves it
// not.
TEST_F(TutorialDialogPanelPlaceTest, ABannerMovesAsideFromARaisedArrowButNotFromAPointerOnItself) {
    Screen::Set({1024, 768});
    ShowWithRow(0, R"(<Node name="Banner" size="640 150" anchor="top" pos="0 -130">
                        <MakesWayForGuide/>
                        <Node name="Inside" size="100"><Image sprite="Kit/ButtonPlain"/>
                          <GuidanceTargetInUI id="Inside"/></Node>
                      </Node>)");
    Root().CreateNode("Eye")->Add<Camera>()->SetOrthographicSize(8);
    panel->HideDialog(false);
    Step(3);
    const Rect own = NodeNamed("Banner")->WorldRect();
    const Ref<Node> chest = Root().CreateNode("Chest");
    chest->SetPosition(Camera::Main()->ScreenToWorldPoint({own.Centre().x + 40, own.min.y - 60}));
    const Ref<Node> arrow = Root().CreateNode("Arrow");
    arrow->SetParent(chest);
    arrow->SetLocalPosition({0, 2});
    arrow->Add<SpriteRenderer>()->SetSprite(Sprites::Find("Kit/Disc"));
    arrow->Add<RaisedArrow>();
    Step(3);
    const Rect aside = NodeNamed("Banner")->WorldRect();
    ASSERT_EQ(RaisedArrow::DrawnAreas().size(), 1u);
    const Rect pointed = Camera::Main()->WorldToScreen().Bounds(RaisedArrow::DrawnAreas().front());
    ASSERT_TRUE(own.Overlaps(pointed)) << "the arrow stands under the banner's own place";
    EXPECT_FALSE(aside.Overlaps(pointed));
    EXPECT_NEAR(aside.min.y, own.min.y, 0.5f) << "along its row";
    EXPECT_GE(aside.min.x, 0);
    EXPECT_LE(aside.max.x, 1024);

    arrow->SetActive(false);
    Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets({{.targetID = "Inside"}});
    // Once the hand shows on it, in every frame.
    Step(30);
    ASSERT_FALSE(Root().Resolve<guidance::GuidanceTargetController>()->ShownScreenAreas().empty());
    for (int frame = 0; frame < 10; ++frame) {
        Step();
        EXPECT_NEAR(NodeNamed("Banner")->WorldRect().min.x, own.min.x, 0.5f);
    }
}

// A panel that asks for a press, taller than the room that the guide risen at the foot of a 4:3 screen
// leaves below the HUD's row along the top, shows smaller there, with its frame clear of her and below that
// row; a banner of news that lies over it says that it has no clear place, and so waits. Once she has gone,
// the panel is whole again.
TEST_F(TutorialDialogPanelPlaceTest, APanelThatAsksShrinksBetweenHerAndTheTopRowAndNewsWaitsForIt) {
    Screen::Set({1024, 768});
    ShowWithRow(7, R"(<Node name="Counter" size="600 80" anchor="top" pos="0 -20">
                        <Image sprite="Kit/ButtonPlain"/><Button/></Node>
                      <Node name="Spot" size="560 560" anchor="center">
                        <MakesWayForGuide asksForPress="true"/>
                        <Node name="SpotFrame" anchor="fill" margin="-20"><Image sprite="Kit/ButtonPlain"/></Node>
                      </Node>
                      <Node name="Banner" size="640 150" anchor="top" pos="0 -130">
                        <MakesWayForGuide/>
                        <Node name="Card" anchor="fill"><Image sprite="Kit/ButtonPlain"/></Node>
                      </Node>)");
    Step(3);
    const Rect guide = panel->StandingRect();
    const Rect counter = NodeNamed("Counter")->WorldRect();
    const Ref<Node> spot = NodeNamed("Spot");
    const Rect frame = NodeNamed("SpotFrame")->WorldRect();
    const float share = spot->LocalScale().y;
    ASSERT_FALSE(panel->IsAtTop());
    ASSERT_GT(frame.Height() / share, counter.min.y - guide.max.y)
        << "too tall for the room at its full size";
    EXPECT_LT(share, 1);
    EXPECT_GE(share, 0.8f - 0.001f);
    EXPECT_GE(frame.min.y, guide.max.y - 1) << "its frame clear of her";
    EXPECT_LE(frame.max.y, counter.min.y + 1) << "below the row along the top";
    EXPECT_FALSE(NodeNamed("Banner")->Get<MakesWayForGuide>()->IsClear());
    EXPECT_TRUE(spot->Get<MakesWayForGuide>()->IsClear());

    panel->HideDialog(false);
    Step(3);
    EXPECT_FLOAT_EQ(spot->LocalScale().y, 1);
    EXPECT_NEAR(spot->WorldRect().Centre().y, 384, 1) << "back in its own place";
}

} // namespace
