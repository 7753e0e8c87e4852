/*
 * Checks when a reward of each kind may be forced. That depends on the time played, the ordinary
 * rewards since the last forced one, the player's level and limits by the day. Play time is read
 * from the save and the day from the clock, so the tests move the two separately: playing does not
 * bring on the next day.
 */
#include "foundation/TimeManager.h"
#include "game/data/ILevelProvider.h"
#include "game/data/save/ForcedItemManager.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

struct FixedLevel final : Object, ILevelProvider {
    int CurrentLevel() const override { return level; }
    bool IsMaxLevel() const override { return false; }
    int MaxLevel() const override { return 99; }
    int CurrentXpThisLevel() const override { return 0; }
    int GetXPRequiredForLevel(int) const override { return 1; }

    // High enough that no kind is held back by level unless a test lowers it.
    int level = 4;
};

/// Begins on an odd day of the year.
class ForcedItemTest : public EngineTest {
protected:
    ForcedItemTest() {
        Root().Bind<TimeManager>();
        Root().Bind<PeloraGameData>();
        Root().Bind<FixedLevel>().As<ILevelProvider>();
        rules = Root().Create<ForcedItemManager>();
        rules->EnableEventTicketSupport(true);
        Root().Resolve<TimeManager>()->SetEpoch(START_TIME);
    }

    // Ten rewards by default meet the count needed, so that only the time decides.
    void Play(int seconds, int ordinaryRewards = 10) {
        Root().Resolve<PeloraGameData>()->userData.timePlayed += seconds;
        while (ordinaryRewards-- > 0)
            rules->IncrementConsecutiveNormalChestCount();
    }
    void NextDay() { Root().Resolve<TimeManager>()->AddTimeCheated(TimeSpan::FromDays(1)); }
    // The kinds come in a fixed order, each followed by a blank, hence the blank that ends the
    // expected texts.
    std::string Allowed() const {
        return fmt::format("{}{}{}{}", rules->CanForceEventTicketItem() ? "ET " : "",
                           rules->CanForceTicketItem() ? "T " : "", rules->CanForceHCItem() ? "HC " : "",
                           rules->CanForceSCItem() ? "SC " : "");
    }

    std::shared_ptr<ForcedItemManager> rules;
};

TEST_F(ForcedItemTest, EachKindHasItsWaitAndItsLevel) {
    int played = 0;
    for (const auto& [seconds, allowed] : {std::pair{59, ""},
                                           {60, "ET "},
                                           {149, "ET "},
                                           {150, "ET SC "},
                                           {1799, "ET SC "},
                                           {1800, "ET T SC "},
                                           {3599, "ET T SC "},
                                           {3600, "ET T HC SC "}}) {
        // The table holds totals, so only the difference is played: from 149 to 150 is one second.
        Play(seconds - std::exchange(played, seconds));
        EXPECT_EQ(Allowed(), allowed) << seconds;
    }
    // All waits are over by now. Level 3 loses both kinds of ticket, and level 1 loses the rest.
    for (const auto& [level, allowed] : {std::pair{3, "HC SC "}, {2, "HC SC "}, {1, ""}}) {
        Root().Resolve<FixedLevel>()->level = level;
        EXPECT_EQ(Allowed(), allowed) << level;
    }
}

TEST_F(ForcedItemTest, AForcedRewardNeedsTenOrdinaryOnesAgain) {
    Play(3600);
    rules->MarkSCChestForced();
    // One second short of the 150 for SC and one reward short of ten. The missing reward holds
    // back every kind, not just the one forced.
    Play(149, 9);
    EXPECT_EQ(Allowed(), "");
    Play(0, 1);
    // The tenth reward frees the others, while SC still lacks its last second.
    EXPECT_EQ(Allowed(), "ET T HC ");
}

TEST_F(ForcedItemTest, DailyLimitsBeginAgainEachDay) {
    rules->MarkEventTicketChestForced();
    // Each pass uses up one more of the day's HC and tickets: tickets are gone after two, HC after
    // three, and SC has no limit within these passes. Playing comes after the marks, as a forced
    // reward starts the wait anew.
    for (const char* allowed : {"T HC SC ", "HC SC ", "SC "}) {
        rules->MarkHCChestForced();
        rules->MarkTicketChestForced();
        Play(3600);
        EXPECT_EQ(Allowed(), allowed);
    }
    NextDay();
    // Tickets and HC are back after one day, but the event ticket takes two.
    EXPECT_EQ(Allowed(), "T HC SC ");
    NextDay();
    EXPECT_EQ(Allowed(), "ET T HC SC ");
}

} // namespace
