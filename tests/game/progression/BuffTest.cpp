/*
 * Follows timed buffs from being applied, through running out, to being dropped from the save.
 * Each test calls Start itself, so it can first seed the save or replace the table text. After
 * that it moves the clock with Skip and reads back times, multipliers and icons.
 */
#include "game/progression/BuffManager.h"
#include "game/progression/ProgressionTest.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

class BuffTest : public ProgressionTest {
protected:
    void Start() {
        StartGame();
        manager = Get<BuffManager>();
        manager->OnBuffChanged.Add(_counter.get(), [this] { ++changes; });
    }

    Ref<BuffManager> manager;
    int changes = 0;

private:
    std::shared_ptr<Object> _counter = std::make_shared<Object>();
};

TEST_F(BuffTest, ApplyingARunningBuffLengthensIt) {
    Start();
    EXPECT_EQ(manager->GetBuffRemainingTime("B_XP"), 0);
    manager->ApplyBuff("B_XP", 3600);
    manager->ApplyBuff("B_XP", 3600);
    EXPECT_EQ(manager->GetBuffRemainingTime("B_XP"), 7200);
    EXPECT_EQ(changes, 2);
    // Applying twice adds time and not strength: the multiplier stays 2 instead of becoming 4.
    EXPECT_FLOAT_EQ(manager->GetMultiplier(BuffTypes::XP), 2);
    // No row of the table says what a coin buff is worth.
    manager->ApplyBuff("B_C", 60);
    EXPECT_FLOAT_EQ(manager->GetMultiplier(BuffTypes::CoinHarvest), 1);
}

TEST_F(BuffTest, ABuffIsOverAtTheSecondItEndsAndIsForgottenAtTheNextClean) {
    Start();
    manager->ApplyBuff("B_FOOD", 600);
    Skip(599);
    EXPECT_FLOAT_EQ(manager->GetMultiplier(BuffTypes::FoodCost), 0.5f);
    Skip(1);
    EXPECT_FLOAT_EQ(manager->GetMultiplier(BuffTypes::FoodCost), 1);
    EXPECT_EQ(manager->GetBuffRemainingTime("B_FOOD"), 0);
    Skip(5);
    // The entry outlives its end, so the remaining time goes below zero until something removes
    // it.
    EXPECT_EQ(manager->GetBuffRemainingTime("B_FOOD"), -5);

    // Started again, it runs from now.
    manager->ApplyBuff("B_FOOD", 60);
    // Counting from the old end would give 55 here.
    EXPECT_EQ(manager->GetBuffRemainingTime("B_FOOD"), 60);
    Skip(60);
    const auto icons = manager->GetBuffIconData();
    // Running the icon's action is what removes the entry; the passing of time alone left it in
    // place above.
    icons.at(0).OnTimeupAction(icons.at(0));
    EXPECT_FALSE(Save().buffData.buffDict.contains("B_FOOD"));
}

TEST_F(BuffTest, TheBuffThatEndsLastIsShownFirst) {
    Start();
    manager->ApplyBuff("B_FOOD", 600);
    manager->ApplyBuff("B_XP", 3600);
    const auto icons = manager->GetBuffIconData();
    ASSERT_EQ(icons.size(), 2u);
    EXPECT_EQ(icons[0].ID, "B_XP");
    EXPECT_EQ(icons[1].ID, "B_FOOD");
    EXPECT_TRUE(icons[0].IconSprite);
    Skip(100);
    // The countdown is read live: the icon was fetched before the skip, and 600 - 100 = 500.
    EXPECT_EQ(icons[1].CountdownFunc(), 500);
}

TEST_F(BuffTest, TheStartForgetsWhatRanOutWhileTheGameWasClosed) {
    BindGame();
    // The stored value is the end time. An end equal to the present second already counts as over,
    // while one second later survives.
    Save().buffData.AddBuff("B_XP", START_TIME);
    Save().buffData.AddBuff("B_FOOD", START_TIME + 1);
    Start();
    EXPECT_FALSE(Save().buffData.buffDict.contains("B_XP"));
    EXPECT_EQ(manager->GetBuffRemainingTime("B_FOOD"), 1);
}

TEST_F(BuffTest, ABuffThatTheGameDoesNotKnowStopsTheStart) {
    buffs = R"([{"id": "b_xp", "multiplier": 2}])";
    EXPECT_THAT([this] { StartGame(); },
                ThrowsMessage<std::runtime_error>(HasSubstr("Unable to parse buffID: b_xp")));
}

} // namespace
} // namespace game
