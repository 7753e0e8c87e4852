/*
 * Checks how the cost of crafting a species is read from its columns, and how event calculators
 * override it. Costs are asked of a chain: event links added later stand in front, each answers
 * for its own species, and whatever no link claims falls through to the base calculator, which
 * reads the columns. Results are compared as text, built from the items returned.
 */
#include "game/data/items/CraftingCostCalculator.h"
#include "support/EngineTest.h"

using namespace game;

namespace {

// The ingredients are bare JSON members without braces, set in after the id. The doubled braces in
// the format come out as single ones around the whole object.
std::shared_ptr<EntityStatsItem> Species(const std::string& id, const std::string& ingredients) {
    return ReadJson<std::shared_ptr<EntityStatsItem>>(
        Json::Parse(fmt::format(R"({{"id": "{}", {}}})", id, ingredients)));
}

// An amount of one is not written, so a cost of one stone appears as its bare id.
std::vector<std::string> Texts(const std::vector<ItemInfo>& items) {
    std::vector<std::string> texts;
    for (const ItemInfo& item : items)
        texts.push_back(item.ToString());
    return texts;
}

using Link = CraftingCostCalculator::Link;

Link EventLink(const std::string& speciesID, const std::vector<std::string>& costs) {
    return std::make_shared<EventCraftingCalculator>(speciesID, ParseItems(costs));
}

TEST(CraftingCost, ARecipeIsTheStoneAndTheIngredientsThatAreNotPlaceholders) {
    // Both "-" and an empty id are left out, wherever they stand: with item2 a placeholder, items
    // 1 and 3 still come out in column order. Placeholders alone give an empty recipe, and their
    // quantity columns may be missing.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {R"("item1": "I_S_S001", "q1": 1, "item2": "-", "q2": 0, "item3": "-", "q3": 0)", {"I_S_S001"}},
        {R"("item1": "I_S_S001", "q1": 2, "item2": "-", "q2": 0, "item3": "I_R_C1", "q3": 3)",
         {"I_S_S001|2", "I_R_C1|3"}},
        {R"("item1": "I_S_S006", "q1": 1, "item2": "I_I_001", "q2": 1, "item3": "I_R_U1", "q3": 2)",
         {"I_S_S006", "I_I_001", "I_R_U1|2"}},
        {R"("item1": "-", "item2": "", "item3": "-")", {}},
        // An amount written into the id counts over the column beside it.
        {R"("item1": "I_S_S004|4", "q1": 1, "item2": "-", "item3": "-")", {"I_S_S004|4"}},
    };
    for (const auto& [columns, recipe] : cases) {
        const CraftingCostCalculator calculator;
        const auto species = Species("001", columns);

        EXPECT_EQ(Texts(calculator.GetCraftingCost(*species)), recipe) << columns;
        EXPECT_FALSE(calculator.IsEventActive(*species));
    }
}

TEST(CraftingCost, AnEventLinkAnswersForItsSpeciesAndTheLastAddedFirst) {
    const auto a = Species("901", R"("item1": "I_S_S901", "q1": 1)");
    const auto b = Species("902", R"("item1": "I_S_S901", "q1": 2)");
    const auto c = Species("001", R"("item1": "I_S_S001", "q1": 1)");
    CraftingCostCalculator calculator;
    const Link forA = EventLink("901", {"I_S_S-|3", "I_EI_001"});
    const Link forB = EventLink("902", {"I_S_S-|5"});
    // Names the same species as forA with another cost, to show which of the two answers.
    const Link forAAgain = EventLink("901", {"I_ER_C1|9"});
    calculator.AddCalculator(forA);
    calculator.AddCalculator(forB);

    EXPECT_EQ(Texts(calculator.GetCraftingCost(*a)), (std::vector<std::string>{"I_S_S-|3", "I_EI_001"}));
    EXPECT_EQ(Texts(calculator.GetCraftingCost(*b)), (std::vector<std::string>{"I_S_S-|5"}));
    // Neither link is for 001, so its own columns count although events are in the chain.
    EXPECT_EQ(Texts(calculator.GetCraftingCost(*c)), (std::vector<std::string>{"I_S_S001"}));
    EXPECT_TRUE(calculator.IsEventActive(*a));
    EXPECT_TRUE(calculator.IsEventActive(*b));
    EXPECT_FALSE(calculator.IsEventActive(*c));

    calculator.AddCalculator(forAAgain);
    // The new link is now the head and hides forA, which is still in the chain behind forB.
    EXPECT_EQ(Texts(calculator.GetCraftingCost(*a)), (std::vector<std::string>{"I_ER_C1|9"}));
}

TEST(CraftingCost, RemovingALinkSplicesItOutAndASecondRemovalThrows) {
    const auto a = Species("901", R"("item1": "I_S_S901", "q1": 1)");
    const auto b = Species("902", R"("item1": "I_S_S901", "q1": 2)");
    CraftingCostCalculator calculator;
    const Link forA = EventLink("901", {"I_S_S-|3"});
    const Link forB = EventLink("902", {"I_S_S-|5"});
    calculator.AddCalculator(forA);
    calculator.AddCalculator(forB);

    // A lies behind the head, B.
    calculator.RemoveCalculator(forA);
    EXPECT_FALSE(calculator.IsEventActive(*a));
    EXPECT_TRUE(calculator.IsEventActive(*b));
    // With A spliced out, B leads straight to the base calculator.
    EXPECT_NE(dynamic_cast<BaseCraftingCalculator*>(forB->NextCalculator().get()), nullptr);

    calculator.RemoveCalculator(forB);
    // No link is left for 902, so the cost is the 2 from its own column instead of the event's 5.
    EXPECT_EQ(Texts(calculator.GetCraftingCost(*b)), (std::vector<std::string>{"I_S_S901|2"}));
    EXPECT_ANY_THROW(calculator.RemoveCalculator(forB));
    EXPECT_EQ(Texts(calculator.GetCraftingCost(*b)), (std::vector<std::string>{"I_S_S901|2"}))
        << "the chain is unchanged";
}

} // namespace
