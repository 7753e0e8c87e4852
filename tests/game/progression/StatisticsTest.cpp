/*
 * Checks how broadcast messages, returns to focus and species releases end up in the saved
 * achievement counters and in the values of the achievement records, and how the leaderboard keeps
 * its release count by month. The two achievement fixtures start the game and then wait for the
 * statistics manager's start, so that a test can broadcast at once and read the result from the
 * save or the record table. The leaderboard fixture instead writes the save between binding and
 * starting, and leaves the manager's own start to the test that is about it.
 */
#include "engine/data/Content.h"
#include "foundation/FoundationCore.h"
#include "game/creatures/fish/FishStates.h"
#include "game/data/sheets/AchievementItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/PeloraLeaderboardManager.h"
#include "game/progression/PeloraStatisticsManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;

class StatisticsTest : public ProgressionTest {
protected:
    StatisticsTest() {
        StartGame();
        Await(Get<PeloraStatisticsManager>()->ManualStart({}));
    }

    std::vector<std::string> Values() {
        std::vector<std::string> values;
        for (const auto& record : Get<IDatabaseTable<AchievementItem>>()->GetAllItemsSynchronous())
            values.push_back(fmt::format("{}={}", record->id, record->CurrentValue()));
        return values;
    }
    // Lets whole days of 86400 seconds pass, then takes the focus away and gives it back, which
    // the counters treat as a launch. With 0 days it is another launch on the same day.
    void NextLaunch(int days) {
        Skip(days * 86400);
        Get<FoundationCore>()->OnAppFocusChange.Raise(false);
        Get<FoundationCore>()->OnAppFocusChange.Raise(true);
    }
};

TEST_F(StatisticsTest, LaunchesOnDaysInARowAreCounted) {
    // The rows run in order on one save, so each builds on the row before. From the second row on,
    // a gap of one day raises both numbers, a gap of 0 leaves both (3 and 4), and a gap of two
    // days restarts the run at 1 while the total still grows from 4 to 5.
    for (const auto& [days, inRow, count] :
         {std::tuple{0, 1, 2}, {1, 2, 3}, {1, 3, 4}, {0, 3, 4}, {2, 1, 5}, {1, 2, 6}}) {
        NextLaunch(days);
        EXPECT_EQ(Save().achievementData.loginDaysInRowCount, inRow) << days;
        EXPECT_EQ(Save().achievementData.loginDaysCount, count) << days;
    }
    // The last row left a run of 2 and a total of 6, so this record shows the run and not the
    // total.
    EXPECT_THAT(Values(), testing::Contains("e=2"));
}

TEST_F(StatisticsTest, EachMessageSetsTheValueOfItsOwnAchievements) {
    MessagePost::Broadcast(MessageIDs::OnSetDiscovered, std::string("S001"));
    MessagePost::Broadcast(MessageIDs::OnSetDiscovered, std::string("S001"));
    // The first brace and the three in the list make the school of four behind a=4.
    MessagePost::Broadcast(MessageIDs::OnCreateSchool, SchoolData{{}, {{}, {}, {}}});
    // The Ref holds no fish, so the count must rise from the message alone.
    MessagePost::Broadcast(MessageIDs::OnFishFed, Ref<FishEntity>());

    // "onFishFed" names no message, so no fish fed ever reaches it.
    EXPECT_THAT(Values(), ElementsAre("b=1", "a=4", "c=0", "d=0", "e=1", "f=0"));
    EXPECT_EQ(Save().achievementData.fishFedCount, 1);
}

TEST_F(StatisticsTest, ASetCountsOnceAsEstablishedAndOnceAsThriving) {
    // Each species of S002 thrives after two releases, and the set with them.
    const auto collection = Get<CollectionManager>();
    for (const char* species : {"010", "011"})
        collection->MarkSpeciesReleased(species);
    // One release of each species is enough to establish the set, but not for it to thrive.
    EXPECT_EQ(Save().achievementData.establishedSetCount, 1);
    EXPECT_EQ(Save().achievementData.thrivingSetCount, 0);
    for (const char* species : {"010", "011", "011"})
        collection->MarkSpeciesReleased(species);
    // By now 010 has two releases and 011 three. Announcing the milestone once more must leave
    // both counts at 1.
    MessagePost::Broadcast(MessageIDs::OnSetMilestoneReached, std::string("010"));
    EXPECT_EQ(Save().achievementData.establishedSetCount, 1);
    EXPECT_EQ(Save().achievementData.thrivingSetCount, 1);
    EXPECT_THAT(Values(), testing::IsSupersetOf({"c=1", "d=1"}));
}

// The game's own achievements follow what it counts: a first meal earns the first of them, a school of four
// the one for schools, and the tenth level the one that waits for it, but not yet the top level's.
class PondAchievementsTest : public ProgressionTest {
protected:
    PondAchievementsTest() {
        // The table file wraps its rows in an object, so the array is taken out and turned back
        // into text. It has to be in place before StartGame.
        achievements =
            Json::Parse(Content::ReadText(Content::Require("tables", "Database_Achievements", ".json")))
                .At("_items")
                .Dump();
        StartGame();
        Await(Get<PeloraStatisticsManager>()->ManualStart({}));
    }

    // Reaching the target is enough, and going past it still counts. The id must have a row,
    // because the record is read without a check.
    bool Earned(const std::string& id) {
        const auto record = Get<IDatabaseTable<AchievementItem>>()->GetItemSynchronous(id);
        return record->CurrentValue() >= record->TargetValue();
    }
};

TEST_F(PondAchievementsTest, PlayEarnsThem) {
    // Asked before the meal as well, so that the later true can only come from the broadcast.
    EXPECT_FALSE(Earned("ACH_FIRST_MEAL"));
    MessagePost::Broadcast(MessageIDs::OnFishFed, Ref<FishEntity>());
    EXPECT_TRUE(Earned("ACH_FIRST_MEAL"));
    EXPECT_FALSE(Earned("ACH_WELL_FED"));

    MessagePost::Broadcast(MessageIDs::OnCreateSchool, SchoolData{{}, {{}, {}, {}}});
    EXPECT_TRUE(Earned("ACH_SCHOOL"));
    MessagePost::Broadcast(MessageIDs::OnPlayerLevelUp, 10);
    EXPECT_TRUE(Earned("ACH_LEVEL_10"));
    EXPECT_FALSE(Earned("ACH_LEVEL_35"));
}

class LeaderboardTest : public ProgressionTest {
protected:
    // Leaves a count of 5 that belongs to month 0, while the clock stands at a later month. Each
    // test below begins from this outdated count.
    LeaderboardTest() {
        BindGame();
        Save().leaderboardData.fishReleasedMonthly = 5;
        Save().leaderboardData.monthlyLeaderboardCounter = 0;
        StartGame();
        leaderboard = Get<PeloraLeaderboardManager>();
    }

    Ref<PeloraLeaderboardManager> leaderboard;
};

TEST_F(LeaderboardTest, AMonthIsCountedFromTheLaunchOfTheLeaderboard) {
    constexpr int64_t LAUNCH = PeloraLeaderboardManager::LEADERBOARD_SYSTEM_LAUNCH_TIME_STAMP;
    constexpr int64_t MONTH = PeloraLeaderboardManager::MONTHLY_LEADERBOARD_DURATION;
    // Months are whole durations since the launch, rounded down: one second before the first
    // duration ends is still month 0, the next second is month 1, and 5 seconds into the
    // thirteenth duration gives 12.
    for (const auto& [timestamp, month] :
         {std::pair{LAUNCH, 0}, {LAUNCH + MONTH - 1, 0}, {LAUNCH + MONTH, 1}, {LAUNCH + 12 * MONTH + 5, 12}})
        EXPECT_EQ(PeloraLeaderboardManager::MonthOf(timestamp), month) << timestamp;
}

TEST_F(LeaderboardTest, TheStartDoesNotPostAnEarlierMonthsCountAsThisOnes) {
    Await(leaderboard->ManualStart({}));
    EXPECT_EQ(Save().leaderboardData.monthlyLeaderboardCounter,
              PeloraLeaderboardManager::MonthOf(START_TIME));
    EXPECT_EQ(Save().leaderboardData.fishReleasedMonthly, 0);

    // A reset clears the month as well as the count, so the month goes back to 0 and not to the
    // current one.
    Save().leaderboardData.fishReleasedMonthly = 3;
    leaderboard->ResetLeaderboard();
    EXPECT_EQ(Save().leaderboardData.fishReleasedMonthly, 0);
    EXPECT_EQ(Save().leaderboardData.monthlyLeaderboardCounter, 0);
}

TEST_F(LeaderboardTest, OnlyAPostDuringAnEventMovesToANewMonth) {
    // No end time is set yet, so no event runs and the old count of 5 stays.
    leaderboard->TryUpdateLeaderboard();
    EXPECT_EQ(Save().leaderboardData.fishReleasedMonthly, 5);
    // An event still runs in the very second of its end time. One second later it is over.
    runningEvent->endTime = START_TIME;
    EXPECT_TRUE(leaderboard->HasEvent());
    leaderboard->TryUpdateLeaderboard();
    EXPECT_EQ(Save().leaderboardData.fishReleasedMonthly, 0);
    Skip(1);
    EXPECT_FALSE(leaderboard->HasEvent());
}

TEST_F(LeaderboardTest, AReleaseAfterTheMonthsEndCountsTowardsTheNewMonth) {
    // The saved count belongs to month 0, long before now.
    runningEvent->endTime = START_TIME + 100;
    // A release that does not count for the event leaves the old month alone too. The first one
    // that does count drops the 5 and then adds itself, which gives 1 and not 6.
    leaderboard->CountEventFishRelease("001");
    EXPECT_EQ(Save().leaderboardData.fishReleasedMonthly, 5);
    leaderboard->CountEventFishRelease("900");
    EXPECT_EQ(Save().leaderboardData.fishReleasedMonthly, 1);
    EXPECT_EQ(Save().leaderboardData.monthlyLeaderboardCounter,
              PeloraLeaderboardManager::MonthOf(START_TIME));
    leaderboard->CountEventFishRelease("901");
    EXPECT_EQ(Save().leaderboardData.fishReleasedMonthly, 2);

    // Without an end time there is no event, and the same species that counted before adds
    // nothing.
    runningEvent->endTime.reset();
    leaderboard->CountEventFishRelease("900");
    EXPECT_EQ(Save().leaderboardData.fishReleasedMonthly, 2);
}

} // namespace
} // namespace game
