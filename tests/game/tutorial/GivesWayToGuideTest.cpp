#include "game/tutorial/GivesWayToGuide.h"

#include "engine/render/Screen.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "guidance/GuidanceTarget.h"
#include "guidance/GuidanceTargetController.h"
#include "guidance/GuidanceTargetRegistry.h"
#include "guidance/GuidanceTargetView.h"
#include "support/GuidePanelScene.h"
#include "support/UiTest.h"

using namespace game;

namespace {

/// A screen's pages with a long list in them, and the guide's panel over them, which a card at the foot
/// that the tutorial points at sends to the top.
class GivesWayToGuideTest : public UiTest {
protected:
    GivesWayToGuideTest() {
        Root().BindInstance(limiter);
        Root().Bind<guidance::GuidanceTargetRegistry>();
        Root().Bind<guidance::GuidanceTargetController>(
            Template<guidance::GuidanceTargetView>{"GuidanceView"});
        Screen::Set({1024, 768});
        std::string rows;
        for (int index = 0; index < 12; ++index)
            rows += fmt::format(R"(<Node name="Row{}" size="0 150"><Image sprite="Kit/ButtonPlain"/></Node>)",
                                index);
        Show(R"(<Node name="Pages" anchor="fill" margin="30 30 30 60">
                  <GivesWayToGuide lists="#List"/>
                  <Node name="List" from="ScrollList" anchor="fill"><In path="Content">)" +
             rows + R"(</In></Node>
                </Node>
                <Node name="Card" size="120" anchor="bottom" pos="0 40">
                  <Image sprite="Kit/ButtonPlain"/><GuidanceTargetInUI id="Card"/></Node>)" +
             std::string(GUIDE_PANEL_SCENE));
        panel = Get<TutorialDialogPanel>("DialogPanel");
        Await(panel->Startup({}));
        Step(3);
    }

    std::shared_ptr<PopupLimiter> limiter = std::make_shared<PopupLimiter>();
    Ref<TutorialDialogPanel> panel;
};

// While she speaks from the top, the pages' top comes down to below her panel, and the list's rows stay where
// they were on the screen: what she points at stays under her pointer, and the rows that she would hide go
// out of the list's sight above her. Once she has gone, the pages reach up again and the rows go back.
TEST_F(GivesWayToGuideTest, ThePagesDrawInBelowHerAndKeepTheirRowsWhereTheyWere) {
    const Rect pages = NodeNamed("Pages")->WorldRect();
    const Rect lower = NodeNamed("Row3")->WorldRect();
    const Rect first = NodeNamed("Row0")->WorldRect();
    Await(panel->ShowDialog("Tansy", "Tap the card", "Welcome", nullptr, {}));
    Root().Resolve<guidance::GuidanceTargetController>()->SetGuidanceTargets({{.targetID = "Card"}});
    Step(10);
    ASSERT_TRUE(panel->IsAtTop());
    const Rect guide = panel->StandingRect();
    ASSERT_TRUE(guide.Overlaps(pages)) << "she stands over the pages";
    const Rect drawnIn = NodeNamed("Pages")->WorldRect();
    EXPECT_LE(drawnIn.max.y, guide.min.y);
    EXPECT_GT(drawnIn.max.y, guide.min.y - 20) << "just below her";
    EXPECT_NEAR(drawnIn.min.y, pages.min.y, 0.5f) << "its foot stays";
    EXPECT_NEAR(NodeNamed("Row3")->WorldRect().min.y, lower.min.y, 0.5f);
    const Rect window = NodeNamed("List")->FindDescendant("Window")->WorldRect();
    EXPECT_FALSE(NodeNamed("Row0")->WorldRect().Overlaps(window))
        << "the first row, under her, is out of sight";
    EXPECT_FALSE(guide.Overlaps(window));

    panel->HideDialog(false);
    Step(3);
    EXPECT_NEAR(NodeNamed("Pages")->WorldRect().max.y, pages.max.y, 0.5f);
    EXPECT_NEAR(NodeNamed("Row0")->WorldRect().max.y, first.max.y, 0.5f);
}

} // namespace
