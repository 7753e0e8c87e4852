/*
 * Drives the crab's screen through its controller and checks what a player would see or pay:
 * tickets bought, the countdown, the crab's words. The fixture fills the tables and bindings,
 * starts the hubs, then creates the controller and starts the manager, so a test can go straight
 * to ShowGacha. Tests act through the view's event and tab requests, let time run, and read the
 * outcome from the save, the manager and the view.
 */
#include "game/aquapedia/gacha/GachaController.h"
#include "game/aquapedia/gacha/GachaEntityDialogHUD.h"
#include "game/aquapedia/gacha/GachaItemRandomizer.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/aquapedia/gacha/GachaView.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/sheets/GachaDialogStatsItem.h"
#include "game/data/sheets/GachaStatsItem.h"
#include "game/data/sprites/CatalogueSpriteLookup.h"
#include "game/hud/ItemRenderers.h"
#include "game/hud/hubs/HubsTest.h"
#include "game/hud/hubs/TimerView.h"

namespace game {
namespace {

/// The crab's screen in its own scene, over boards of nine prizes of shells.
class GachaScreenTest : public HubsTest {
protected:
    GachaScreenTest() {
        BindGame();
        std::string rows;
        // One chance in each row leaves the draw no choice: row 4 of a list can only pay
        // "I_R_C1|4", four of that shell.
        for (const char* list : {"Normal", "BurntIn", "Premium", "Event"})
            for (int i = 1; i <= 9; ++i)
                rows += fmt::format(R"({}{{"id": "{}{}", "listType": "{}",
                                         "itemChances": [{{"itemID": "I_R_C1|{}", "probability": 1}}]}})",
                                    rows.empty() ? "" : ",", list, i, list, i);
        BindTable<GachaStatsItem>("[" + rows + "]");
        BindTable<GachaDialogStatsItem>("[]");
        Root().Bind<GachaItemRandomizer>();
        Root().Bind<GachaManager>();
        Root().Bind<ItemRendererBuilder>();
        Root().Bind<ItemRendererBuilderDecor>().Eager();
        Root().Bind<ItemRendererBuilderCrafting>().Eager();
        Root().Bind<ItemRendererBuilderPremiumTicket>().Eager();
        Root().BindInstance(Content::LoadConfig<ItemSprites>());
        Root().BindInstance(Content::LoadConfig<CurrencySprites>());
        StartHubs();
        // At a price of 20 this balance tells one purchase from two: 80 is left after the first,
        // 60 after a second.
        Save().userData.softC = 100;
        gacha = Root().Create<GachaController>();
        Await(Get<GachaManager>()->ManualStart({}));
    }

    // Asked of the controller at each call and not kept, so it is the view that the controller has
    // at that moment.
    Ref<GachaView> View() { return gacha->View(); }

    std::shared_ptr<GachaController> gacha;
};

TEST_F(GachaScreenTest, TwoShowsWhileTheScreenLoadsListenOnceSoATicketIsPaidForOnce) {
    // Two taps on the crab: the second starts while the first is still loading the scene.
    Task<> first = gacha->ShowGacha({});
    Task<> second = gacha->ShowGacha({});
    Await(std::move(first));
    Await(std::move(second));
    const int tickets = Get<GachaManager>()->GetTicketCount(GachaTicketType::Normal);

    View()->OnPurchaseTicketRequested.Raise(ItemType::SoftCurrency, 20);
    EXPECT_EQ(Get<CurrencyManager>()->SoftCurrency(), 80);
    EXPECT_EQ(Get<GachaManager>()->GetTicketCount(GachaTicketType::Normal), tickets + 1);
}

TEST_F(GachaScreenTest, ABoardThatRunsOutIsDealtAgainAndCountsDownAgain) {
    Await(gacha->ShowGacha({}));
    const Ref<TimerView> countdown = View()->Countdown();
    // The board is shown again, due in two seconds.
    auto& boards = Save().entityData.gachaData;
    // `boards` refers to the save itself, so the time set by a new deal is seen through it further
    // down.
    boards.normalRefreshTimestamp = Clock().GetCurrentTimestamp() + 2;
    View()->RequestTabLoad(GachaTicketType::Normal);
    RunFor(0.5);
    ASSERT_TRUE(countdown->IsTimerActive());

    Skip(3);
    RunFor(1);
    // Only a new deal can set a time over an hour ahead: the old one was two seconds away, and
    // three have been skipped.
    EXPECT_GT(boards.normalRefreshTimestamp, Clock().GetCurrentTimestamp() + 3600);
    EXPECT_TRUE(countdown->IsEnabled());
    EXPECT_TRUE(countdown->IsTimerActive());
}

TEST_F(GachaScreenTest, TheCrabSpeaksOfTheBoardChosenSoItAsksForNoDigThatItsTicketsDoNotAllow) {
    // Tickets for the sand and none for the festival.
    Save().userData.tickets = 3;
    Save().userData.ticketsEvent = 0;
    Await(gacha->ShowGacha({}));
    // Reads the bubble afresh at each check. Neither of the two prefixes begins the other, so
    // starts_with tells the answers apart.
    const auto said = [&] { return View()->Bubble()->SaidKey(); };
    EXPECT_TRUE(said().starts_with("GACHA_DIALOGUE_TICKETS_"));

    View()->RequestTabLoad(GachaTicketType::Event);
    RunFor(0.5);
    EXPECT_TRUE(said().starts_with("GACHA_DIALOGUE_NO_TICKETS_")) << said();
    View()->RequestTabLoad(GachaTicketType::Normal);
    RunFor(0.5);
    EXPECT_TRUE(said().starts_with("GACHA_DIALOGUE_TICKETS_")) << said();
}

} // namespace
} // namespace game
