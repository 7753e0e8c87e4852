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
    EXPECT_EQ(landings->items.size(), 1u);
}

TEST_F(FlyingWidgetTest, AWidgetRisesHoldsAndBendsOnItsWayToTheTarget) {
    const Task<> flight = hub->AnimateFlyingWidgetAsync({}, "3", {100, 200}, {600, 1800});
    const Ref<FlyingWidget> widget = Widgets().front();
    RunFor(0.3);
    EXPECT_NEAR(widget->GetNode().Position().y, 250, 1);
    // Half way through the flight the path bows furthest, towards smaller x.
    RunFor(0.9 + 0.5);
    const Vec2 middle = widget->GetNode().Position();
    EXPECT_LT(middle.x, 350 - 300);
    Await(flight, 5);
    EXPECT_FALSE(widget->GetNode().IsActive());
    EXPECT_EQ(Widgets().size(), 1u);
    EXPECT_TRUE(landings->items.empty());
}

} // namespace
} // namespace game
