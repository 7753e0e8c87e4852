/*
 * Checks the button that spends currency only after a second tap, and the popup offered when the
 * balance is too small. Each test sets a balance in the save and a price on the button, taps, and
 * reads the tap count, the bubble and the recorded confirmations. A confirmation only reports
 * currency and cost; the spending is left to whoever listens. Simulated time has to run between
 * steps, since the bubble expires and the popup loads over several frames.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/save/CurrencyManager.h"
#include "game/shell/InputControls.h"
#include "game/shop/NeedMoreCash.h"
#include "game/shop/PurchaseWithCurrencyButton.h"
#include "game/shop/ShopFixture.h"
#include "game/shop/ShopPackManager.h"
#include "game/shop/ShopPurchaseHandler.h"
#include "game/shop/TapAgainToConfirmPopup.h"
#include "game/world/WorldTest.h"

namespace game {
namespace {

class SpendButtonTest : public WorldTest {
protected:
    SpendButtonTest() {
        BindShopScreens(Root());
        Root().Bind<InputControls>();
        Root().Bind<BackButtonProvider>();
        // The shop classes need their tables to be built, but no pack is sold here, so empty ones
        // will do.
        BindTable<ShopListItem>("[]");
        BindTable<ShopPackItem>("[]");
        Root().BindInstance(std::make_shared<CountedSaves>()).As<IPersistenceManager>();
        Root().Bind<ShopPackManager>();
        Root().Bind<ShopPurchaseHandler>();
        StartWorld();
        // The texts of the game's own sheets, as after a login.
        Await(Get<ILocalisationProvider>()->LoadLanguageStrings({}, true));
        popup = Get<NeedMoreCashController>();
        button = Make<PurchaseWithCurrencyButton>("PurchaseWithCurrencyButton", "Buy");
        // Records each confirmation, so tests can check its number as well as its currency and
        // cost.
        button->OnPurchaseWithCurrencyConfirmed.Add(
            listener.get(), [this](ItemType currency, int cost) { confirmed.emplace_back(currency, cost); });
        bubble = button->GetNode().FindDescendant("TapAgain")->Get<TapAgainToConfirmPopup>();
    }

    void Tap() {
        // Raises the click directly and lets a moment pass, which is short enough for the bubble
        // to stay up between two taps.
        button->GetNode().Get<Button>()->OnClick.Raise();
        RunFor(0.1);
    }
    bool BubbleShows() const { return bubble->GetNode().IsActive(); }
    std::string Shown(const std::string& name) {
        // Reads the popup's view, so the popup must be loaded first.
        return popup->View()->GetNode().FindDescendant(name)->Get<Label>()->PlainText();
    }

    Ref<NeedMoreCashController> popup;
    Ref<PurchaseWithCurrencyButton> button;
    Ref<TapAgainToConfirmPopup> bubble;
    std::vector<std::pair<ItemType, int>> confirmed;
    std::shared_ptr<Object> listener = std::make_shared<Object>();
};

// The balance equals the first price of 10. After the change to 4 the earlier tap no longer
// counts, so the player cannot confirm a price that the bubble did not ask about, and the
// confirmation carries 4.
TEST_F(SpendButtonTest, ASecondTapWithinTheBubbleConfirmsOnceAndAnyCostUpdateStartsAgain) {
    Save().userData.hardC = 10;
    button->UpdateCurrencyTypeAndCost(ItemType::HardCurrency, 10);
    EXPECT_EQ(button->GetNode().FindDescendant("Label")->Get<Label>()->PlainText(), "10");
    Tap();
    EXPECT_TRUE(BubbleShows());
    EXPECT_TRUE(confirmed.empty());

    // A new price while the bubble asks turns the next tap into a first tap again.
    button->UpdateCurrencyCost(4);
    Tap();
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(button->TapCount(), 1);
    Tap();
    EXPECT_THAT(confirmed, testing::ElementsAre(std::pair(ItemType::HardCurrency, 4)));
    EXPECT_FALSE(BubbleShows());
    EXPECT_EQ(button->TapCount(), 0);
    // The button spends nothing itself.
    EXPECT_EQ(Save().userData.hardC, 10);

    // Once the bubble has gone, a tap asks again.
    Tap();
    // Longer than the bubble stays, so its end resets the count and the next tap only asks.
    RunFor(4);
    EXPECT_FALSE(BubbleShows());
    EXPECT_EQ(button->TapCount(), 0);
    Tap();
    EXPECT_EQ(confirmed.size(), 1u);
    // One sound for each of the five taps, whether it asked or confirmed.
    EXPECT_EQ(std::ranges::count(sounds->played, "SFX/sfx_ui_button_on"), 5);
}

// One coin short, 99 against 100, is enough to refuse. The tap count goes back to 0, so no
// half-made confirmation is left for when the player has more.
TEST_F(SpendButtonTest, APriceThatCannotBePaidOffersThatCurrencyAndNoPurchase) {
    Save().userData.softC = 99;
    button->UpdateCurrencyTypeAndCost(ItemType::SoftCurrency, 100);
    Tap();
    Tap();
    RunUntil([&] { return popup->IsLoaded(); }, 5);
    EXPECT_TRUE(confirmed.empty());
    EXPECT_EQ(button->TapCount(), 0);
    EXPECT_EQ(popup->View()->CurrentCurrencyType(), ItemType::SoftCurrency);
    EXPECT_EQ(Shown("Title"), "Need more Coins?");
    EXPECT_THAT(Shown("Message"), testing::HasSubstr("enough Coins"));

    // A second call while it is open keeps what it shows.
    popup->ShowNeedMoreCash({}, ItemType::HardCurrency).Forget();
    RunFor(0.5);
    EXPECT_EQ(Shown("Title"), "Need more Coins?");

    popup->View()->GetNode().FindDescendant("Close")->Get<Button>()->OnClick.Raise();
    RunUntil([&] { return !popup->IsLoaded(); }, 5);
    EXPECT_EQ(std::ranges::count(sounds->played, "SFX/sfx_ui_button_off"), 1);

    // The back button closes it at once.
    button->UpdateCurrencyTypeAndCost(ItemType::HardCurrency, 1);
    Tap();
    Tap();
    RunUntil([&] { return popup->IsLoaded(); }, 5);
    EXPECT_EQ(Shown("Title"), "Need more Diamonds?");
    Get<InputControls>()->BackButton().Performed.Raise();
    // One second is allowed here, against five for the close button.
    RunUntil([&] { return !popup->IsLoaded(); }, 1);
    EXPECT_TRUE(confirmed.empty());
}

// The currency and the cost are handled apart: Decor is refused with a log entry and soft currency
// stays, yet the cost still becomes 7.
TEST_F(SpendButtonTest, ANonCurrencyKeepsTheOldCurrencyAndAButtonWithoutAPriceBuysNothing) {
    button->UpdateCurrencyTypeAndCost(ItemType::SoftCurrency, 5);
    button->UpdateCurrencyTypeAndCost(ItemType::Decor, 7);
    EXPECT_TRUE(Logged("Only Soft or Hard currency types are supported."));
    EXPECT_EQ(button->CurrencyType(), ItemType::SoftCurrency);
    EXPECT_EQ(button->CurrencyCost(), 7);

    // A cost of 0 or below means no price. Such a tap asks nothing, counts nothing and offers no
    // currency either.
    for (const int cost : {-1, 0}) {
        button->UpdateCurrencyCost(cost);
        Tap();
        Tap();
        EXPECT_FALSE(BubbleShows());
        EXPECT_EQ(button->TapCount(), 0);
    }
    EXPECT_TRUE(confirmed.empty());
    EXPECT_FALSE(popup->IsLoaded());

    // A hidden price still governs a tap.
    Save().userData.softC = 5;
    button->UpdateCurrencyCost(5);
    button->HideCurrencyTextAndIcon();
    Tap();
    Tap();
    EXPECT_EQ(confirmed.size(), 1u);

    // Hiding switches off both the node and the button's response, and showing has to bring back
    // both.
    button->SetVisible(false);
    EXPECT_FALSE(button->GetNode().IsActive());
    EXPECT_FALSE(button->GetNode().Get<Button>()->IsInteractable());
    button->SetVisible(true);
    EXPECT_TRUE(button->GetNode().Get<Button>()->IsInteractable());
}

} // namespace
} // namespace game
