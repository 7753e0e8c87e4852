/*
 * Exercises the shop from price codes to opened screens: packs are parsed and dealt into slots,
 * bought or gifted, put on sale for a limited time, and shown on cards and popups. The pure
 * parsing and bucket checks need no setup, while the rest run on a fixture that binds small JSON
 * tables, starts the game and can restart the shop on the same save. A second fixture adds the
 * widgets and drives purchases through the cards. Time, draws and balances are set by the tests,
 * so expected values follow from the tables. Bindings and early save edits have to come before the
 * start.
 */
#include "engine/ui/ScrollView.h"
#include "game/creatures/CreatureFixture.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/events/PlayerEventStartRequirements.h"
#include "game/hud/DialogPopup.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/RewardItem.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/ProgressionTest.h"
#include "game/shell/InputControls.h"
#include "game/shell/MasterCancellation.h"
#include "game/shop/NeedMoreCash.h"
#include "game/shop/ShopButton.h"
#include "game/shop/ShopFixture.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/ShopPackManager.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/ShopPurchaseHandler.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Currency = ShopPackItem::PriceCurrencyType;

// The code is split at the underscore into a currency and an amount, and the parser fills a
// default pack whose other fields stay at zero. The rows go from well-formed codes to ones with a
// wrong amount, currency or number of parts.
TEST(ShopPriceTest, APriceCodeGivesTheCurrencyTheAmountAndTheText) {
    struct Case {
        std::string code;
        std::optional<Currency> currency;
        int hc, sc;
        std::string text;
        bool invalid;
    };
    // The sprite name repeats the currency as it was written, so "hc_10" shows "hc" though it is
    // recognised as hard currency. A zero amount turns either currency into Free, but only hard
    // currency keeps a text for it. "HC_ten" is invalid yet keeps its currency, and "XP_5" is
    // invalid yet still gets a text, so neither field can stand in for IsInvalid.
    const Case cases[] = {
        {"HC_25", Currency::HC, 25, 0, "25 <sprite name=\"HC\">", false},
        {"SC_1200", Currency::SC, 0, 1200, "1200 <sprite name=\"SC\">", false},
        {"hc_10", Currency::HC, 10, 0, "10 <sprite name=\"hc\">", false},
        {"HC_0", Currency::Free, 0, 0, "0 <sprite name=\"HC\">", false},
        {"sc_0", Currency::Free, 0, 0, "", false},
        {"HC_ten", Currency::HC, 0, 0, "ten <sprite name=\"HC\">", true},
        {"XP_5", std::nullopt, 0, 0, "5 <sprite name=\"XP\">", true},
        {"HC_10_5", std::nullopt, 0, 0, "", true},
        {"HC", std::nullopt, 0, 0, "", true},
        {"", std::nullopt, 0, 0, "", true},
        {"-", std::nullopt, 0, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        ShopPackItem pack;
        ShopPackManager::BuildInGamePriceString(c.code, pack);
        EXPECT_EQ(pack.PriceCurrency, c.currency);
        EXPECT_EQ(pack.PriceHC, c.hc);
        EXPECT_EQ(pack.PriceSC, c.sc);
        EXPECT_EQ(pack.priceDisplayString, c.text);
        EXPECT_EQ(pack.IsInvalid, c.invalid);
    }
}

// With a worth of 40, a price of 5 shows 40 as the old price, while a price of 40 is no saving and
// shows nothing. Soft currency, free and unpriced packs show none either, even though their worth
// is set.
TEST(ShopPriceTest, OnlyAHardCurrencyPackWorthMoreThanItsPriceShowsAnOldPrice) {
    for (const auto& [code, old] : std::vector<std::pair<std::string, std::string>>{
             {"SC_100", ""}, {"HC_5", "40 <sprite name=\"HC\">"}, {"HC_40", ""}, {"HC_0", ""}, {"-", ""}}) {
        ShopPackItem pack;
        pack.totalValue = 40;
        ShopPackManager::BuildInGamePriceString(code, pack);
        // This step reads the currency and amount that the price step put into the pack, so the
        // two calls cannot change places.
        ShopPackManager::BuildHCPriceSavingsString(pack);
        EXPECT_EQ(pack.oldPriceDisplayString, old) << code;
    }
}

// An offer is tied to its sale by ltoID, so removing a sale has to take the offers that carry its
// ID along with it.
TEST(ShopBucketTest, AnOfferEndsAtItsEndTimeAndClearingKeepsTheDatesAndVersion) {
    ShopBucket bucket;
    bucket.shopRefreshDate = "01-01-2025";
    bucket.shopVersion = 1;
    bucket.activeLTOs["over"] = 100;
    bucket.activeLTOs["running"] = 101;
    bucket.shopActiveSpecials["P1"] = std::make_shared<ShopOffer>("P1", "1");
    bucket.shopActiveSpecials["P1"]->ltoID = "over";
    bucket.shopActiveSpecials["P2"] = std::make_shared<ShopOffer>("P2", "1");
    bucket.shopActiveSpecials["P2"]->ltoID = "running";
    // At time 100 the sale ending at 100 is already over, while the one ending at 101 still has a
    // second to run. P1 goes with the first, and P2 stays.
    bucket.CleanExpireLTO(100);
    EXPECT_THAT(bucket.activeLTOs.Keys(), ElementsAre("running"));
    EXPECT_THAT(bucket.shopActiveSpecials.Keys(), ElementsAre("P2"));
    // Clearing empties the sales but must leave the date and version, which say when and by which
    // version the shop was last dealt.
    bucket.Clear();
    EXPECT_TRUE(bucket.activeLTOs.empty());
    EXPECT_EQ(bucket.shopRefreshDate, "01-01-2025");
    EXPECT_EQ(bucket.shopVersion, 1);
}

/// A slot table that fails when it is read, once asked to.
struct BrokenSlots final : DatabaseTable<ShopListItem> {
    using DatabaseTable::DatabaseTable;
    // The flag is looked at on each read, so a test can start the shop with a working table and
    // break it afterwards.
    const Records& GetAllItemsSynchronous(bool immediately) override {
        if (broken)
            throw std::runtime_error("the slots cannot be read");
        return DatabaseTable::GetAllItemsSynchronous(immediately);
    }
    bool broken = false;
};

// Stands in for a card and records each availability it is told, in order, so that a test can
// check the sequence and not just the last state.
struct View final : Object, IShopPackView {
    void SetAvailable(bool available) override { told.push_back(available); }
    std::vector<bool> told;
};

class ShopTest : public ProgressionTest {
protected:
    // The two DAILY rows share an id and a pack list and differ only in display order, which shows
    // whether a pack is dealt twice. The LIMITED row has no packs of its own; it is where the
    // packs of sales appear.
    std::string slots = R"([
        {"id": "DAILY", "displayOrder": 1, "packs": ["P_HC", "P_SC", "P_LIMIT"]},
        {"id": "DAILY", "displayOrder": 2, "packs": ["P_HC", "P_SC", "P_LIMIT"]},
        {"id": "FREE", "displayOrder": 3, "packs": ["P_FREE"]},
        {"id": "HCCHAR", "displayOrder": 4, "packs": ["O_HCCHAR_001"]},
        {"id": "LIMITED", "displayOrder": 5, "packs": []}])";
    // The rows cover the special cases: P_SC holds an unknown item and may be bought twice,
    // P_LIMIT appears only through a sale, O_GIFT has no price, and O_STARTER_001 begins one level
    // above the test player. A level of -1 means no bound on that side. Many expected balances
    // below are worked out from these prices and contents.
    std::string packs = R"([
        {"id": "P_HC", "price": "HC_10", "isActive": true, "contents": ["SC|100", "T|2"], "minLevel": -1,
         "maxLevel": -1},
        {"id": "P_SC", "price": "SC_50", "isActive": true, "contents": ["HC|3", "NOT_AN_ITEM|1"],
         "minLevel": -1, "maxLevel": -1, "multiplePurchasesPerDay": true, "maxBuysPerOffer": 2},
        {"id": "P_LIMIT", "price": "HC_5", "isActive": true, "type": "LIMITED", "contents": ["T"],
         "minLevel": -1, "maxLevel": -1},
        {"id": "P_FREE", "price": "HC_0", "isActive": true, "contents": ["T"], "minLevel": -1, "maxLevel": -1},
        {"id": "O_FIRST_FREE_001", "price": "HC_0", "isActive": true, "contents": ["T|5"], "minLevel": -1,
         "maxLevel": -1},
        {"id": "O_HCCHAR_001", "price": "HC_20", "isActive": true, "type": "HCCHAR", "contents": ["T"],
         "minLevel": -1, "maxLevel": -1},
        {"id": "O_GIFT", "price": "-", "contents": ["HC|7", "SC|9"]},
        {"id": "O_STARTER_001", "price": "HC_30", "type": "LIMITED", "contents": ["T|9"], "minLevel": 2,
         "maxLevel": -1, "maxBuys": 1},
        {"id": "O_SPECIAL", "price": "HC_1", "type": "SPECIAL", "contents": ["T"], "levelToPopUp": 3}])";

    /// Binds the game and the shop; the save can then be filled.
    void BindShop() {
        // Noted so that StartShop does not bind a second time when a test or a derived fixture has
        // already called this to prepare the save or add bindings.
        _shopBound = true;
        BindGame();
        // The concrete type is kept in the fixture, while the shop sees only the table interface.
        // That lets a test break the very table the shop reads.
        slotTable = std::make_shared<BrokenSlots>(BrokenSlots::ParseRecords(Json::Parse(slots)));
        Root().BindInstance(slotTable).As<IDatabaseTable<ShopListItem>>();
        Root()
            .BindInstance(std::make_shared<DatabaseTable<ShopPackItem>>(
                DatabaseTable<ShopPackItem>::ParseRecords(Json::Parse(packs))))
            .As<IDatabaseTable<ShopPackItem>>();
        Root().Bind<MasterCancellation>().As<IMasterCancellation>();
        Root().BindInstance(saves).As<IPersistenceManager>();
        Root().BindInstance(sounds).As<IAudioController>();
        BindShopScreens(Root());
        Root().Bind<ShopPackManager>();
        Root().Bind<ShopPurchaseHandler>().Eager();
    }
    void StartShop() {
        if (!_shopBound)
            BindShop();
        // Each draw takes the first candidate.
        Draw({});
        StartGame();
        Restart();
    }
    /// As the game does at each start.
    void Restart() {
        // The same save stays in place throughout, so whatever the shop shows after this comes
        // from the saved offers or from a fresh deal.
        shop = Get<ShopPackManager>();
        // The old state is cleared and the cancellation renewed before the handler starts, so the
        // new start does not run under a token cancelled earlier. The last wait makes the shop
        // ready for the caller.
        shop->Cleanup();
        Get<MasterCancellation>()->Regenerate();
        Await(Get<ShopPurchaseHandler>()->ManualStart({}));
        Await(shop->WaitForInitialised({}));
    }
    // Gives each deal as its slot and pack, such as "1 P_HC". The slot's ID() is its display order
    // as text, not the "id" of its row, which is why saved offers name their slot "1" or "2".
    std::vector<std::string> Deals() const {
        std::vector<std::string> ids;
        for (const auto& deal : shop->TodaysDeals())
            ids.push_back(deal.ListItem->ID() + " " + deal.PackDetail->id);
        return ids;
    }
    // Returns the shop's own entry, so a test sees the counters change as a purchase runs. Do not
    // hold it across a new deal. A pack that was not dealt throws, which fails the test at the
    // lookup.
    const ShopPackManager::ShopPackContent& Deal(const std::string& packID) const {
        for (const auto& deal : shop->TodaysDeals())
            if (deal.PackDetail->id == packID)
                return deal;
        throw std::out_of_range(packID);
    }
    CurrencyManager& Money() { return *Get<CurrencyManager>(); }
    // Counts the item T, the plain reward in most of the packs above.
    int Tickets() { return Get<InventoryManager>()->GetItemCount(ItemInfo("T")); }

    std::shared_ptr<HeardSounds> sounds = std::make_shared<HeardSounds>();
    std::shared_ptr<CountedSaves> saves = std::make_shared<CountedSaves>();
    std::shared_ptr<BrokenSlots> slotTable;
    Ref<ShopPackManager> shop;

private:
    bool _shopBound = false;
};

// Slot 1 takes P_HC, the first candidate; slot 2 has the same list, finds P_HC taken and moves on
// to P_SC. The special free pack appears on the first deal only, and the counter in the save
// remembers that.
TEST_F(ShopTest, ANewSaveIsDealtOnceAndTheSameDealsStandAfterARestartThatDay) {
    StartShop();
    EXPECT_TRUE(Logged("old shop version 0, new shop version 1"));
    EXPECT_EQ(Save().shopData.shopVersion, 1);
    // The limited pack is never dealt, the slots never share a pack, and the first free pack is replaced.
    EXPECT_THAT(Deals(), ElementsAre("1 P_HC", "2 P_SC", "3 O_FIRST_FREE_001"));
    EXPECT_TRUE(Logged("No valid packs found for ShopListItem 4"));
    EXPECT_EQ(Save().userData.shopFirstFreePackShown, 1);
    EXPECT_TRUE(shop->IsFreePackAvailable());

    // A restart on the same day reads the saved offers and does not deal again, so the free pack
    // counter has to stay at 1.
    Restart();
    EXPECT_THAT(Deals(), ElementsAre("1 P_HC", "2 P_SC", "3 O_FIRST_FREE_001"));
    EXPECT_EQ(Save().userData.shopFirstFreePackShown, 1);

    // A full day later the shop is due again, and the free slot now falls back to its own P_FREE
    // as the counter goes to 2.
    Skip(24 * 3600);
    EXPECT_TRUE(shop->DoesShopNeedReset());
    Await(shop->CheckToResetShopListForToday({}, false, true));
    EXPECT_THAT(Deals(), ElementsAre("1 P_HC", "2 P_SC", "3 P_FREE"));
    EXPECT_EQ(Save().userData.shopFirstFreePackShown, 2);
}

TEST_F(ShopTest, TheLevelWindowBoundsTheDealing) {
    StartShop();
    // This is a copy, so the bounds set below do not touch the table's row.
    ShopPackItem pack = *shop->GetPackItemByShortSku("P_HC");
    // Both bounds are inclusive: 1 to 1 admits level 1, while 2 to 8 is too high and an upper
    // bound of 0 too low. A bound of -1 is open, so -1 to -1 admits anyone.
    struct Case {
        int minLevel, maxLevel;
        bool dealt;
    };
    // The player is at level 1, with no experience towards the next.
    for (const Case& c : {Case{2, 8, false}, Case{1, 1, true}, Case{-1, 0, false}, Case{-1, -1, true}}) {
        pack.minLevel = c.minLevel;
        pack.maxLevel = c.maxLevel;
        EXPECT_EQ(shop->CanGenerateShopPack(pack), c.dealt) << c.minLevel << " " << c.maxLevel;
    }
}

TEST_F(ShopTest, ABrokenStartStillOpensTheShop) {
    StartShop();
    // The table is broken only after a first good start, so the failure falls in the restart. The
    // exception has to be caught inside the start and the shop still marked as initialised, or the
    // wait at the end of Restart would not come back.
    slotTable->broken = true;
    Save().shopData.shopRefreshDate.clear();
    Restart();
    EXPECT_TRUE(shop->IsInitialised());
    EXPECT_TRUE(Logged("the shop could not start"));
}

// GONE has no pack row and P_HC names slot 9, which has no slot row, so both are dropped from the
// deals and from the save. P_SC in slot 2 has both and stays.
TEST_F(ShopTest, ASavedOfferOfAPackThatTheTablesLostIsDropped) {
    // Binding first makes the save available before the shop starts. The version and date have to
    // be current, or the start would deal anew and hide what happens to the saved offers.
    BindShop();
    Save().shopData.shopVersion = 1;
    Save().shopData.shopRefreshDate = "14-03-2025";
    Save().shopData.shopOffersToday["GONE"] = std::make_shared<ShopOffer>("GONE", "1");
    Save().shopData.shopOffersToday["P_HC"] = std::make_shared<ShopOffer>("P_HC", "9");
    Save().shopData.shopOffersToday["P_SC"] = std::make_shared<ShopOffer>("P_SC", "2");
    Save().shopData.shopActiveSpecials["GONE"] = std::make_shared<ShopOffer>("GONE", "");
    StartShop();
    EXPECT_THAT(Deals(), ElementsAre("2 P_SC"));
    EXPECT_THAT(Save().shopData.shopOffersToday.Keys(), ElementsAre("P_SC"));
    EXPECT_THAT(Save().shopData.shopActiveSpecials.Keys(), IsEmpty());
}

// The price is 10 and so is the balance, which checks that an equal amount is enough. The pack
// gives 100 soft currency and two T, and as it does not allow several purchases a day, it cannot
// be dealt again afterwards.
TEST_F(ShopTest, AHardCurrencyPackBoughtWithExactlyThePriceIsGrantedCountedAndGoneForToday) {
    StartShop();
    Money().AddHardCurrency(10, "test");
    const auto view = std::make_shared<View>();
    const auto& deal = Deal("P_HC");
    shop->HandleOnPurchaseRequested(deal, Ref<IShopPackView>(view.get()));
    // A second tap while the first is still running takes nothing more.
    shop->HandleOnPurchaseRequested(deal, Ref<IShopPackView>(view.get()));
    // The flag falls when the purchase itself is over; the extra steps let the work that follows
    // it finish before the balances, sounds and view calls are read.
    RunUntil([&] { return !deal.PackDetail->IsPurchasing; });
    Step(2);
    EXPECT_EQ(Money().HardCurrency(), 0);
    EXPECT_EQ(Money().SoftCurrency(), 100);
    EXPECT_EQ(Tickets(), 2);
    EXPECT_EQ(deal.PlayerDetail->purchaseCount, 1);
    EXPECT_TRUE(deal.PlayerDetail->isPurchasedToday);
    EXPECT_EQ(Save().userData.shopDealTimesBought.ValueOr("P_HC", 0), 1);
    EXPECT_GE(saves->queued, 1);
    EXPECT_THAT(sounds->played, ElementsAre("SFX/sfx_ui_button_generic", "SFX/sfx_com_fish_chest_purple"));
    // Exactly two calls for two taps: the refused second tap must not add its own.
    EXPECT_THAT(view->told, ElementsAre(true, false));
    EXPECT_FALSE(shop->CanGenerateShopPack(*deal.PackDetail));
}

// The pack costs 50 and the player has 49. A refusal has to come before anything is taken, granted
// or counted, so both balances and both counters are checked.
TEST_F(ShopTest, TooLittleCurrencyBuysNothing) {
    StartShop();
    Money().AddSoftCurrency(49);
    const auto& deal = Deal("P_SC");
    EXPECT_FALSE(
        Await(Get<ShopPurchaseHandler>()->TryPurchaseItemAsync(deal.PackDetail, {}, deal.PlayerDetail)));
    EXPECT_EQ(Money().SoftCurrency(), 49);
    EXPECT_EQ(Money().HardCurrency(), 0);
    EXPECT_EQ(deal.PlayerDetail->purchaseCount, 0);
    EXPECT_FALSE(Save().userData.shopDealTimesBought.contains("P_SC"));
    // The player is offered the currency that was short.
    const Ref<NeedMoreCashController> popup = Get<NeedMoreCashController>();
    RunUntil([&] { return popup->IsLoaded(); }, 5);
    EXPECT_EQ(popup->View()->CurrentCurrencyType(), ItemType::SoftCurrency);
}

// P_SC may be bought twice per offer at 50 each, so 100 covers both and ends at 0. Neither
// purchase has a view to report to.
TEST_F(ShopTest, APurchaseCountsPerOfferAlsoWhenTheViewIsGoneOrTheGameRestarts) {
    StartShop();
    Money().AddSoftCurrency(100);
    const auto& deal = Deal("P_SC");
    // The unreadable content is left out of the pack.
    EXPECT_THAT(deal.PackDetail->Rewards(), testing::SizeIs(1));
    shop->HandleOnPurchaseRequested(deal, {});
    // Cancelling right after the request imitates a restart in the middle of a purchase. Payment,
    // reward and count must still go through together, leaving 50 soft and 3 hard currency, and
    // the running flag must fall, or the pack would refuse later taps.
    Get<MasterCancellation>()->Cancel();
    Step(3);
    EXPECT_EQ(Money().SoftCurrency(), 50);
    EXPECT_EQ(Money().HardCurrency(), 3);
    EXPECT_EQ(deal.PlayerDetail->purchaseCount, 1);
    EXPECT_FALSE(deal.PackDetail->IsPurchasing);
    // Renewed so that the second purchase does not begin under the cancelled token.
    Get<MasterCancellation>()->Regenerate();

    shop->HandleOnPurchaseRequested(deal, {});
    RunUntil([&] { return deal.PlayerDetail->purchaseCount == 2; });
    EXPECT_FALSE(shop->OfferHasPurchasesRemaining(deal));
    EXPECT_EQ(Money().SoftCurrency(), 0);
}

// The pack goes through the inventory like any other item and is opened into its 7 hard and 9 soft
// currency. No price is paid, so it stays out of the bought counts.
TEST_F(ShopTest, AGiftedPackIsGrantedAndAnnouncedButNotCounted) {
    StartShop();
    int announced = 0;
    const auto listener = std::make_shared<Object>();
    Money().OnHardCurrencyUpdated.Add(listener.get(), [&] { ++announced; });
    EXPECT_TRUE(Get<InventoryManager>()->TryModifyAmount(ItemInfo("O_GIFT")));
    EXPECT_EQ(Money().HardCurrency(), 7);
    EXPECT_EQ(Money().SoftCurrency(), 9);
    EXPECT_GE(announced, 1);
    EXPECT_FALSE(Save().userData.shopDealTimesBought.contains("O_GIFT"));
    // An ID without a pack row is answered with false and does not throw.
    EXPECT_FALSE(Get<ShopPurchaseHandler>()->GiftShopPack("NOWHERE"));
}

// Both sales offer P_LIMIT, and the pack is listed once, in slot 5, under the sale that was set up
// first. The unknown second pack of each sale is passed over.
TEST_F(ShopTest, APackOfTwoSalesShowsOnceUnderTheFirstAndSurvivesARestart) {
    StartShop();
    const auto sale = [&](const std::string& id) {
        PlayerEventConfig config;
        config.eventID = id;
        config.calendarConfig = std::make_shared<CalendarItem>();
        config.calendarConfig->shopPacks = {"P_LIMIT", "NOWHERE"};
        shop->SetupLimitedTimeShopPack(id, config);
        // The end time is what a restart finds in the save, so without it the sale would not come
        // back.
        Save().shopData.activeLTOs[id] = START_TIME + 100;
    };
    sale("first");
    sale("second");
    ASSERT_EQ(shop->ActiveLTOs().size(), 1u);
    EXPECT_EQ(shop->ActiveLTOs()[0].ListItem->ID(), "5");
    EXPECT_EQ(shop->ActiveLTOs()[0].PlayerDetail->ltoID, "first");

    Restart();
    ASSERT_EQ(shop->ActiveLTOs().size(), 1u);
    // A sale is ended in the save first and then taken out of the shop. Ending "second" leaves the
    // entry, since it belongs to "first"; ending "first" then empties the list.
    Save().shopData.StopLTO("second");
    shop->RemoveLimitedTimeShopPack("second");
    EXPECT_EQ(shop->ActiveLTOs().size(), 1u);
    Save().shopData.StopLTO("first");
    shop->RemoveLimitedTimeShopPack("first");
    EXPECT_THAT(shop->ActiveLTOs(), IsEmpty());
}

// The window is not opened by the start of the shop but by the first check that finds the player
// within the levels. Until then there is no remaining time at all, which is not the same as 0.
TEST_F(ShopTest, TheStarterPackRunsForADayFromTheFirstCheckWithinItsLevels) {
    StartShop();
    const auto starter = shop->GetStarterPack()->PackDetail;
    EXPECT_FALSE(shop->CheckShouldShowStarterPack());
    EXPECT_EQ(shop->GetStarterPackTimeRemaining(), std::nullopt);

    // The record is shared with the shop, so lowering its level here takes effect in the next
    // check. The player at level 1 now qualifies, and that check starts the 86400 seconds.
    starter->minLevel = 1;
    EXPECT_TRUE(shop->CheckShouldShowStarterPack());
    EXPECT_EQ(shop->GetStarterPackTimeRemaining(), 86400);
    Skip(86399);
    EXPECT_TRUE(shop->CheckShouldShowStarterPack());
    // The last second brings the remaining time to 0 and not below, and the offer still shows.
    Skip(1);
    EXPECT_EQ(shop->GetStarterPackTimeRemaining(), 0);
    EXPECT_TRUE(shop->CheckShouldShowStarterPack());
    // Shown out: only to the end of a session in which it was running.
    shop->StartSetStarterPackTimestamp(2);
    EXPECT_FALSE(shop->CheckShouldShowStarterPack());
    shop->StarterPackActiveThisSession = true;
    EXPECT_TRUE(shop->CheckShouldShowStarterPack());
    // The purchase limit outranks the running session, so a pack bought up is hidden even while
    // the session flag is set.
    starter->IsOverMaxPurchases = true;
    EXPECT_FALSE(shop->CheckShouldShowStarterPack());

    // A special pack of a level reached starts the window again, a few seconds later.
    shop->HandlePlayerLevelReached(3);
    EXPECT_EQ(shop->GetStarterPackTimestamp(), 2);
    RunFor(5.5);
    // The bound leaves room for the seconds that passed since the window began; value_or makes a
    // missing window fail the check.
    EXPECT_GT(shop->GetStarterPackTimeRemaining().value_or(0), 86000);
}

} // namespace
} // namespace game

namespace game {
namespace {

TEST(ShopPackViewTest, TheDiscountIsTheShareOfTheWorthNotPaidRoundedHalfToEven) {
    struct Case {
        float price, value;
        int discount;
    };
    // 4.99 / 9.99 is 49.95%, paid; 1 / 8 is 12.5%, which rounds to 12. No worth, no discount.
    for (const Case& c :
         {Case{4.99f, 9.99f, 50}, Case{1, 8, 88}, Case{3, 8, 62}, Case{1, 1, 0}, Case{1, 0, 0}}) {
        EXPECT_EQ(DiscountPercent(c.price, c.value), c.discount) << c.price << " of " << c.value;
    }
}

// Both templates fit P_HC in DAILY, and the order of the list decides, not how specific the match
// is. Without a slot only the second fits, and a pack that fits neither gets a null pointer, which
// callers have to expect.
TEST(ShopPackViewTest, AnEarlierTemplateForTheSlotWinsOverALaterOneForThePack) {
    std::vector<ShopPackPrefab> list(2);
    list[0].Card.name = "ForTheSlot";
    list[0].ValidSlotIDs = {"DAILY"};
    list[1].Card.name = "ForThePack";
    list[1].ValidSKUs = {"P_HC"};
    EXPECT_EQ(ShopPackPrefabs::GetPrefabFromList(list, "P_HC", "DAILY")->name, "ForTheSlot");
    EXPECT_EQ(ShopPackPrefabs::GetPrefabFromList(list, "P_HC", "")->name, "ForThePack");
    EXPECT_EQ(ShopPackPrefabs::GetPrefabFromList(list, "P_SC", ""), nullptr);
}

/// The shop's screen over the catalogue.
class ShopMenuTest : public ShopTest {
protected:
    ShopMenuTest() {
        // The shop is bound first and started last, so all the screen bindings in between are
        // there when the game starts. The menu controller is resolved only after that.
        BindShop();
        Root().Bind<ItemLocalizer>();
        Root().BindInstance(Content::LoadConfig<ItemSprites>());
        Root().BindInstance(Content::LoadConfig<CurrencySprites>());
        Root().Bind<HudFlyingWidgetViewController>();
        Root().Bind<RewardItemShopFactory>(Template<RewardItemShop>{"RewardItemShopTemplate"});
        Root().Bind<InputControls>();
        Root().Bind<BackButtonProvider>();
        Root().Bind<RewardItemFactory>(Template<RewardItem>{"RewardItemTemplate"});
        Root().Bind<DialogPopupController>();
        StartShop();
        menu = Get<ShopMenuController>();
    }

    Ref<ShopMenuView> Open() {
        // The view exists only once the load has finished, so tests that read the row have to open
        // the menu first.
        Await(menu->LoadView({}), 5);
        return menu->View();
    }
    /// The display order of each slot that shows, and the pack on it, in the row's order.
    std::vector<std::string> Row() {
        std::vector<std::string> shown;
        for (const Ref<Node>& child : menu->View()->ShopListContent->GetNode().Children()) {
            const Ref<ShopListItemView> slot = child->Get<ShopListItemView>();
            // Children that are no slots, and slots switched off because nothing is on them, are
            // left out.
            if (!slot || !child->IsActive())
                continue;
            // An active slot is taken to hold a card; the card is used without a check.
            const Ref<ShopPackView> card = child->GetInChildren<ShopPackView>();
            shown.push_back(fmt::format("{} {}{}", slot->DisplayOrder,
                                        card->GetShopPackDetail().PackDetail->id,
                                        card->IsAvailable() ? "" : " sold out"));
        }
        return shown;
    }
    // Puts P_LIMIT on sale for 100 seconds from the start time, in the shop and in the save alike.
    void Sale(const std::string& id) {
        PlayerEventConfig config;
        config.eventID = id;
        config.calendarConfig = std::make_shared<CalendarItem>();
        config.calendarConfig->shopPacks = {"P_LIMIT"};
        shop->SetupLimitedTimeShopPack(id, config);
        Save().shopData.activeLTOs[id] = START_TIME + 100;
    }

    Ref<ShopMenuController> menu;
};

TEST_F(ShopMenuTest, EachDealShowsInTheSlotOfItsOrderAndABoughtOneStaysShownAsSoldOut) {
    Open();
    EXPECT_THAT(Row(), ElementsAre("1 P_HC", "2 P_SC", "3 O_FIRST_FREE_001"));
    EXPECT_TRUE(Save().userData.shopPacksViewed);

    // The free pack, bought through its card: the dialog follows, the card stays, sold out.
    const Ref<ShopPackView> free = menu->View()->ShopListContent->PackViews()[2];
    // The card is pressed twice in a row, and the pack gives five T. A count of 5 and not 10 shows
    // that the second press was refused.
    free->PurchaseRequested();
    free->PurchaseRequested();
    RunFor(0.2);
    EXPECT_EQ(Tickets(), 5);
    EXPECT_THAT(Row(), ElementsAre("1 P_HC", "2 P_SC", "3 O_FIRST_FREE_001 sold out"));
}

// A slot row has one placed slot, so a second offer for it needs another slot made at run time.
// The list is handed straight to the row, because the shop itself would show the same pack only
// once.
TEST_F(ShopMenuTest, TwoOffersOfOneSlotTakeItAndOneMadeBesideItAndTradePlacesWhenDrawnAgain) {
    Sale("first");
    // A second pack for the same slot: a sale of another pack row, made up here as the calendar would.
    Open();
    const auto second = std::make_shared<ShopOffer>("P_LIMIT", "5");
    second->ltoID = "second";
    // A copy, so the made-up second offer does not enter the shop's own list.
    auto contents = shop->ActiveLTOs();
    contents.push_back({contents[0].ListItem, contents[0].PackDetail, second});
    const Ref<ShopListView> row = menu->View()->ShopListContent;
    const ShopListView::PurchaseHandler none = [](ShopPackManager::ShopPackContent, Ref<ShopPackView>) {};
    row->ClearContent();
    row->RenderShopItems(contents, none);
    ASSERT_EQ(row->Slots().size(), 11u);
    // The made slot stands after the placed one in the row, but before it in the list.
    EXPECT_TRUE(row->Slots()[4]->IsSpawned());
    EXPECT_EQ(row->Slots()[5]->GetNode().SiblingIndex(), row->Slots()[4]->GetNode().SiblingIndex() - 1);
    const std::string firstAt = row->Slots()[5]->GetNode().Name();

    row->ClearContent();
    row->RenderShopItems(contents, none);
    // Still 11: clearing empties the made slot but keeps it, and the second drawing uses it again
    // instead of adding a twelfth.
    EXPECT_EQ(row->Slots().size(), 11u);
    // The first offer now takes the made slot, which comes first in the list.
    EXPECT_EQ(row->PackViews()[0]->GetNode().Parent()->Get<ShopListItemView>(), row->Slots()[4]);
    EXPECT_NE(row->Slots()[4]->GetNode().Name(), firstAt);
}

// The 30 hard currency is exactly the price of the starter pack. Opened directly, the popup
// appears although the player is still below the pack's level.
TEST_F(ShopMenuTest, TheStarterOfferIsMarkedBoughtAndSoldOutAtOnceWhileItsThanksWaitForThePopupToClose) {
    Money().AddHardCurrency(30, "test");
    const Ref<LTOController> lto = Get<LTOController>();
    const Task<> opening = lto->OpenLTO({}, false);
    RunFor(2);
    ASSERT_TRUE(opening.IsDone());
    const Ref<ShopPackView> card = lto->View()->ShopPackViewLTO;
    ASSERT_TRUE(card);
    card->PurchaseRequested();
    RunFor(0.5);
    // The thanks need the screen that this popup holds; the purchase does not wait for them.
    EXPECT_EQ(Money().HardCurrency(), 0);
    // The value 1 in place of a time marks the offer as bought, so it has to be written before the
    // thanks are shown, not after.
    EXPECT_EQ(shop->GetStarterPackTimestamp(), 1);
    EXPECT_FALSE(card->IsAvailable());
    EXPECT_FALSE(Get<DialogPopupController>()->IsLoaded());
    // Closing the popup frees the screen, and only then can the waiting dialog load.
    const Task<> closing = lto->UnloadView();
    RunFor(2);
    ASSERT_TRUE(closing.IsDone());
    RunUntil([&] { return Get<DialogPopupController>()->IsLoaded(); }, 5);
}

// Festivals and themes begin only for a player past the first-time tutorial, at level 6 and a twentieth of
// the way to 7, who has found the set S004, and while no starter offer waits to be shown or is open.
TEST_F(ShopMenuTest, CalendarEventsWaitForTheTutorialTheLevelTheSetAndTheStarterOffer) {
    // Each condition is broken alone while the others hold, and put right again before the next,
    // so a false answer can come only from the one under test.
    const auto requirements = Root().Create<PlayerEventStartRequirements>();
    const Ref<PlayerLevelManager> levels = Get<PlayerLevelManager>();
    levels->SetPlayerLevel(6);
    levels->SetXpThisLevel(10);
    Save().collectionData.MarkSetDiscovered("S004");
    EXPECT_FALSE(requirements->IsPlayerEventPrerequisitesMet()) << "the tutorial still runs";
    Save().tutorialData.MarkAllTutorialsCompleted();
    EXPECT_TRUE(requirements->IsPlayerEventPrerequisitesMet());

    // 8 points read as 6.04, so this level takes 200 points and 10 of them reach the needed 6.05
    // exactly. The bound itself is enough.
    levels->SetXpThisLevel(8);
    EXPECT_FALSE(requirements->IsPlayerEventPrerequisitesMet()) << "6.04";
    levels->SetXpThisLevel(10);
    Save().collectionData = {};
    EXPECT_FALSE(requirements->IsPlayerEventPrerequisitesMet()) << "S004 unknown";
    Save().collectionData.MarkSetDiscovered("S004");

    // The task is left running on purpose: the events must be held back while the popup is still
    // on its way, not just once it is open.
    const Task<> starter = shop->TryShowStarterPackPopupAsync(1000, false);
    EXPECT_FALSE(requirements->IsPlayerEventPrerequisitesMet()) << "the starter offer waits";
    Await(starter, 2);
    RunFor(1);
    ASSERT_TRUE(Get<LTOController>()->IsLoaded());
    EXPECT_FALSE(requirements->IsPlayerEventPrerequisitesMet()) << "the starter offer is open";
    Await(Get<LTOController>()->UnloadView(), 2);
    EXPECT_TRUE(requirements->IsPlayerEventPrerequisitesMet());
}

TEST_F(ShopMenuTest, TheShopOpensOnceAtLevelFourWhateverTheLevelUpMessageSays) {
    Root().Bind<ShopAvailability>();
    // The class was bound after the fixture had started the game, so the root is started again to
    // bring it up.
    Root().Start();
    const Ref<ShopAvailability> availability = Get<ShopAvailability>();
    int opened = 0;
    const auto listener = std::make_shared<Object>();
    availability->OnShopUnlocked.Add(listener.get(), [&] { ++opened; });
    // The message says 4 but the player is at 3, so the shop must stay shut. Later the player is
    // at 4 and the message says 2, and it opens: the message is only a prompt to look at the real
    // level. The further message must not announce it again.
    Get<PlayerLevelManager>()->SetPlayerLevel(3);
    MessagePost::Broadcast(MessageIDs::OnPlayerLevelUp, 4);
    EXPECT_FALSE(availability->IsShopUnlocked());
    EXPECT_EQ(opened, 0);
    Get<PlayerLevelManager>()->SetPlayerLevel(4);
    MessagePost::Broadcast(MessageIDs::OnPlayerLevelUp, 2);
    MessagePost::Broadcast(MessageIDs::OnPlayerLevelUp, 5);
    EXPECT_TRUE(availability->IsShopUnlocked());
    EXPECT_EQ(opened, 1);
}

TEST_F(ShopMenuTest, LevelOffersShowOneAtATimeAndTheBackButtonEndsOneAsItsButtonsDo) {
    const Ref<ShopPackPopupController> popup = Get<ShopPackPopupController>();
    // Both are asked for at once, and the second has to wait for the screen. Its task is finished
    // only when its own offer has been shown and closed.
    const Task<> first = popup->ShowShopPackPopupAsync(Deal("P_HC"), {});
    const Task<> second = popup->ShowShopPackPopupAsync(Deal("P_SC"), {});
    RunUntil([&] { return popup->View() && popup->View()->Card(); }, 5);
    EXPECT_EQ(popup->View()->Card()->GetShopPackDetail().PackDetail->id, "P_HC");

    // Back unloads the popup without its close request; the offer must still end and give the screen back.
    Get<InputControls>()->BackButton().Performed.Raise();
    // If the back button left the first offer unfinished, this wait would run out and the second
    // offer would not get its turn.
    Await(first, 5);
    RunUntil([&] { return popup->View() && popup->View()->Card(); }, 5);
    EXPECT_EQ(popup->View()->Card()->GetShopPackDetail().PackDetail->id, "P_SC");

    // Buying from the popup closes it, and the purchase goes on without it.
    Money().AddSoftCurrency(50);
    popup->View()->Card()->PurchaseRequested();
    Await(second, 5);
    EXPECT_EQ(Money().SoftCurrency(), 0);
    EXPECT_FALSE(popup->IsShowing());
    // The screen is free again: the thanks for the purchase get it.
    RunUntil([&] { return Get<DialogPopupController>()->IsLoaded(); }, 5);
}

// Nothing in the pond offers the visiting fish yet, so only this opens its screen.
TEST_F(ShopMenuTest, TheVisitingFishIsNotForSaleAndLeadsToTheShopOrCloses) {
    // The controller is bound here and not in the fixture, as no other test uses it.
    Root().Bind<VisitingFishMenuController>();
    const Ref<VisitingFishMenuController> visitor = Root().Resolve<VisitingFishMenuController>();
    const Ref<DialogPopupController> dialog = Get<DialogPopupController>();
    Await(visitor->ShowUI({}), 5);
    ASSERT_TRUE(visitor->IsLoaded());
    // Gives the player something to lose, so that the unchanged balance later shows that the press
    // took nothing.
    Money().AddHardCurrency(10, "test");

    // Every press of its price says it cannot be had, and a yes opens the shop.
    visitor->View()->BuyButton->OnClick.Raise();
    RunUntil([&] { return dialog->View() && dialog->View()->ConfirmButton; }, 5);
    dialog->View()->ConfirmButton->OnClick.Raise();
    RunUntil([&] { return menu->IsLoaded(); }, 5);
    EXPECT_EQ(Money().HardCurrency(), 10);
    // The shop was opened on top of the visitor's screen, so it is closed before the visitor's own
    // close button is tried.
    Await(menu->UnloadView(), 5);

    visitor->View()->CloseButton->OnClick.Raise();
    RunUntil([&] { return !visitor->IsLoaded(); }, 5);
}

TEST_F(ShopMenuTest, ScrollingToAKindThatIsNotShownLeavesTheRowWhereItIs) {
    Open();
    const Ref<ShopListView> row = menu->View()->ShopListContent;
    // A negative position is the sign that no such pack is in the row. The scroll has to check for
    // it, or it would move the row to a meaningless place.
    EXPECT_LT(row->GetPackPositionDataInScrollView("NOTHING", "Center").first, 0);
    row->ScrollToFirstPackOfType("NOTHING");
    // Leaves time for a scroll to become visible, in case one was started by mistake.
    RunFor(0.5);
    EXPECT_FLOAT_EQ(row->GetNode().Parent()->Parent()->Get<ScrollView>()->NormalisedPosition().x, 0);
}

} // namespace
} // namespace game
