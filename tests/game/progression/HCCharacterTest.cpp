/*
 * Follows a hired visitor through trial, paid hire, last day, time out and departure, along with
 * the daily reward and the shop offer. Two kinds of time matter: a hire is measured in seconds
 * from its start, while rewards and the final departure go by UTC calendar days. Tests move the
 * clock with Later, which also lets the check loop run, and compare the recorded events in order.
 * The loop runs only after StartCheckLoop, so tests without it see state changes made by direct
 * calls alone.
 */
#include "game/progression/HCCharacterManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int64_t HOUR = 3600, DAY = 24 * HOUR;

/// Begins at 10:00 UTC on a day D, which is START_TIME and a day less two hours.
class HCCharacterTest : public ProgressionTest {
protected:
    HCCharacterTest() {
        AddTexts("World_English", {{"HCCHAR_LEAVING", "Leaving"}, {"HCCHAR_LAST_DAY", "Last day"}});
        StartFoundation();
        StartGame();
        character = Get<HCCharacterManager>();
        // The start is awaited before the listeners are added, so nothing announced during it ends
        // up in said.
        Await(character->ManualStart({}));
        for (const auto& [event, name] : {std::pair{&character->OnHCCharacterLastDay, "last day"},
                                          {&character->OnHCCharacterTimeOut, "time out"},
                                          {&character->OnHCCharacterLeave, "leave"},
                                          {&character->OnHCCharacterRewardReady, "reward"}})
            event->Add(_listener.get(), [this, name] { said.push_back(name); });
        // START_TIME is at noon, so 22 hours on it is 10:00 the next day.
        Skip(DAY - 2 * HOUR);
    }

    /// Moves the clock on and lets the check loop look.
    void Later(int64_t seconds) {
        // The clock must move first, or the loop would check against the old time.
        Skip(seconds);
        Step(2);
    }
    HCCharacterDataBucket& Hire() { return Save().hcCharacterData; }

    Ref<HCCharacterManager> character;
    std::vector<std::string> said;

private:
    std::shared_ptr<Object> _listener = std::make_shared<Object>();
};

TEST_F(HCCharacterTest, ATrialPaysOnEachOfTheFourDaysItTouchesAndGoesOnTheFifth) {
    character->HireHCCharacter(3);
    character->StartCheckLoop();
    Step(2);
    EXPECT_THAT(said, ElementsAre("reward"));
    character->GiveReward();
    // The steps add up: D 23:59:59, D+1 00:00, D+2 12:00, D+3 09:00, D+3 10:00, D+3 23:00 and D+4
    // 00:00. The second reward is due at midnight, only 14 hours after the first. At D+2 12:00
    // there are 22 hours left, which makes it the last day. After the time out the visitor stays
    // active, without a reward, until midnight.
    struct Day {
        int64_t later;
        bool due;
        bool active;
        std::vector<std::string> said;
    };
    // The hire began at 10:00 on D and ends at 10:00 on D+3; the visitor leaves on D+4.
    for (const auto& [later, due, active, heard] :
         std::vector<Day>{{14 * HOUR - 1, false, true, {}},
                          {1, true, true, {"reward"}},
                          {DAY + 12 * HOUR, true, true, {"last day", "reward"}},
                          {21 * HOUR, true, true, {"reward"}},
                          {HOUR, false, true, {"time out"}},
                          {13 * HOUR, false, true, {}},
                          {HOUR, false, false, {"leave"}}}) {
        said.clear();
        Later(later);
        EXPECT_EQ(character->ShouldGiveReward(), due) << later;
        EXPECT_EQ(character->IsHCCharacterActive(), active) << later;
        EXPECT_EQ(said, heard) << later;
        // A due reward has to be collected, or it would still be due in the next row.
        if (due)
            character->GiveReward();
    }
    // One payment of 12 for each of D, D+1, D+2 and D+3.
    EXPECT_EQ(Save().userData.hardC, 4 * 12);
    EXPECT_EQ(Hire().hireTime, -1);
    EXPECT_EQ(Hire().lastRewardTime, -1);
}

TEST_F(HCCharacterTest, APackLengthensARunningHireAndStartsAnotherOnceItHasRunOut) {
    character->HireHCCharacter(3);
    const int64_t start = Hire().hireTime;
    Later(HOUR);
    character->HireHCCharacter(7);
    // The running hire keeps its start and only grows, 3 + 7 = 10 days; the added pack also ends
    // its standing as a trial.
    EXPECT_EQ(Hire().hireTime, start);
    EXPECT_EQ(Hire().hireDuration, 10);
    EXPECT_FALSE(character->IsFreeTrial());

    character->StartCheckLoop();
    character->GiveReward();
    // One hour has already gone by, so this lands exactly on the end of the ten days.
    Later(10 * DAY - HOUR);
    EXPECT_TRUE(character->IsCurrentlyLeaving());
    Hire().SetDiscountViewed(true);
    // It is now noon on the day the hire ended, before the midnight departure, so the next pack
    // meets a visitor who is still leaving.
    Later(2 * HOUR);
    character->HireHCCharacter(7);
    EXPECT_EQ(Hire().hireTime, Clock().GetCurrentTimestamp());
    EXPECT_FALSE(character->IsCurrentlyLeaving());
    EXPECT_FALSE(Hire().discountViewed);
}

TEST_F(HCCharacterTest, ARewardCollectedOnTheDayOfANewHireIsNotPaidAgainThatDay) {
    character->HireHCCharacter(1);
    Later(20 * HOUR);
    character->GiveReward();
    Later(5 * HOUR);
    character->HireHCCharacter(5);
    EXPECT_EQ(Hire().hireTime, Clock().GetCurrentTimestamp());
    // The first hire ended at 10:00 on D+1 and its reward was collected at 06:00 that day. The new
    // hire starts at 11:00, so the day is already paid; 13 hours later D+2 begins and a reward is
    // due.
    EXPECT_FALSE(character->ShouldGiveReward());
    Later(13 * HOUR);
    EXPECT_TRUE(character->ShouldGiveReward());
}

TEST_F(HCCharacterTest, TheLastDayBeginsADayBeforeTheEnd) {
    character->HireHCCharacter(3);
    for (const auto& [left, lastDay, desc] : {std::tuple{DAY, false, ""},
                                              {DAY - 1, true, "Last day"},
                                              {1, true, "Last day"},
                                              {0, false, "Last day"},
                                              {-1, false, "Leaving"}}) {
        // Moves the start back so that exactly the wanted number of seconds is left of a three-day
        // hire.
        Hire().hireTime = Clock().GetCurrentTimestamp() - 3 * DAY + left;
        EXPECT_EQ(character->IsLastDay(), lastDay) << left;
        const auto icons = character->GetHCCharacterIconData();
        ASSERT_EQ(icons.size(), 1u);
        EXPECT_EQ(icons[0].Desc, desc) << left;
        // The icon has either a text or a countdown. With 0 seconds left the last day is over, but
        // its text stays until one second later.
        EXPECT_EQ(static_cast<bool>(icons[0].CountdownFunc), std::string(desc).empty()) << left;
    }
}

TEST_F(HCCharacterTest, TheFullPricePackIsOfferedOnlyOutsideATrial) {
    EXPECT_EQ(character->GetValidShopPackID(), "");
    Get<PlayerLevelManager>()->SetPlayerLevel(5);
    Get<PlayerLevelManager>()->SetXpThisLevel(100);
    EXPECT_EQ(character->GetValidShopPackID(), "O_HCCHAR_001");
    EXPECT_FALSE(character->DiscountShopPackAvailable());

    character->HireHCCharacter(3);
    EXPECT_EQ(character->GetValidShopPackID(), "");
    character->HireHCCharacter(4);
    EXPECT_EQ(character->GetValidShopPackID(), "");
    // The hire is 3 + 4 = 7 days long, so this leaves a second less than one day; the pack is
    // offered again, now with its discount.
    Later(6 * DAY + 1);
    EXPECT_EQ(character->GetValidShopPackID(), "O_HCCHAR_001");
    EXPECT_TRUE(character->DiscountShopPackAvailable());
}

TEST_F(HCCharacterTest, TheTrialComesOnceTheSecondRoomIsOpenAndThePlayerIsFarEnough) {
    character->StartCheckLoop();
    MessagePost::Broadcast(MessageIDs::OnRoomUnlocked, 1);
    // The room is open but the player has not come far enough, so this check starts no visit.
    Later(1);
    EXPECT_FALSE(character->IsHCCharacterActive());

    Get<PlayerLevelManager>()->SetPlayerLevel(5);
    Get<PlayerLevelManager>()->SetXpThisLevel(100);
    // The message is not sent again: a later check of the loop notices the new level by itself.
    RunFor(11);
    EXPECT_TRUE(character->IsFreeTrial());
    EXPECT_TRUE(Hire().initialVisitClaimed);
}

TEST_F(HCCharacterTest, AWaitingRewardIsAnnouncedAtEveryCheck) {
    character->HireHCCharacter(3);
    character->StartCheckLoop();
    RunFor(25);
    // Three in 25 seconds fits a check at the start and one every ten seconds; the uncollected
    // reward is repeated at each.
    EXPECT_THAT(said, ElementsAre("reward", "reward", "reward"));
    character->Cleanup();
    RunFor(20);
    EXPECT_EQ(said.size(), 3u);
}

TEST_F(HCCharacterTest, TheDeveloperCanShortenAHireToADay) {
    character->HireHCCharacter(3);
    character->DebugModifyHireDurationBy(-5);
    // 3 - 5 would be -2, but a hire is held at one day or more. The next change counts from that
    // 1, giving 3.
    EXPECT_EQ(Hire().hireDuration, 1);
    character->DebugModifyHireDurationBy(2);
    EXPECT_EQ(Hire().hireDuration, 3);
}

TEST_F(HCCharacterTest, TheSameConversationIsNeverHeardTwiceInARow) {
    EXPECT_THAT(character->GetConversationDataForType(HCConversationType::hire).first, ElementsAre("HIRE_1"));
    // With a single conversation of this type there is nothing else to choose, so it is repeated;
    // the rule below needs a type with several.
    EXPECT_THAT(character->GetConversationDataForType(HCConversationType::hire).first, ElementsAre("HIRE_1"));
    std::string last;
    for (int talk = 0; talk < 20; ++talk) {
        const std::string line = character->GetConversationDataForType(HCConversationType::misc).first.at(0);
        EXPECT_NE(line, last);
        last = line;
    }
}

} // namespace
} // namespace game
