/*
 * Checks two lookups that must cope with a missing entry: colours by rarity, which give white, and
 * text keys by milestone, which give no value.
 */
#include "game/hud/GameRecords.h"

#include "game/data/items/Rarity.h"
#include "game/progression/CollectionManager.h"
#include "support/EngineTest.h"

using namespace game;

TEST(GameRecordsTest, RarityColoursFallBackToWhite) {
    RarityColours colours;
    colours._colours.push_back({Rarity::Rare, Color{1, 0, 0, 1}, Color{0, 1, 0, 1}});
    // A second entry for the same rarity, in blue: the first must win, so red and green are
    // expected below.
    colours._colours.push_back({Rarity::Rare, Color{0, 0, 1, 1}, Color{0, 0, 1, 1}});
    EXPECT_EQ(colours.GetColorForRarity(Rarity::Rare), (Color{1, 0, 0, 1}));
    EXPECT_EQ(colours.GetTextColorForRarity(Rarity::Rare), (Color{0, 1, 0, 1}));
    EXPECT_EQ(colours.GetColorForRarity(Rarity::Epic), Color::White());
    EXPECT_EQ(colours.GetTextColorForRarity(Rarity::Common), Color::White());
}

TEST(GameRecordsTest, OnlyReachedMilestonesHaveAKey) {
    EXPECT_EQ(MilestoneExtension::GetLocalizationKey(Milestone::Established), "ESTABLISHED");
    EXPECT_EQ(MilestoneExtension::GetLocalizationKey(Milestone::Thriving), "THRIVING");
    EXPECT_EQ(MilestoneExtension::GetLocalizationKey(Milestone::None), std::nullopt);
}
