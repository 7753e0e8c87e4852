/*
 * Tests the layout engine by building small scenes from XML, changing a window size or a node, and
 * reading back the positions and sizes that result. Show leaves its scene already laid out, while
 * a later change counts only once Step, RunFor or RebuildLayout has run, so the order of change,
 * step and expectation matters in each test. Besides sizes and places, the tests cover how little
 * work a change causes, and the two checks, CheckLayout and CheckTextOverlaps, that throw
 * std::logic_error when a scene is wrong.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Screen.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Label.h"
#include "engine/ui/LineLayout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextOverlaps.h"
#include "support/UiTest.h"

using namespace engine;

namespace {

using LayoutTest = UiTest;

/// Counts the passes that reach its node, and makes the node as wide as `width` says, which nothing marks.
class Probe final : public Component, public ILayoutStep {
public:
    // Runs inside the layout pass, so a new width reaches the node only when a pass does. The
    // height is read back and kept, as only the width is forced.
    void AfterChildren() override {
        ++passes;
        if (width)
            GetNode().SetSize({*width, GetNode().Size().y});
    }

    int passes = 0;
    // While empty, the probe counts and leaves the size alone, so it can watch a node without
    // disturbing its layout.
    std::optional<float> width;
};

TEST_F(LayoutTest, CornersAreScreenPixelsAndAPopupFitsEveryWindow) {
    Show(R"(<Node name="Corner" anchor="top-right" size="100"/><Node from="Popup" size="1700 900"/>)");
    // The list runs from wide to upright on purpose: at 720 x 1280 the window is far narrower in
    // proportion than the 1700 x 900 popup, so the popup fits only if it gives way.
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{3440, 1440}, Vec2{720, 1280}}) {
        Screen::Set(size);
        Step();
        EXPECT_LT(glm::distance(NodeNamed("Corner")->Position(), size), 0.01f);
        for (const char* name : {"Popup", "Close", "Banner"}) {
            const Rect rect = NodeNamed(name)->WorldRect();
            // Cutting a rect by the screen leaves it unchanged only if it lies wholly inside, so
            // one comparison covers all four edges.
            EXPECT_EQ(rect.Intersection(Screen::Bounds()), rect) << name << " at width " << size.x;
        }
    }
}

TEST_F(LayoutTest, APopupThatMayNarrowGivesUpWidthBeforeItScales) {
    // A screen shows at least 1440 x 1080, so a window of 4:3 leaves 1368 between the popup's margins.
    Show(R"(<Node name="Popup" from="Popup" size="1700 900"><ShrinkToFit narrowest="1400"/>
              <Node name="Row" anchor="fill"/>
            </Node>)");
    // At 1600 x 1200 the popup has 1368 to fit in but may not go below 1400, so it stops at 1400
    // and scales for the rest, by about 1368 / 1400 = 0.98. The wide windows have room for the
    // full 1700. The first window comes again at the end to show that the width is regained after
    // a narrow one, not lost.
    const struct {
        Vec2 window;
        float width;
        bool scaled;
    } cases[] = {{{1280, 720}, 1700, false},
                 {{1600, 1200}, 1400, true},
                 {{3440, 1440}, 1700, false},
                 {{1280, 720}, 1700, false}};
    for (const auto& [window, width, scaled] : cases) {
        Screen::Set(window);
        Step();
        const Ref<Node> popup = NodeNamed("Popup");
        EXPECT_FLOAT_EQ(popup->Size().x, width) << "at width " << window.x;
        EXPECT_EQ(popup->LocalScale().x < 1, scaled) << "at width " << window.x;
        // The popup's frame takes 104 from its content's width, so the row goes from 1596 to 1296
        // as the popup narrows from 1700 to 1400.
        EXPECT_FLOAT_EQ(NodeNamed("Row")->Size().x, width - 104)
            << "its content follows, at width " << window.x;
        const Rect rect = popup->WorldRect();
        EXPECT_EQ(rect.Intersection(Screen::Bounds()), rect) << "at width " << window.x;
    }
}

TEST_F(LayoutTest, OnlyTheTopPopupShowsItsClose) {
    // A menu, and the settings opened from it over their own dimmer: a person sees one close, on top.
    AddContent("scenes/Menu.xml", R"(<Node from="Dialog" order="30"/>)");
    AddContent("scenes/Settings.xml", R"(<Node from="Dialog" order="32"/>)");
    const Ref<Node> menuClose = stage->Load("Menu")->FindNode("Close");
    const Ref<Scene> settings = stage->Load("Settings");
    const Ref<Node> settingsClose = settings->FindNode("Close");
    // Reads the strongest alpha the close is really drawn with, from a display list made afresh at
    // each call. A close that is not drawn at all gives 0, the same as one faded out.
    const auto shown = [](const Ref<Node>& close) {
        float alpha = 0;
        const DisplayList drawn = DisplayList::OfStage();
        for (const DisplayItem& item : drawn.Items())
            if (item.node == &*close && item.graphic)
                alpha = std::max(alpha, item.state.tint.a);
        return alpha;
    };
    RunFor(0.5);
    EXPECT_FLOAT_EQ(shown(settingsClose), 1);
    EXPECT_FLOAT_EQ(shown(menuClose), 0) << "the menu's close steps back under the settings";
    settings->Destroy();
    RunFor(0.5);
    EXPECT_FLOAT_EQ(shown(menuClose), 1) << "and comes back once they close";
}

TEST_F(LayoutTest, AScrollPositionSetAsANarrowingPanelOpensHolds) {
    Screen::Set({1024, 768});
    Show(R"(<Node name="Popup" from="Popup" size="1700 900" active="false"><ShrinkToFit narrowest="1300"/>
              <Node name="Row" from="ScrollRow" anchor="fill">
                <Node size="300"/><Node size="300"/><Node size="300"/><Node size="300"/><Node size="300"/>
                <Node size="300"/><Node size="300"/><Node name="Last" size="300"/>
              </Node>
            </Node>)");
    // The panel opens, and the end of its row is asked for before a frame has laid the panel out.
    NodeNamed("Popup")->SetActive(true);
    // The end of the row depends on the width of the view. Going from 1700 to 1368 moves it 332
    // further along, more than a whole 300 card, so an offset worked out at the old width and then
    // kept would leave the last card out of sight.
    Get<ScrollView>("Row")->SetNormalisedPosition({1, 0});
    Step();
    EXPECT_FLOAT_EQ(NodeNamed("Popup")->Size().x, 1368);
    EXPECT_NEAR(Get<ScrollView>("Row")->NormalisedPosition().x, 1, 0.01);
    const Rect last = NodeNamed("Last")->WorldRect();
    EXPECT_EQ(last.Intersection(NodeNamed("Window")->WorldRect()), last) << "the last card shows whole";
}

TEST_F(LayoutTest, ARowSkipsHiddenChildrenAndSharesWhatIsLeft) {
    Show(R"(<Node anchor="bottom-left" size="500 100">
              <RowLayout spacing="10" padding="20 5" stretch="true"/>
              <Node name="A" size="100"/><Node size="100" active="false"/>
              <Node size="100"><LayoutItem ignore="true"/></Node>
              <Node name="B"><LayoutItem grow="1"/></Node>
            </Node>)");
    // A starts after the left padding of 20, and stretch gives it the height between the paddings,
    // 5 to 95, though its own size says 100.
    EXPECT_EQ(NodeNamed("A")->WorldRect(), (Rect{{20, 5}, {120, 95}}));
    // The hidden and the ignored child take neither width nor spacing, so B starts at 120 + 10 =
    // 130. It grows over what is left, 500 - 40 - 100 - 10 = 350, and ends at 480.
    EXPECT_EQ(NodeNamed("B")->WorldRect(), (Rect{{130, 5}, {480, 95}}));

    NodeNamed("A")->SetPosition({0, 0});
    Step();
    EXPECT_EQ(NodeNamed("A")->Position(), Vec2(0, 0)) << "an animated child is left alone";
}

TEST_F(LayoutTest, NestedLayoutsFitTheirContentInOneRebuild) {
    Show(R"(<Node name="Column" size="220 0">
              <ColumnLayout stretch="true" fit="height"/>
              <Node name="Grid"><GridLayout cell="100" spacing="10" fit="height"/><Node/><Node/></Node>
              <Node name="Text" from="BodyText" fit="height" text="Words that need more than one line"/>
            </Node>)");
    const float text = NodeNamed("Text")->Size().y;
    EXPECT_GT(text, 80);

    // Two cells of 100 with 10 between them fill 210 of the 220, so the third starts a new row and
    // the grid grows from 100 to 210. The column must take up that new height in the same call, as
    // no Step follows.
    NodeNamed("Grid")->CreateChild("Third");
    RebuildLayout(*NodeNamed("Column"));
    EXPECT_EQ(NodeNamed("Column")->Size(), Vec2(220, 210 + text));
}

TEST_F(LayoutTest, AScreenIsLaidOutAgainOnlyWhereSomethingChanged) {
    Show(R"(<Node name="Row" anchor="bottom-left" size="900 100">
              <RowLayout spacing="10"/>
              <Node name="A" size="0 100">
                <RowLayout fit="width"/>
                <Node name="Word" from="BodyText" fit="width" size="0 60" text="One"/>
                <Node name="Box" size="40"/>
                <Node name="Hidden" size="50" active="false"/>
              </Node>
              <Node name="B" size="100"/>
            </Node>)");
    const Ref<Probe> a = NodeNamed("A")->Add<Probe>();
    const Ref<Probe> b = NodeNamed("B")->Add<Probe>();
    // The scene and the added probes get two steps to settle, so that the count below starts from
    // rest.
    Step();
    Step();
    a->passes = b->passes = 0;
    Step();
    EXPECT_EQ(a->passes + b->passes, 0) << "nothing changed";

    // The changes build on each other and must keep this order: the node made by one is destroyed
    // by a later one, and the box is resized and moved before it is left out. Each looks its node
    // up by name when it runs, not when the list is made.
    const std::vector<std::pair<std::string, std::function<void()>>> changes{
        {"a longer text", [&] { Get<Label>("Word")->SetText("One two three four"); }},
        {"a larger font", [&] { Get<Label>("Word")->SetFontSize(60); }},
        {"a child shown", [&] { NodeNamed("Hidden")->SetActive(true); }},
        {"a child added", [&] { NodeNamed("A")->CreateChild("Added")->SetSize({30, 30}); }},
        {"a child resized", [&] { NodeNamed("Box")->SetSize({70, 40}); }},
        {"children reordered", [&] { NodeNamed("Box")->SetAsFirstSibling(); }},
        {"a child destroyed", [&] { NodeNamed("Added")->Destroy(); }},
        {"a child left out", [&] { NodeNamed("Box")->Add<LayoutItem>()->ignore = true; }},
        {"a layout switched off", [&] { NodeNamed("A")->Get<RowLayout>()->SetEnabled(false); }},
    };
    for (const auto& [change, make] : changes) {
        const float before = NodeNamed("B")->Position().x;
        a->passes = b->passes = 0;
        make();
        Step();
        EXPECT_EQ(a->passes, 1) << change;
        // B may be moved along by the row, as the longer text does, yet its own layout must not
        // run again.
        EXPECT_EQ(b->passes, 0) << change << ": nothing changed beside it";
        // This step is not counted, since the probe is reset after it; only the one that follows
        // must be idle.
        Step();
        a->passes = 0;
        Step();
        EXPECT_EQ(a->passes, 0) << change << ": the layout settles";
        EXPECT_NO_THROW(CheckLayout(*NodeNamed("Row"))) << change << " was not all laid out";
        if (change == "a longer text")
            EXPECT_GT(NodeNamed("B")->Position().x, before + 50) << "the row makes room";
    }
}

TEST_F(LayoutTest, TheCheckFindsWhatChangedUnmarked) {
    Show(
        R"(<Node name="Row" size="900 100"><RowLayout/><Node name="A" size="100"/><Node name="B" size="100"/></Node>)");
    const Ref<Probe> probe = NodeNamed("A")->Add<Probe>();
    Step();
    EXPECT_NO_THROW(CheckLayout(*NodeNamed("Row")));
    probe->width = 300;
    Step();
    EXPECT_EQ(NodeNamed("A")->Size().x, 100) << "nothing was marked, so nothing was laid out";
    // The check does the layout over again and throws when the outcome differs from what stood. It
    // is not a mere reading: the new width of 300 stays on the node afterwards.
    EXPECT_THROW(CheckLayout(*NodeNamed("Row")), std::logic_error);
    EXPECT_EQ(NodeNamed("A")->Size().x, 300);
}

TEST_F(LayoutTest, TheCheckRefusesATextThatRunsOverASiblingOnceItStands) {
    // A banner whose name runs under its button, as a long name in another language may.
    Show(R"(<Node name="Banner" size="780 184">
              <Node name="Backing" anchor="fill"><Image sprite="Kit/Well"/></Node>
              <Node name="Name" size="540 64" pos="50 0"><Label text="Espinoso de tres espinas" size="60" minSize="20" wrap="false"/></Node>
              <Node name="Tick" from="RoundButton" size="96" anchor="right" pos="-26 0"/>
            </Node>)");
    Step();
    const Ref<Node> screen = NodeNamed("Banner")->Parent();
    // The check keeps its count from one call to the next, so the 29 looks and the single one
    // after them add up to 30, the first that throws. No Step is needed between them.
    const auto looks = [&](int count) {
        for (int look = 0; look < count; ++look)
            CheckTextOverlaps(*screen);
    };
    EXPECT_NO_THROW(looks(29)) << "an overlap in passing is let be";
    try {
        looks(1);
        // Reached only if nothing was thrown. The try block is used in place of EXPECT_THROW
        // because the message must name both nodes.
        ADD_FAILURE() << "the name under the button was let be";
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), testing::HasSubstr("Banner/Name"));
        EXPECT_THAT(error.what(), testing::HasSubstr("Banner/Tick"));
    }

    // Kept clear of the button, the name lies only on its backing, which is no fault.
    NodeNamed("Name")->SetSize({480, 64});
    NodeNamed("Name")->SetAnchoredPosition({-20, 0});
    Step();
    // Forty looks go well past the 30 that an overlap needs to be reported, so passing here means
    // that none is being counted.
    EXPECT_NO_THROW(looks(40));
}

TEST_F(LayoutTest, AScrolledListsThumbFollowsItsContentHoweverItMoves) {
    Show(R"(<Node from="ScrollList"><Node from="PlainButton" size="0 3000"/></Node>)");
    const Ref<ScrollView> list = Get<ScrollView>("ScrollList");
    const auto thumbTop = [&] { return NodeNamed("Thumb")->WorldRect().max.y; };
    const float top = thumbTop();
    // The content is moved directly, not through the scroll view, so the thumb must follow from
    // where the content stands. Up is positive here: content raised by 1000 shows what lies lower,
    // and the thumb's top edge goes down.
    list->Content()->SetLocalPosition(list->Content()->LocalPosition() + Vec2(0, 1000));
    Step();
    EXPECT_LT(thumbTop(), top - 50);
    EXPECT_NO_THROW(CheckLayout(*NodeNamed("ScrollList")));
}

} // namespace
