#include "guidance/GuidanceWidget.h"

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
                <Node name="Hint" size="180 180"><GuidanceWidget image="#Image"/><Node name="Image"/></Node>)");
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

} // namespace
} // namespace guidance
