/*
 * Runs weekend bonuses and limited sales through the calendar loader and reads the outcome back
 * from the save. Each test fills the loader's calendar with entries placed around START_TIME and
 * calls Start for the first pass; where a later pass matters, NextCheck moves on and looks again.
 * A bonus shows as time left on the buff B_XP, a sale as an entry in shopData.activeLTOs.
 */
#include "game/data/save/PeloraGameData.h"
#include "game/events/BrennockEventStrategyFactory.h"
#include "game/events/CalendarFixture.h"
#include "game/progression/BuffManager.h"
#include "game/progression/LTOManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shop/ShopButton.h"

namespace game {
namespace {

/// Weekend bonuses and limited sales, made by the game's own factory and run by the loader.
class SimpleEventsTest : public CalendarTest {
protected:
    SimpleEventsTest() {
        BindGame();
        BindLoader();
        Root().Bind<BrennockEventStrategyFactory>().As<EventStrategyFactory>();
        Root().Bind<ShopAvailability>();
        // The shop opens at level 4.
        Profile().level = 5;
        StartGame();
        Await(Get<LTOManager>()->ManualStart({}));
        TakeLoader();
    }

    /// Every entry offers the same sale.
    static std::shared_ptr<CalendarItem> Entry(const std::string& id, const std::string& type, int64_t start,
                                               int64_t end) {
        auto item = CalendarTest::Entry(id, type, start, end);
        item->shopPacks = {"O_SALE"};
        return item;
    }
    int64_t BuffLeft(const std::string& buff) { return Get<BuffManager>()->GetBuffRemainingTime(buff); }
    // Sales are saved under the calendar entry's id, not the pack's, and the value kept there is
    // the time the sale ends.
    bool SaleRuns(const std::string& id) { return Save().shopData.activeLTOs.contains(id); }
};

TEST_F(SimpleEventsTest, AWeekendBonusRunsItsBuffToTheEventsEndAndASaleOpensAndClosesWithItsWindow) {
    loader->calendar = Calendar{
        Entry("DOUBLE_XP", "weekendBonus", START_TIME - 10, START_TIME + 3600),
        Entry("Market", "limitedSale", START_TIME + 100, START_TIME + 200),
    };
    Start();
    // The buff lasts from now to the event's end: 3600 seconds, not the 3610 of the whole window.
    EXPECT_EQ(BuffLeft("B_XP"), 3600);
    EXPECT_FALSE(SaleRuns("Market"));

    NextCheck(100);
    EXPECT_TRUE(SaleRuns("Market"));
    EXPECT_EQ(Save().shopData.activeLTOs.at("Market"), START_TIME + 200);

    // This makes 201 seconds since the start, one past the sale's end at 200. The 3400 below bring
    // it to 3601, one past the bonus's end.
    NextCheck(101);
    EXPECT_FALSE(SaleRuns("Market"));
    ASSERT_EQ(Save().eventData.activeEvents.size(), 1);

    // The bonus leaves its buff to run out by itself, at the event's end.
    NextCheck(3400);
    EXPECT_TRUE(Save().eventData.activeEvents.empty());
    EXPECT_LE(BuffLeft("B_XP"), 0);
}

TEST_F(SimpleEventsTest, ABonusTopsARunningBuffUpToTheEventsEndAndNeverShortensIt) {
    for (const auto& [buffLeft, expected] :
         std::vector<std::pair<int, int64_t>>{{7200, 18000}, {18000, 18000}, {20000, 20000}}) {
        // Each case must begin with no buff and no running event, or the round before would decide
        // its result.
        Save().buffData.buffDict.clear();
        Get<BuffManager>()->ApplyBuff("B_XP", buffLeft);
        Save().eventData.activeEvents.clear();
        loader->calendar = Calendar{Entry("DOUBLE_XP", "weekendBonus", START_TIME - 10, START_TIME + 18000)};
        Start();
        EXPECT_EQ(BuffLeft("B_XP"), expected) << buffLeft;
        // The loader has to stop before the next round gives it a new calendar and starts it
        // again.
        Await(loader->StopController());
    }
}

TEST_F(SimpleEventsTest, BelowTheShopsLevelNeitherStartsUntilThePlayerReachesIt) {
    Get<PlayerLevelManager>()->SetPlayerLevel(2);
    loader->calendar = Calendar{
        Entry("DOUBLE_XP", "weekendBonus", START_TIME - 10, START_TIME + 3600),
        Entry("Market", "limitedSale", START_TIME - 10, START_TIME + 3600),
        Entry("UNKNOWN", "weekendBonus", START_TIME - 10, START_TIME + 3600),
    };
    Start();
    EXPECT_TRUE(Save().eventData.activeEvents.empty());

    Get<PlayerLevelManager>()->SetPlayerLevel(5);
    NextCheck(1);
    // The level held back all three entries alike, and UNKNOWN becomes active with the others.
    EXPECT_EQ(Save().eventData.activeEvents.size(), 3);
    // Counted from the clock because the bonus began late: the buff still ends with the event and
    // does not get a full 3600 seconds.
    EXPECT_EQ(BuffLeft("B_XP"), START_TIME + 3600 - Clock().GetCurrentTimestamp());
    EXPECT_TRUE(SaleRuns("Market"));
}

} // namespace
} // namespace game
