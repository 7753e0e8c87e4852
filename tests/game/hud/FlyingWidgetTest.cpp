/*
 * Follows reward widgets through a flight: they rise, hold, bend towards a target and are hidden
 * again. The fixture loads the hub's view and listens for FlyingWidgetReleased, so a test can look
 * at both the widgets in the tree and the items announced. Flights run as tasks while the test
 * steps time, and positions are read between the steps. A widget stays in the tree after its
 * flight, so whether it has been given back is read from its node's activity.
 */
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/HudTest.h"

namespace game {
namespace {

struct Landings final : Object {
    void OnReleased(const ItemInfo& item) { items.push_back(item); }
    std::vector<ItemInfo> items;
};

class FlyingWidgetTest : public HudTest {
protected:
    FlyingWidgetTest() {
        Root().Bind<HudFlyingWidgetViewController>();
        StartWorld();
        hub = Get<HudFlyingWidgetViewController>();
        Await(hub->LoadView({}));
        MessagePost::Listen(MessageIDs::FlyingWidgetReleased, landings.get(), &Landings::OnReleased);
    }

    // Inactive widgets are included, or those given back would be missed and the checks that they
    // are hidden would pass on an empty list.
    std::vector<Ref<FlyingWidget>> Widgets() const {
        return hub->View()->GetNode().GetAllInChildren<FlyingWidget>(Inactive::Include);
    }

    Ref<HudFlyingWidgetViewController> hub;
    std::shared_ptr<Landings> landings = std::make_shared<Landings>();
};

TEST_F(FlyingWidgetTest, AFlightThatEndsEarlyStillGivesItsWidgetBackAndTellsTheCounter) {
    // No counter is loaded, so the soft currency has nowhere to go.
    const Task<> lost = hub->AnimateFlyingWidgetAsync(ItemInfo::SoftCurrency(50), {100, 200});
    RunUntil([&] { return lost.IsDone(); }, 5);
    // The inner catch checks the message and throws again, so that EXPECT_THROW still sees the
    // exception.
    EXPECT_THROW(
        {
            try {
                lost.Result();
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "Target position not set for flying widget");
                throw;
            }
        },
        std::runtime_error);
    ASSERT_EQ(landings->items.size(), 1u);
    EXPECT_EQ(landings->items[0].Amount(), 50);

    CancellationSource cancel;
    const Task<> cut = hub->AnimateFlyingWidgetAsync({}, "3", {100, 200}, {600, 900}, cancel.Token());
    RunFor(0.5);
    cancel.Cancel();
    RunUntil([&] { return cut.IsDone(); }, 5);
    EXPECT_THROW(cut.Result(), Cancelled);
    for (const Ref<FlyingWidget>& widget : Widgets()) {
        EXPECT_FALSE(widget->GetNode().IsActive());
        EXPECT_FALSE(widget->QuantityLabel()->GetNode().IsActive());
    }
    // The one landing is that of the first flight; the cut one adds none.
    EXPECT_EQ(landings->items.size(), 1u);
}

TEST_F(FlyingWidgetTest, AWidgetRisesHoldsAndBendsOnItsWayToTheTarget) {
    const Task<> flight = hub->AnimateFlyingWidgetAsync({}, "3", {100, 200}, {600, 1800});
    const Ref<FlyingWidget> widget = Widgets().front();
    RunFor(0.3);
    // It starts at y 200 and has risen by 50.
    EXPECT_NEAR(widget->GetNode().Position().y, 250, 1);
    // Half way through the flight the path bows furthest, towards smaller x.
    RunFor(0.9 + 0.5);
    const Vec2 middle = widget->GetNode().Position();
    // The straight line from x 100 to 600 is at 350 half way, so the path must bow by more than
    // 300.
    EXPECT_LT(middle.x, 350 - 300);
    Await(flight, 5);
    EXPECT_FALSE(widget->GetNode().IsActive());
    EXPECT_EQ(Widgets().size(), 1u);
    EXPECT_TRUE(landings->items.empty());
}

// A reward earned just below one of the HUD's buttons holds beside it rather than over it; one earned on an
// open panel holds where it rose to, on that panel.
TEST_F(FlyingWidgetTest, AWidgetHoldsClearOfTheHudButOnThePanelThatItWasEarnedOn) {
    const float scale = hub->View()->GetNode().Get<Canvas>()->ScaleFactor();
    // Turns a point in pixels into an offset from the screen's middle in canvas units. On a screen
    // 1,000 wide at scale 2, x 300 becomes 150 - 250 = -100.
    const auto design = [&](Vec2 point) { return point / scale - Vec2(Screen::Size()) / (2 * scale); };
    const Vec2 button = design({300, 330});
    const Vec2 panel = design({900, 450});
    // Sizes are divided by the scale to come out as 100 and 400 pixels. The button then spans y
    // 280 to 380, so a widget rising from 250 to 300 would end on it, while the one from 400
    // starts and holds within the panel.
    AddContent("scenes/HudButtons.xml",
               fmt::format(R"(<Node from="Screen" order="5">
        <Node name="Settings" size="{2} {2}" pos="{0} {1}"><KeepClear margin="0"/></Node>
        <Node name="OpenPanel" size="{5} {5}" pos="{3} {4}"><KeepClear margin="0"/></Node></Node>)",
                           button.x, button.y, 100 / scale, panel.x, panel.y, 400 / scale));
    stage->Load("HudButtons");
    Step(2);
    const Rect settings = stage->Scenes().back()->FindNode("Settings")->WorldRect();
    ASSERT_TRUE(settings.Contains({300, 330}));

    const Task<> beside = hub->AnimateFlyingWidgetAsync({}, "1", {300, 250}, {600, 1800});
    const Task<> onPanel = hub->AnimateFlyingWidgetAsync({}, "1", {900, 400}, {600, 1800});
    RunFor(0.6);
    std::vector<Ref<FlyingWidget>> flying = Widgets();
    ASSERT_EQ(flying.size(), 2u);
    // The order of the widgets in the tree is not relied on: the one further left is the one by
    // the button.
    if (flying[0]->GetNode().Position().x > flying[1]->GetNode().Position().x)
        std::swap(flying[0], flying[1]);
    const Rect held = flying[0]->GetNode().WorldRect();
    EXPECT_TRUE(held.Intersection(settings).IsEmpty()) << "over the button";
    EXPECT_LT(glm::distance(flying[0]->GetNode().Position(), Vec2(300, 300)), 200)
        << "far from where it rose";
    EXPECT_NEAR(flying[1]->GetNode().Position().x, 900, 1);
    EXPECT_NEAR(flying[1]->GetNode().Position().y, 450, 1);
    Await(beside, 5);
    Await(onPanel, 5);
}

} // namespace
} // namespace game
