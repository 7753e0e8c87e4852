/*
 * Checks rules that need no scene: the form of e-mail addresses, the category of an item name, the
 * chance of a tag and the build switches. These are plain TEST cases without a fixture, so a test
 * that changes global state has to put it right itself.
 */
#include "foundation/RegexUtility.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/constants/FishConfigs.h"
#include "foundation/constants/ItemNameConstants.h"

#include <gmock/gmock.h>

using namespace foundation;

namespace {

TEST(EmailCheck, TellsAddressesFromOtherTexts) {
    for (const char* good :
         {"a@bc.de", "First.Last+tag@My-Host.CO.UK", "\"a @b\"@bc.de", R"("a\"b"@bc.de)", "a@b.c9.de"})
        EXPECT_TRUE(RegexUtility::IsValidEmailString(good)) << good;
    // In the quoted case the backslash escapes the second quote, so the quoted part never closes.
    // The last case shows that a trailing line break counts as part of the text.
    for (const char* bad :
         {"", "@bc.de", "a@b.de", "a@bc.d", "a..b@bc.de", ".a@bc.de", "a.@bc.de", "a b@bc.de", "a@-bc.de",
          "a@bc-.de", "a@bc.d3e", "a@bc.de.", "a@bcde", "a@b@cd.ef", R"("a\"@bc.de)", "a@bc.de\n"})
        EXPECT_FALSE(RegexUtility::IsValidEmailString(bad)) << bad;
}

TEST(ItemNames, AreSortedIntoCategories) {
    using enum ItemCategories;
    // Digits and case count: S012 is a Stone but S12 is Unknown, and so is i_a_key. The last id
    // shows that a number of 100,000 digits is turned down without trouble.
    const std::tuple<std::string, ItemCategories, std::vector<std::string>> cases[] = {
        {"HC_250", HC_Num, {"250"}},   {"HC", HC, {}},
        {"Bonus_SC_5", SC_Num, {"5"}}, {"I_S_S012", Stone, {"012"}},
        {"I_S_S12", Unknown, {}},      {"I_R_A3", Shells, {"A", "3"}},
        {"I_R_AB3", Unknown, {}},      {"I_A_KEY", Key, {}},
        {"i_a_key", Unknown, {}},      {"HC_" + std::string(100'000, '1'), Unknown, {}},
    };
    // The vector is reused from case to case, so "HC" passes only if the groups left by "HC_250"
    // are cleared.
    std::vector<std::string> captured;
    for (const auto& [id, category, groups] : cases) {
        EXPECT_EQ(ItemNameConstants::GetCategoryForItem(id, captured), category) << id;
        EXPECT_EQ(captured, groups) << id;
    }
}

TEST(TagChances, WinOneDrawMoreThanTheirPercentage) {
    struct Counting : IRandomSource {
        int NextInt(int min, int) override { return min + next++; }
        float NextFloat() override { return 0; }
        int next = 0;
    };
    // The source is shared by the whole program, which is why Random is seeded again before the
    // result is checked. Counting up by one makes 100 rolls cover 100 neighbouring values, each
    // once.
    Random::SetSource(std::make_shared<Counting>());
    int wins = 0;
    for (int i = 0; i < 100; ++i)
        wins += TagChance{FishTags::Dart, 25}.TryRollDiceToTrigger();
    Random::Seed(1);
    EXPECT_EQ(wins, 26);
}

TEST(BuildSwitches, AreAllOffWithoutDeveloperFeatures) {
    BuildConfiguration build;
    build.enableDeveloperFeatures = false;
    build.debugMenuEnabled = build.showDetailedErrors = build.useStagingServer = true;
    // The methods heed the developer switch, while the setup check and the option text below still
    // go by the three fields.
    EXPECT_FALSE(build.DebugMenuEnabled() || build.ShowDetailedErrors() || build.UseStagingServer());
    EXPECT_FALSE(build.IsProductionSetupCorrect());
    EXPECT_EQ(build.GetDebugOptionsSet(),
              "Debug options: Dev Menu Enabled, Show Detailed Errors, Use Staging Server, ");
}

} // namespace
