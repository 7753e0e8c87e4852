/*
 * Feeds points to PlayerLevelManager and follows them into the level, the points left over, the
 * rewards and the messages. The expected numbers come from the LEVELS table of the base fixture,
 * where xpRequired is the cost of one step and not a running total.
 */
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;

class PlayerLevelTest : public ProgressionTest {
protected:
    PlayerLevelTest() {
        StartGame();
        levels = Get<PlayerLevelManager>();
        levels->OnLevelReached.Add(_reached.get(), [this](int level) { reached.push_back(level); });
    }

    Ref<PlayerLevelManager> levels;
    std::vector<int> reached;

private:
    std::shared_ptr<Object> _reached = std::make_shared<Object>();
};

TEST_F(PlayerLevelTest, OneGainCanPassSeveralLevelsEachRewardedInTurn) {
    Hear<MessageIDs::OnXPGain, MessageIDs::OnPlayerLevelUp, MessageIDs::OnInventoryModified>();
    // Starts the real gain from within a level: 50 + 250 = 300 pays 100 for level 2 and 150 for
    // level 3, and leaves 50.
    levels->AddXp(50);
    heard.clear();

    levels->AddXp(250);

    EXPECT_EQ(levels->PlayerLevel(), 3);
    EXPECT_EQ(levels->XpThisLevel(), 50);
    EXPECT_EQ(Profile().level, 3);
    EXPECT_EQ(Profile().xpThisLevel, 50);
    EXPECT_THAT(reached, ElementsAre(2, 3));
    // The rewards of level 2, then of level 3, come first, with two messages per item. The gain
    // and the level-up follow once each, and the latter names only the final level.
    EXPECT_THAT(heard, ElementsAre("OnInventoryModified", "OnInventoryModified SC|2", "OnInventoryModified",
                                   "OnInventoryModified I_R_C1|2", "OnInventoryModified",
                                   "OnInventoryModified T|3", "OnXPGain 250", "OnPlayerLevelUp 3"));
    EXPECT_TRUE(Logged("Leveling up to level: 3, giving rewards: T|3"));
}

TEST_F(PlayerLevelTest, LevelsAreReadInTheOrderOfTheirNumbers) {
    // Level 4 is worth 200 points; its first reward cannot be held, and the second is paid all the same.
    for (const auto& [gain, level, points] : {std::tuple{99, 1, 99}, {1, 2, 0}, {150, 3, 0}, {200, 4, 0}}) {
        // Meeting the cost exactly is enough: 99 + 1 reaches level 2 with 0 left. The table lists
        // level 3 before level 2, so going by row order would ask 150 here.
        levels->AddXp(gain);
        EXPECT_EQ(levels->PlayerLevel(), level) << gain;
        EXPECT_EQ(levels->XpThisLevel(), points) << gain;
    }
    EXPECT_TRUE(Logged("Adding item (I_ST_001) to inventory failed."));
    // 2 from level 2 and 4 from level 4; the reward of level 1 is not paid, as the player starts
    // there.
    EXPECT_EQ(Save().userData.softC, 2 + 4);

    levels->AddXp(50);
    EXPECT_FLOAT_EQ(levels->FractionalLevel(), 4.25f);
    EXPECT_EQ(levels->RemainingXPToReachNextLevel(), 150);
    EXPECT_EQ(levels->GetXPRequiredForLevel(3), 150);
    EXPECT_EQ(levels->MaxLevel(), 10);
}

TEST_F(PlayerLevelTest, PointsBeyondTheLastLevelAreDropped) {
    Hear<MessageIDs::OnXPGain, MessageIDs::OnPlayerLevelUp>();
    // Level 10 takes 100 + 150 + 7 * 200 = 1650 points, and the rest is not kept.
    levels->AddXp(100000);
    EXPECT_EQ(levels->PlayerLevel(), 10);
    EXPECT_EQ(levels->XpThisLevel(), 0);
    EXPECT_TRUE(levels->IsMaxLevel());
    heard.clear();

    levels->AddXp(30);
    EXPECT_EQ(levels->XpThisLevel(), 0);
    // At the last level a gain is still announced, but it changes no points and raises no level.
    EXPECT_THAT(heard, ElementsAre("OnXPGain 30"));
    EXPECT_THAT(reached, ElementsAre(2, 3, 4, 5, 6, 7, 8, 9, 10));
}

TEST_F(PlayerLevelTest, NothingCanBeReadOutsideAStart) {
    // CleanUp drops the level rows, so a look-up throws rather than answer with a default.
    levels->CleanUp();
    EXPECT_THROW(levels->TotalXpRequiredToReachNextLevel(), std::out_of_range);
    EXPECT_THROW(levels->GetRewardsForLevel(1), std::out_of_range);
}

} // namespace
} // namespace game
