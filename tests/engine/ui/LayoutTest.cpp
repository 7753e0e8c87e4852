#include "engine/ui/Layout.h"

#include "engine/render/Screen.h"
#include "support/UiTest.h"

using namespace engine;

namespace {

using LayoutTest = UiTest;

TEST_F(LayoutTest, CornersAreScreenPixelsAndAPopupFitsEveryWindow) {
    Show(R"(<Node name="Corner" anchor="top-right" size="100"/><Node from="Popup" size="1700 900"/>)");
    for (const Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{3440, 1440}, Vec2{720, 1280}}) {
        Screen::Set(size);
        Step();
        EXPECT_LT(glm::distance(NodeNamed("Corner")->Position(), size), 0.01f);
        for (const char* name : {"Popup", "Close", "Banner"}) {
            const Rect rect = NodeNamed(name)->WorldRect();
            EXPECT_EQ(rect.Intersection(Screen::Bounds()), rect) << name << " at width " << size.x;
        }
    }
}

TEST_F(LayoutTest, ARowSkipsHiddenChildrenAndSharesWhatIsLeft) {
    Show(R"(<Node anchor="bottom-left" size="500 100">
              <RowLayout spacing="10" padding="20 5" stretch="true"/>
              <Node name="A" size="100"/><Node size="100" active="false"/>
              <Node size="100"><LayoutItem ignore="true"/></Node>
              <Node name="B"><LayoutItem grow="1"/></Node>
            </Node>)");
    EXPECT_EQ(NodeNamed("A")->WorldRect(), (Rect{{20, 5}, {120, 95}}));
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

    NodeNamed("Grid")->CreateChild("Third");
    RebuildLayout(*NodeNamed("Column"));
    EXPECT_EQ(NodeNamed("Column")->Size(), Vec2(220, 210 + text));
}

} // namespace
