/*
 * Checks which plural form a number selects in each language, and how choices such as {0|egg|eggs}
 * are found in a text and resolved.
 */
#include "foundation/localisation/PluralRules.h"

#include <gtest/gtest.h>

using namespace foundation;

TEST(PluralRulesTest, EachLanguageFamilyPicksItsForm) {
    using enum SystemLanguage;
    // Each case is a language, a number and the index of its form. Russian goes by the last
    // digits, so 21 acts like 1, but 11 and 112 take the last form; in Polish 21 does so too. The
    // sign is ignored: -1 counts as 1.
    const std::tuple<SystemLanguage, long long, size_t> cases[] = {
        {English, 1, 0},  {English, 0, 1},   {Spanish, 1, 0},  {Spanish, 21, 1}, {French, 0, 0},
        {French, 2, 1},   {Japanese, 1, 0},  {Japanese, 5, 0}, {Russian, 21, 0}, {Russian, 11, 2},
        {Russian, 23, 1}, {Russian, 112, 2}, {Polish, 1, 0},   {Polish, 22, 1},  {Polish, 21, 2},
        {Polish, 13, 2},  {Czech, 4, 1},     {Czech, 5, 2},    {English, -1, 0},
    };
    for (const auto& [language, number, form] : cases) {
        EXPECT_EQ(PluralRules::FormFor(language, number), form)
            << engine::EnumName(language) << " " << number;
        EXPECT_LT(form, PluralRules::FormCount(language));
    }
}

TEST(PluralRulesTest, TooFewFormsFallToTheLast) {
    // Polish asks for the third form at 5, but two are given, so the last one stands in.
    EXPECT_EQ(PluralRules::Choose("{0|kot|koty}", {"5"}, SystemLanguage::Polish), "koty");
    // The plain {0} is no choice and stays. With 1 the empty first form is picked, leaving two
    // spaces, and the absent argument 2 falls to the last form, x.
    EXPECT_EQ(PluralRules::Choose("{0} {0||s} {2|x}", {"1"}, SystemLanguage::English), "{0}  x");
    const auto choices = PluralRules::ChoicesIn("a {1|one|two} b {0} {0||s}");
    ASSERT_EQ(choices.size(), 2u);
    EXPECT_EQ(choices[0].argument, 1u);
    EXPECT_EQ(choices[1].forms, (std::vector<std::string>{"", "s"}));
}
