/*
 * Drives the key panel of a gate, the key pointer and the food bubble, and checks what they leave
 * behind: the key count, how the views are drawn, and the time spent shown or hidden. The fixture
 * starts the world before a test's body runs, so a test loads its view, gives it gates or keys,
 * and then acts through drops, the back button or the clock. The bubble comes from a template,
 * after its tuning and sprites are bound.
 */
#include "engine/ui/CanvasGroup.h"
#include "foundation/constants/FishConfigs.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/hud/hubs/EntityBubbleTipPanel.h"
#include "game/hud/hubs/HubsTest.h"
#include "game/hud/hubs/HudUnlockerView.h"
#include "game/hud/hubs/KeyGuidance.h"
#include "game/progression/InventoryManager.h"
#include "game/world/DraggableWidget.h"
#include "game/world/unlockers/SetUnlockerEntity.h"

namespace game {
namespace {

class HubPanelsTest : public HubsTest {
protected:
    HubPanelsTest() { StartHubs(); }

    // The gate gets a callback that does nothing, so a test sees an unlock only through the
    // inventory and the hub.
    Ref<RoomUnlockerEntity> Gate(int room) {
        const Ref<RoomUnlockerEntity> gate =
            Make<RoomUnlockerEntity>("RoomGate", "Gate" + std::to_string(room));
        gate->Init(room, [](int) {});
        return gate;
    }

    InventoryManager& Inventory() { return *Get<InventoryManager>(); }
};

TEST_F(HubPanelsTest, TheLastKeyClosesTheKeyPanelAndAnEmptyHandDimsTheKey) {
    const auto hub = LoadHub<HudUnlockerViewController>();
    Inventory().TryModifyAmount(ItemInfo::Key(1));
    const Ref<RoomUnlockerEntity> other = Gate(1);
    const Ref<RoomUnlockerEntity> gate = Gate(3);
    int hidden = 0;
    const Subscription hearing = hub->OnEntityHudHidden.Subscribe([&](const Ref<IHudTarget>&) { ++hidden; });

    // Bound to one gate and then another, the panel hears one drop, for the second.
    hub->ShowHUD(other);
    hub->ShowHUD(gate);
    const auto panel = hub->View()->CurrentActiveHUD().As<UnlockerEntityStatusPanel>();
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->BoundUnlocker(), Ref<UnlockerEntityBase>(gate));
    EXPECT_TRUE(Heard("SFX/sfx_ui_button_on"));

    // A drop beside the gate changes nothing, and the key goes back into its well.
    const Ref<Node> key = panel->GetNode().FindDescendant("UnlockerEntityPanelKeyIcon");
    // Taken before the drag, which moves the key, so that the return can be measured against it.
    const Rect resting = key->WorldRect();
    const auto beside = std::make_shared<PointerEvent>();
    beside->position = {500, 500};
    const Ref<DraggableWidget> widget = key->Get<DraggableWidget>();
    widget->OnBeginDrag(beside);
    widget->OnDrag(beside);
    widget->OnEndDrag(beside);
    EXPECT_TRUE(hub->IsVisible());
    EXPECT_EQ(Inventory().GetKeyCount(), 1);
    EXPECT_EQ(key->WorldRect().min, resting.min);
    EXPECT_EQ(key->WorldRect().max, resting.max);

    // The handler is called directly, with the origin as the place of the drop. Unlike the drop at
    // 500, 500 this one counts as on the gate: the only key is spent and the hub closes.
    panel->OnEndDragActionHandle({0, 0});
    EXPECT_EQ(Inventory().GetKeyCount(), 0);
    EXPECT_FALSE(hub->IsVisible());
    EXPECT_EQ(hidden, 2);

    hub->ShowHUD(other);
    const Ref<Node> keys = panel->GetNode().FindDescendant("Keys");
    EXPECT_FLOAT_EQ(keys->Get<CanvasGroup>()->Alpha(), 0.7f);
    EXPECT_FALSE(keys->Get<CanvasGroup>()->IsInteractable());
}

TEST_F(HubPanelsTest, TheBackButtonInThePlainGameLeavesTheKeyPointer) {
    const auto pointer = LoadHub<KeyGuidanceController>();
    ASSERT_TRUE(pointer->IsLoaded());
    EXPECT_FALSE(pointer->IsViewActive());
    PressBack();
    RunFor(0.1);
    EXPECT_TRUE(pointer->IsLoaded());

    // A key with no lock to open points nowhere.
    Inventory().TryModifyAmount(ItemInfo::Key(1));
    EXPECT_FALSE(pointer->IsViewActive());
}

TEST_F(HubPanelsTest, AFoodBubbleFirstShowsAfterAWaitThenComesAndGoes) {
    // The tuning's own ranges: a food bubble shows for 5 s and hides for 30 to 60.
    const auto configs = std::make_shared<FishConfigs>();
    configs->FOOD_TIP_SHOWING_SEC = {5, 5};
    configs->FOOD_TIP_HIDING_SEC = {30, 60};
    // A configuration that the container already offers is overwritten in place, so whoever holds
    // it sees the new ranges too.
    if (!Root().Offers<FishConfigs>())
        Root().BindInstance(configs);
    else
        *Get<FishConfigs>() = *configs;
    Root().BindInstance(Content::LoadConfig<ItemSprites>());
    Root().BindInstance(Content::LoadConfig<CurrencySprites>());
    const Ref<Node> holder = Root().CreateNode("Holder");
    const Ref<EntityBubbleTipPanel> bubble =
        Template<EntityBubbleTipPanel>{"FishBubbleTip"}.InstantiateFrom(Root(), holder);
    const Ref<RoomUnlockerEntity> target = Gate(1);
    ASSERT_TRUE(bubble->TryBindEntity(Ref<IHudTarget>(target)));
    Await(bubble->SetIconFood("I_F_S001"));
    bubble->Visualise(true);

    // The two steps put the first showing between 2.9 and 3.1 s after the start.
    RunFor(2.9);
    EXPECT_FALSE(bubble->IsShowing());
    RunFor(0.2);
    EXPECT_TRUE(bubble->IsShowing());
    // A food bubble shows for 5 s, then hides for 30 to 60.
    RunFor(4.8);
    EXPECT_TRUE(bubble->IsShowing());
    RunFor(0.4);
    EXPECT_FALSE(bubble->IsShowing());
    RunFor(29);
    EXPECT_FALSE(bubble->IsShowing());
    // The 0.4 s step in which the bubble hid is counted whole with the 29 s, so this runs up to
    // 0.4 s ahead of the true time. The limit of 61 ends the loop if the bubble does not come
    // back.
    double hidden = 29.4;
    while (!bubble->IsShowing() && hidden < 61) {
        RunFor(0.25);
        hidden += 0.25;
    }
    EXPECT_TRUE(bubble->IsShowing());
    EXPECT_GE(hidden, 30);

    // Stopped, it hides at once; started again, it goes on without the first wait.
    bubble->Visualise(false);
    EXPECT_FALSE(bubble->IsShowing());
    bubble->Visualise(true);
    // With the first wait repeated, the bubble would show from 3 s to 8 s and still be up here.
    RunFor(5.1);
    EXPECT_FALSE(bubble->IsShowing());
}

} // namespace
} // namespace game
