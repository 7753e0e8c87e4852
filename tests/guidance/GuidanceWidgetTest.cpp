#include "guidance/GuidanceWidget.h"

#include "engine/input/PointerEvent.h"
#include "engine/input/PointerRouter.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "guidance/GuidanceTarget.h"
#include "support/UiTest.h"

namespace guidance {
namespace {

/// A hint over a button, on screens of two sizes.
class GuidanceWidgetTest : public UiTest {
protected:
    GuidanceWidgetTest() {
        Show(R"(<Node name="Button" size="300 200" pos="-400 0"/>
                <Node name="Hint" size="180 180"><GuidanceWidget image="#Image"/><Node name="Image"/></Node>
                <Node name="Edge" size="100"><GuidanceWidgetOffscreen image="#Edge/Picture"/>
                  <Node name="Picture" pos="0 30"><Node name="Arrow" size="100 120" pivot="0.5 0"/></Node>
                </Node>)");
        widget = Get<GuidanceWidget>("Hint");
        target = GuidanceTargetInUI::Create(NodeNamed("Button"), "Button");
    }

    /// The hint's width on the screen, over the canvas's scale: its width in the units of the design.
    float WidthInDesign(GuidanceSizeMode mode, float widgetScale = 1) {
        widget->FollowTarget({.targetID = "Button", .sizeMode = mode, .widgetScale = widgetScale}, target);
        for (int frame = 0; frame < 8; ++frame) {
            Step();
            widget->Follow();
        }
        const float scale = widget->GetNode().GetInParents<Canvas>()->ScaleFactor();
        return widget->GetNode().WorldRect().Size().x / scale;
    }

    /// Has the arrow at the edge follow the button for a few frames.
    void FollowFromTheEdge(GuidanceWidget& edge) {
        edge.FollowTarget({.targetID = "Button", .sizeMode = GuidanceSizeMode::Static}, target);
        for (int frame = 0; frame < 8; ++frame) {
            Step();
            edge.Follow();
        }
    }

    Ref<GuidanceWidget> widget;
    Ref<GuidanceTargetInUI> target;
};

// A hint is sized in the units of the design, as the screens are, and not in pixels: it is as large against
// the buttons on a small window as on a large one, and on a display of high density as on any other.
TEST_F(GuidanceWidgetTest, AHintOfAFixedSizeKeepsItAgainstTheScreensOnEveryDisplay) {
    for (const Vec2 screen : {Vec2{1920, 1080}, Vec2{960, 540}, Vec2{3840, 2160}}) {
        Screen::Set(screen);
        EXPECT_NEAR(WidthInDesign(GuidanceSizeMode::Static), 100, 0.5) << screen.x;
        EXPECT_NEAR(WidthInDesign(GuidanceSizeMode::Manual, 1.5f), 150, 0.5) << screen.x;
        // The hint that only marks where the food is, and is not to be seen.
        EXPECT_NEAR(WidthInDesign(GuidanceSizeMode::Manual, 0), 0, 0.01) << screen.x;
        EXPECT_NEAR(WidthInDesign(GuidanceSizeMode::Dynamic), 300, 0.5) << screen.x;
    }
}

// A target whose middle lies just beyond the edge of the screen, but enough of which shows to be pressed, is
// in view: the hint stands on the part that shows, and no arrow at the edge lies over it. Only a sliver
// showing, or none, it is out of sight, and the arrow points the way to it.
TEST_F(GuidanceWidgetTest, ATargetHalfBeyondTheEdgeIsPointedAtWhereItShows) {
    Screen::Set({1920, 1080});
    const auto shows = [](float x) {
        const Rect button = Rect::FromCentre({x, 540}, {300, 200});
        return std::pair{GuidanceWidget::LiesOffscreen(button), GuidanceWidget::ShownPoint(button)};
    };
    struct Case {
        float middle;
        bool offscreen;
        float pointedX;
    };
    // Half of it beyond the left edge, then all but a sliver, then all of it; and the same at the right.
    for (const Case& c : {Case{-10, false, 70}, Case{-140, true, -140}, Case{-400, true, -400},
                          Case{1930, false, 1850}, Case{2060, true, 2060}, Case{960, false, 960}}) {
        const auto [offscreen, pointed] = shows(c.middle);
        EXPECT_EQ(offscreen, c.offscreen) << c.middle;
        if (!offscreen)
            EXPECT_NEAR(pointed.x, c.pointedX, 0.5f) << c.middle;
        EXPECT_NEAR(pointed.y, 540, 0.5f) << c.middle;
    }

    // The widget itself stands there.
    NodeNamed("Button")->SetPosition({-10, Screen::Size().y / 2});
    widget->FollowTarget({.targetID = "Button", .sizeMode = GuidanceSizeMode::Static}, target);
    for (int frame = 0; frame < 8; ++frame) {
        Step();
        widget->Follow();
    }
    EXPECT_FALSE(widget->IsOffscreen());
    EXPECT_TRUE(Screen::Bounds().Contains(widget->GetNode().Position()));
}

/// A thing of the pond that takes a tap.
class Tapped final : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventPtr&) override {}
};

const RegisterComponent<Tapped> TAPPED("Tapped");

// The arrow at the edge stood over a pot half in view at the left, pointing past it at a decoration beyond
// the edge: it steps along the edge clear of the pot, still pointing the way, and stays where it went. With
// nothing there it stands on the point of the edge nearest its target.
TEST_F(GuidanceWidgetTest, TheArrowAtTheEdgeStepsAlongItClearOfAThingInView) {
    Screen::Set({1280, 720});
    const Ref<GuidanceWidget> edge = Get<GuidanceWidget>("Edge");
    const Ref<Camera> camera = Root().CreateNode("Camera")->Add<Camera>();
    const Ref<Node> pot = Root().CreateNode("Pot");
    pot->Add<Tapped>();
    const Ref<BoxCollider> shape = pot->Add<BoxCollider>();
    const float unit = camera->WorldToScreenPoint({1, 0}).x - camera->WorldToScreenPoint({}).x;
    shape->SetSize(Vec2(160 / unit));
    NodeNamed("Button")->SetPosition({-600, Screen::Size().y / 2.0f});
    Step();
    // Where the target lies beyond the left edge, level with it.
    const float level = target->GetNode().WorldRect().Centre().y;
    pot->SetPosition(camera->ScreenToWorldPoint({0, level}));
    const auto follow = [&] { FollowFromTheEdge(*edge); };
    const auto potOnScreen = [&] {
        return Rect::FromCentre(camera->WorldToScreenPoint(pot->Position()), Vec2(160));
    };
    pot->SetActive(false);
    follow();
    ASSERT_TRUE(edge->IsOffscreen());
    EXPECT_NEAR(edge->GetNode().Position().y, level, 0.5f) << "nothing in the way";
    pot->SetActive(true);
    follow();
    const Rect arrow = NodeNamed("Arrow")->WorldRect();
    EXPECT_FALSE(arrow.Overlaps(potOnScreen()));
    EXPECT_LE(arrow.min.x, 100) << "still at the left edge";
    EXPECT_TRUE(Screen::Bounds().Contains(arrow.Centre()));
    EXPECT_GT(std::abs(edge->GetNode().Position().y - level), 80);

    pot->SetActive(false);
    Step();
    edge->Follow();
    EXPECT_EQ(NodeNamed("Arrow")->WorldRect(), arrow) << "it keeps the place it found";
}

// Where the HUD fills the edge nearest the target, as the row of counters along the top of a narrow screen
// does, the arrow stands just within the edge, below the row, still pointing the way: it lay over a counter.
TEST_F(GuidanceWidgetTest, WhereTheHudFillsTheEdgeTheArrowStandsJustWithinIt) {
    Screen::Set({1024, 768});
    AddContent("scenes/Row.xml", R"(<Node from="Screen" order="10">
        <Node name="Row" anchor="fill-top" size="0 160"><Solid blocks="false"/><KeepClear margin="0"/></Node>
        </Node>)");
    stage->Load("Row");
    Step();
    const Ref<GuidanceWidget> edge = Get<GuidanceWidget>("Edge");
    const float middle = Screen::Size().x / 2.0f;
    NodeNamed("Button")->SetPosition({middle, Screen::Size().y + 400.0f});
    FollowFromTheEdge(*edge);
    ASSERT_TRUE(edge->IsOffscreen());
    const Rect arrow = NodeNamed("Arrow")->WorldRect();
    const Rect row = NodeNamed("Row")->WorldRect();
    ASSERT_GT(row.Width(), Screen::Size().x * 0.9f);
    EXPECT_FALSE(arrow.Overlaps(row.Expanded(Vec2(-2)))) << "over the row";
    EXPECT_GT(arrow.max.y, row.min.y - 100) << "far from the edge";
    EXPECT_NEAR(arrow.Centre().x, middle, 60) << "not towards the target";
}

// The arrow turns at the edge towards its target: beyond a corner, or far along the edge, it turned across
// the edge, and at a corner most of it lay beyond both. It stands whole within the screen, by the point of
// the edge nearest the target.
TEST_F(GuidanceWidgetTest, TurnedAtACornerOrAlongAnEdgeTheArrowStandsWholeWithinTheScreen) {
    Screen::Set({1280, 720});
    const Ref<GuidanceWidget> edge = Get<GuidanceWidget>("Edge");
    const Vec2 size = Screen::Size();
    const std::vector<std::pair<const char*, Vec2>> cases{
        {"beyond the top left corner", {-400, size.y + 300}},
        {"beyond the bottom right corner", {size.x + 300, -300}},
        {"far up beyond the left edge", {-200, size.y + 2000}},
    };
    for (const auto& [what, at] : cases) {
        SCOPED_TRACE(what);
        NodeNamed("Button")->SetPosition(at);
        FollowFromTheEdge(*edge);
        ASSERT_TRUE(edge->IsOffscreen());
        const Rect arrow = NodeNamed("Arrow")->WorldRect();
        EXPECT_TRUE(Screen::Bounds().Expanded(Vec2(1)).Contains(arrow.min) &&
                    Screen::Bounds().Expanded(Vec2(1)).Contains(arrow.max))
            << "from " << arrow.min.x << "," << arrow.min.y << " to " << arrow.max.x << "," << arrow.max.y;
        const Vec2 nearest = Screen::Bounds().ClosestPoint(target->GetScreenSpaceBounds().Centre());
        EXPECT_LT(glm::distance(arrow.Centre(), nearest), 200) << "far from the way to its target";
    }
}

} // namespace
} // namespace guidance
