/*
 * Drives the food pot hub as a player would: show a pot, turn pages, drag food, press back and buy
 * upgrades. The fixture sets pot and upgrade tables, starts the hubs, marks one species as created
 * and loads one hub, whose panel and upgrade panel are reused for every pot shown. Opening, paging
 * and closing take time, so the helpers and tests run the engine before reading the screen.
 * Prices, levels and balances are traced against the tables.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/save/CurrencyManager.h"
#include "game/hud/hubs/FoodPotItem.h"
#include "game/hud/hubs/FoodPotUpgradePanel.h"
#include "game/hud/hubs/HubsTest.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/world/food/FoodPotEntity.h"

namespace game {
namespace {

class FoodPotHubTest : public HubsTest {
protected:
    FoodPotHubTest() {
        // Five foods: two pages.
        worldFoodPots = R"([{"id": "Pot00", "foodList": [
            {"itemID": "I_F_S001", "cost": 100}, {"itemID": "I_F_S001", "cost": 8},
            {"itemID": "I_F_S001", "cost": 5}, {"itemID": "I_F_S001", "cost": 6},
            {"itemID": "I_F_S001", "cost": 7}]},
            {"id": "Pot01", "foodList": [{"itemID": "I_F_S001", "cost": 5}]},
            {"id": "Pot02", "foodList": [{"itemID": "I_F_S006", "cost": 8}]}])";
        // Three upgrades: 10, 20 and 30 off, for 5, 15 and 30.
        foodPotUpgrades = R"([{"id": 0, "discount": 0, "cost": 0}, {"id": 1, "discount": 10, "cost": 5},
            {"id": 2, "discount": 20, "cost": 15}, {"id": 3, "discount": 30, "cost": 30}])";
        // The tables above have to be set before this call, which starts the game on them.
        StartHubs();
        // The created species eats I_F_S001, so pots with that food open a panel. Pot02 offers
        // only I_F_S006 and stays unknown.
        Get<CollectionManager>()->MarkSpeciesCreated("001");
        hub = LoadHub<HudFoodPotViewController>();
        panel = hub->FoodPotEntityStatusPanel();
        pot = MakePot("Pot00", 0);
    }

    // Builds a pot with its own save bucket, so a test can choose how many upgrades it has and
    // later read the count back through BucketData.
    Ref<FoodPotEntity> MakePot(const std::string& id, int upgrades) {
        const auto bucket = std::make_shared<EntityBucketFoodSpotData>();
        bucket->foodPotID = id;
        bucket->upgradeCount = upgrades;
        const Ref<FoodPotEntity> made =
            Make<FoodPotEntity>("FoodPot", id, [&](FoodPotEntity& p) { p.Construct(id); });
        made->RefreshWithBucketData(bucket);
        return made;
    }

    void Show(const Ref<FoodPotEntity>& target) {
        // The short run lets the panel finish filling itself before a test looks at it.
        hub->ShowHUD(target);
        RunFor(0.1);
    }

    std::vector<std::string> ShownFoods() const {
        std::vector<std::string> shown;
        // The item slots are reused from page to page and the spare ones only switched off, so
        // inactive slots must be skipped.
        for (const Ref<hud::FoodPotItem>& item : panel->FoodPotItems())
            if (item->GetNode().IsActive())
                shown.push_back(item->ItemID());
        return shown;
    }

    bool Shows(const std::string& path) const { return panel->GetNode().Find(path)->IsActive(); }

    std::shared_ptr<HudFoodPotViewController> hub;
    Ref<FoodPotEntityStatusPanel> panel;
    Ref<FoodPotEntity> pot;
};

TEST_F(FoodPotHubTest, FiveFoodsMakeTwoPagesAndADropKeepsTheOpenOne) {
    Show(pot);
    ASSERT_TRUE(hub->IsVisible());
    // Four foods fit on a page, so five need two, and the last page holds one.
    EXPECT_EQ(panel->TotalPageNum(), 2);
    EXPECT_EQ(ShownFoods().size(), 4u);
    EXPECT_TRUE(Shows("Back4"));
    EXPECT_TRUE(Shows("Next"));
    EXPECT_FALSE(Shows("Previous"));

    panel->OnNextPagetButtonClicked();
    RunFor(0.1);
    EXPECT_EQ(ShownFoods(), std::vector<std::string>{"I_F_S001"});
    // The background goes with the number of foods on the page: Back4 for four, Back1 for one.
    EXPECT_TRUE(Shows("Back1"));
    EXPECT_FALSE(Shows("Back4"));
    // The one food of a page stands in the middle of the curve.
    EXPECT_NEAR(panel->FoodPotItems()[0]->GetNode().LocalPosition().x, 0, 1);

    const int64_t coins = Get<CurrencyManager>()->SoftCurrency();
    // A drop that no fish takes redraws the page that is open, with its buttons.
    panel->OnItemBeginDragHandle("I_F_S001", {}, {0, 0});
    panel->OnItemEndDragHandle({0, 0}, 7);
    // The food and its picture stay in sight while the page is brought up to date: no blank menu between.
    EXPECT_EQ(ShownFoods(), std::vector<std::string>{"I_F_S001"});
    EXPECT_TRUE(panel->FoodPotItems()[0]->GetNode().Find("Plate/Picture")->Get<Image>()->IsEnabled());
    // The checks above run before time moves, so they see the very moment of the drop. Only now
    // may the redraw finish.
    RunFor(0.1);
    // Pages count from 0, so the second one is still open.
    EXPECT_EQ(panel->CurrentPageIndex(), 1);
    EXPECT_EQ(ShownFoods(), std::vector<std::string>{"I_F_S001"});
    EXPECT_FALSE(Shows("Next"));
    EXPECT_TRUE(Shows("Previous"));
    EXPECT_TRUE(panel->DraggingItemID().empty());
    // Food that no fish took must not be charged.
    EXPECT_EQ(Get<CurrencyManager>()->SoftCurrency(), coins);
}

TEST_F(FoodPotHubTest, PricesFollowThePotsDiscountAndTheFoodBuff) {
    // The first food costs 100, and one upgrade takes 10 percent off: 90.
    pot->BucketData()->upgradeCount = 1;
    Show(pot);
    const Ref<hud::FoodPotItem> first = panel->FoodPotItems()[0];
    EXPECT_EQ(first->ItemPrice(), 90);
    // The buff halves the discounted price, 90 to 45. Nothing is shown again in between, so the
    // price must follow the inventory by itself.
    Get<InventoryManager>()->TryModifyAmount("B_FOOD", 1);
    EXPECT_EQ(first->ItemPrice(), 45);
}

TEST_F(FoodPotHubTest, TheUpgradeButtonComesBackForAPotWithUpgradesLeft) {
    // Three upgrades is the last row of the table, so nothing is left to sell. The same panel then
    // serves a pot with none bought and must bring the button back.
    const Ref<FoodPotEntity> full = MakePot("Pot01", 3);
    Show(full);
    EXPECT_FALSE(Shows("Upgrade/Button"));
    hub->HideHUD();
    Show(pot);
    EXPECT_TRUE(Shows("Upgrade/Button"));
}

TEST_F(FoodPotHubTest, TheBackButtonClosesTheBlockerOfAPotWithNothingToOfferYet) {
    // No fish that eats this pot's food has been found: the pot only says so, and no panel opens.
    const Ref<FoodPotEntity> unknown = MakePot("Pot02", 0);
    Show(unknown);
    EXPECT_FALSE(hub->IsVisible());
    const Ref<Node> blocker = hub->View()->GetNode().Find("Blocker");
    // The blocker is up although the hub does not count as visible, so back has to be handled
    // apart from the panel.
    ASSERT_TRUE(blocker->IsActive());
    PressBack();
    EXPECT_FALSE(blocker->IsActive());

    // The hub let go of the button with the blocker: the next panel's press closes it, and a press after
    // that is nobody's.
    int hidden = 0;
    // Counting starts after the blocker has closed, so only the panel's own closing is counted.
    const Subscription hearing = hub->OnEntityHudHidden.Subscribe([&](const Ref<IHudTarget>&) { ++hidden; });
    Show(pot);
    PressBack();
    EXPECT_FALSE(hub->IsVisible());
    EXPECT_EQ(hidden, 1);
    PressBack();
    EXPECT_EQ(hidden, 1);
}

TEST_F(FoodPotHubTest, TheBackButtonClosesTheOpenPanelAndItsHub) {
    int hidden = 0;
    const Subscription hearing = hub->OnEntityHudHidden.Subscribe([&](const Ref<IHudTarget>&) { ++hidden; });
    // Nothing is open: the press is not the panel's.
    PressBack();
    EXPECT_EQ(hidden, 0);

    Show(pot);
    PressBack();
    EXPECT_FALSE(hub->IsVisible());
    EXPECT_EQ(hidden, 1);
    EXPECT_FALSE(hub->View()->GetNode().Find("Blocker")->IsActive());
    EXPECT_TRUE(Heard("SFX/sfx_ui_button_off"));
    // Hidden again, it no longer holds the button.
    PressBack();
    EXPECT_EQ(hidden, 1);

    // Over the menu, the upgrades take the first press, and the menu the next.
    Show(pot);
    const Ref<FoodPotUpgradePanel> upgrades = panel->UpgradePanel();
    // The back button belongs to the topmost panel, so the upgrade panel must be fully open before
    // the press.
    Await(upgrades->OpenPanel(pot, {}));
    PressBack();
    // The upgrade panel takes time to close; the hub beneath must stay visible through it.
    RunFor(1);
    EXPECT_FALSE(upgrades->GetNode().IsActive());
    EXPECT_TRUE(hub->IsVisible());
    PressBack();
    EXPECT_FALSE(hub->IsVisible());
    EXPECT_EQ(hidden, 2);
}

TEST_F(FoodPotHubTest, AnUpgradeIsBoughtRowByRowUntilThePotIsFull) {
    // Adding the difference brings the balance to exactly 150 whatever it was, so the sums below
    // are fixed.
    Get<CurrencyManager>()->AddHardCurrency(150 - Get<CurrencyManager>()->HardCurrency(), "test");
    Show(pot);
    const Ref<FoodPotUpgradePanel> upgrades = panel->UpgradePanel();
    Await(upgrades->OpenPanel(pot, {}));
    const auto text = [&](const std::string& path) {
        return upgrades->GetNode().Find(path)->Get<Label>()->Text();
    };
    // The level is the upgrade count plus one, the price is 100 less the current discount, and the
    // button shows the cost of the next row.
    EXPECT_EQ(text("Level/Value"), "1");
    EXPECT_EQ(text("Prices/Value"), "100%");
    EXPECT_EQ(text("Buy/Label"), "5");

    int upgraded = 0;
    const Subscription hearing = upgrades->OnFoodPotUpgradedAction.Subscribe([&] { ++upgraded; });
    upgrades->OnUpgradeButtonClicked();
    EXPECT_EQ(pot->BucketData()->upgradeCount, 1);
    // The first upgrade costs 5, so 150 becomes 145; the texts move to the row with discount 10
    // and next cost 15.
    EXPECT_EQ(Get<CurrencyManager>()->HardCurrency(), 145);
    EXPECT_EQ(text("Level/Value"), "2");
    EXPECT_EQ(text("Prices/Value"), "90%");
    EXPECT_EQ(text("Buy/Label"), "15");

    // These two pay 15 and 30 and reach the last row. With no next row there is no cost to show,
    // so the button goes.
    upgrades->OnUpgradeButtonClicked();
    upgrades->OnUpgradeButtonClicked();
    EXPECT_EQ(text("Level/Value"), "4");
    EXPECT_EQ(text("Prices/Value"), "70%");
    EXPECT_FALSE(upgrades->GetNode().Find("Buy")->IsActive());
    EXPECT_EQ(upgraded, 3);
    // A last click that arrives anyway buys nothing.
    upgrades->OnUpgradeButtonClicked();
    EXPECT_EQ(pot->BucketData()->upgradeCount, 3);
    // 150 - 5 - 15 - 30 = 100, and the extra click has taken nothing more.
    EXPECT_EQ(Get<CurrencyManager>()->HardCurrency(), 100);
}

TEST_F(FoodPotHubTest, AnUpgradeThatCannotBePaidChangesNothing) {
    // Spends the whole balance, so even the cheapest upgrade, at 5, cannot be paid.
    Get<CurrencyManager>()->DeductCurrencyIfHasEnough(
        ItemType::HardCurrency, static_cast<int>(Get<CurrencyManager>()->HardCurrency()), "test");
    Show(pot);
    const Ref<FoodPotUpgradePanel> upgrades = panel->UpgradePanel();
    Await(upgrades->OpenPanel(pot, {}));
    int upgraded = 0;
    const Subscription hearing = upgrades->OnFoodPotUpgradedAction.Subscribe([&] { ++upgraded; });
    upgrades->OnUpgradeButtonClicked();
    EXPECT_EQ(pot->BucketData()->upgradeCount, 0);
    EXPECT_EQ(upgraded, 0);
    // The refused click is still answered with a sound, though neither count nor event has moved.
    EXPECT_TRUE(Heard("SFX/sfx_ui_context_open"));
}

} // namespace
} // namespace game
