/*
 * Checks the grammar of item texts, from reading them to writing them back, and the operations on
 * the items read. A table of texts runs through one parameterized test that compares everything
 * parsing yields. The tests after it cover refusals, the quick check of ids, the parts of an id
 * that only some kinds have, the conversion of event items, and arithmetic on amounts.
 */
#include "game/data/items/ItemInfo.h"

#include "support/EngineTest.h"

using namespace game;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

// One row of the table: the text and quantity given to ItemInfo, then what the item must report.
// The flags default to false, so a row spells them out only as far as the last true one.
struct Parsed {
    std::string text;
    std::optional<int> quantity;
    std::string id;
    ItemType type;
    int amount;
    bool isCurrency = false;
    bool isEventItem = false;
    bool isPlaceholder = false;
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Parsed. Without
// it a failing row would be shown as raw bytes.
void PrintTo(const Parsed& parsed, std::ostream* out) {
    *out << '"' << parsed.text << '"';
}

class ItemGrammarTest : public testing::TestWithParam<Parsed> {};

TEST_P(ItemGrammarTest, ReadsTheIdTheKindTheAmountAndTheFlags) {
    const Parsed& expected = GetParam();
    const ItemInfo item(expected.text, expected.quantity);

    EXPECT_EQ(item.ID(), expected.id);
    EXPECT_EQ(item.ItemType(), expected.type);
    EXPECT_EQ(item.Amount(), expected.amount);
    EXPECT_EQ(item.IsCurrency(), expected.isCurrency);
    EXPECT_EQ(item.IsEventItem(), expected.isEventItem);
    EXPECT_EQ(item.IsPlaceholder(), expected.isPlaceholder);
}

// The amount is settled first and then multiplied: "HC_2|5" gives 5 times 2, so 10, and "SC_5"
// with a quantity of 3 gives 15. "PT_2" has neither suffix nor quantity, so it is 1 times 2. The
// order of the checks matters for texts that begin alike: "HCCHAR" must not be taken for "HC", nor
// "D2001" for a plain species.
INSTANTIATE_TEST_SUITE_P(
    Identifiers, ItemGrammarTest,
    testing::Values(
        // Placeholders are nothing, and never an error.
        Parsed{"-", {}, "-", ItemType::None, 0, false, false, true},
        Parsed{"", 5, "", ItemType::None, 0, false, false, true},
        // The first part decides by its first letters.
        Parsed{"001", {}, "001", ItemType::Species, 1}, Parsed{"S001|2", {}, "S001", ItemType::Set, 2},
        Parsed{"D2001", {}, "D2001", ItemType::DecorSet, 1},
        // The amount: the suffix wins over the quantity, which wins over 1; a suffix that is no number is
        // ignored, and it may carry a sign and blanks.
        Parsed{"I_R_C1|3", 7, "I_R_C1", ItemType::CraftingItem, 3},
        Parsed{"I_R_C1", 7, "I_R_C1", ItemType::CraftingItem, 7},
        Parsed{"HC|many", 4, "HC", ItemType::HardCurrency, 4, true},
        Parsed{"I_S_S001| -3 ", {}, "I_S_S001", ItemType::SummoningStone, -3},
        // Currencies, tickets and experience keep their first part, and multiply by the second.
        Parsed{"HC_2|5", {}, "HC", ItemType::HardCurrency, 10, true},
        Parsed{"SC_5", 3, "SC", ItemType::SoftCurrency, 15, true},
        Parsed{"XP_50|2", {}, "XP", ItemType::XP, 100}, Parsed{"T", {}, "T", ItemType::Ticket, 1, true},
        Parsed{"PT_2", {}, "PT", ItemType::PremiumTicket, 2, true},
        Parsed{"ET|4", {}, "ET", ItemType::EventTicket, 4, true, true},
        // The rest keep their whole identifier.
        Parsed{"B_XP|3600", {}, "B_XP", ItemType::Buff, 3600},
        Parsed{"HCCHAR|30", {}, "HCCHAR", ItemType::HardCurrencyCharacter, 30},
        Parsed{"O_HCCHAR_001", {}, "O_HCCHAR_001", ItemType::ShopPack, 1},
        // "I" items by their second part.
        Parsed{"I_D2_009", {}, "I_D2_009", ItemType::Decor, 1},
        Parsed{"I_ED2_009", {}, "I_ED2_009", ItemType::Decor, 1, false, true},
        Parsed{"I_E_017", {}, "I_E_017", ItemType::Egg, 1},
        Parsed{"I_F_S001|9", {}, "I_F_S001", ItemType::Food, 9},
        Parsed{"I_EF_S901", {}, "I_EF_S901", ItemType::Food, 1, false, true},
        Parsed{"I_I_001", {}, "I_I_001", ItemType::CraftingItem, 1},
        Parsed{"I_EI_001", {}, "I_EI_001", ItemType::CraftingItem, 1, false, true},
        Parsed{"I_ER_C1", {}, "I_ER_C1", ItemType::CraftingItem, 1, false, true},
        Parsed{"I_ST_01", {}, "I_ST_01", ItemType::SnapshotSticker, 1},
        Parsed{"I_SF_01", {}, "I_SF_01", ItemType::SnapshotFrame, 1},
        Parsed{"I_SP_01", {}, "I_SP_01", ItemType::SnapshotSpeech, 1},
        Parsed{"I_A_KEY|2", {}, "I_A_KEY", ItemType::Key, 2},
        Parsed{"I_A_HURRY", {}, "I_A_HURRY", ItemType::Hurry, 1}));

// Letter case counts, so "s001" is refused although "S001" is a set. Only "|" parts off an amount,
// so in "HC_2=5" the multiplier is "2=5", which is no number. This is stricter than for the amount
// suffix, where "HC|many" is simply read without it.
TEST(ItemGrammar, RefusesWhatNamesNoKind) {
    // "XPEvent" is made only by its factory; two amount suffixes leave one id that names nothing.
    for (const char* text : {"XPEvent", "I_Q_001", "I_A_BOX", "Z", "HC|1|2", "s001"})
        EXPECT_THAT([&] { ItemInfo item(text); }, ThrowsMessage<ItemTypeException>(HasSubstr(
                                                      std::string("Unable to unpack item string: ") + text)))
            << text;
    // A multiplier that is no number is refused the same way, so that whoever passes over a bad id
    // passes over this one too.
    for (const char* text : {"HC_two", "HC_2=5", "SC_"})
        EXPECT_THAT([&] { ItemInfo item(text); }, ThrowsMessage<ItemTypeException>(HasSubstr(text))) << text;
}

TEST(ItemGrammar, WritesBackWhatItReadsAndDropsAmountsBelowTwo) {
    // The multiplier is worked in on reading, so "HC_2|5" comes back as "HC|10", another text for
    // the same item. A negative amount is lost: "I_S_S001|-3" is written as the bare id, which
    // reads as one.
    const std::pair<std::string, std::string> cases[] = {
        {"HC_2|5", "HC|10"},        {"SC", "SC"}, {"I_R_C1|1", "I_R_C1"}, {"I_S_S001|-3", "I_S_S001"},
        {"B_XP|3600", "B_XP|3600"}, {"-", "-"}};
    for (const auto& [text, written] : cases)
        EXPECT_EQ(ItemInfo(text).ToString(), written) << text;
    // Zero is dropped as well, so the written text cannot tell none from one.
    EXPECT_EQ(ItemInfo("T", 0).ToString(), "T");
}

TEST(ItemGrammar, TellsWhichIdsAreWorthParsing) {
    // This check is looser than the parser in one place and stricter in another: it lets an "I_Q"
    // id pass, which the constructor refuses, and turns down shop packs, which the constructor
    // reads. A true answer therefore does not promise that parsing succeeds.
    for (const char* valid : {"-", "", "001", "S001", "D2001", "HC_2", "HCCHAR", "B_XP", "I_Q_1", "T"})
        EXPECT_TRUE(ItemInfo::IsValidItemId(valid)) << valid;
    // Shop packs, event experience and a bare keyword with an amount are not.
    for (const char* invalid : {"O_STARTER_001", "XPEvent", "HC|5", "Decoration_009"})
        EXPECT_FALSE(ItemInfo::IsValidItemId(invalid)) << invalid;
}

TEST(ItemGrammar, GivesTheSpeciesSetAndBuffOfTheKindsThatHaveThem) {
    // Species and set are the third part of an "I" id, and the buff type is the second part of a
    // "B" id, without the amount.
    EXPECT_EQ(ItemInfo("I_D2_009").Species(), "009");
    EXPECT_EQ(ItemInfo("I_E_017").Species(), "017");
    EXPECT_EQ(ItemInfo("I_F_S006").Set(), "S006");
    EXPECT_EQ(ItemInfo("I_S_S004").Set(), "S004");
    EXPECT_EQ(ItemInfo("B_FOOD|60").BuffType(), "FOOD");
    // Asking for a part the kind lacks throws instead of giving an empty text, and the message
    // names both the item and its type.
    EXPECT_THAT([] { (void)ItemInfo("HC").Species(); },
                ThrowsMessage<ItemTypeException>(HasSubstr("HC: Tried to access species id for item of type: "
                                                           "HardCurrency")));
    EXPECT_THAT(
        [] { (void)ItemInfo("001").Set(); },
        ThrowsMessage<ItemTypeException>(HasSubstr("001: Tried to access set id for item of type: Species")));
    EXPECT_THAT([] { (void)ItemInfo("SC").BuffType(); },
                ThrowsMessage<ItemTypeException>(
                    HasSubstr("SC: Tried to access buff type for item that is not a buff")));
}

TEST(ItemGrammar, TurnsEventItemsIntoOrdinaryOnes) {
    // The prefixes are given without the leading "I_", and only that part is exchanged; the set or
    // number behind it stays.
    EXPECT_EQ(ItemInfo::ConvertEventItemID("I_EF_S901", "EF", "F"), "I_F_S901");
    EXPECT_EQ(ItemInfo::ConvertEventItemID("I_ED2_012", "ED2", "D2"), "I_D2_012");
    // An item that is already ordinary is not passed through but refused, so the caller has to
    // know that it holds an event item.
    EXPECT_THAT([] { ItemInfo::ConvertEventItemID("I_D2_012", "ED2", "D2"); },
                ThrowsMessage<std::invalid_argument>(
                    HasSubstr("Can't find I_ED2 prefix in item to convert, with ID: I_D2_012")));
    // A set part of "S-", without a number, is what marks the generic event set.
    EXPECT_TRUE(ItemInfo::IsItemForGenericEventSet("I_F_S-"));
    EXPECT_TRUE(ItemInfo::IsEventDecorItem("I_ED2_012"));
    EXPECT_FALSE(ItemInfo::IsEventFoodItem("I_F_S001"));
}

TEST(ItemGrammar, ArithmeticGivesNewItemsThatStayWithinAnInt) {
    const ItemInfo coins("SC|7");

    EXPECT_EQ((coins + 3).Amount(), 10);
    // Amounts may go below zero; the limit against overspending belongs to the stores, not to the
    // item.
    EXPECT_EQ((coins - 9).Amount(), -2);
    EXPECT_EQ((-coins).Amount(), -7);
    EXPECT_EQ((coins * 3).Amount(), 21);
    EXPECT_EQ((coins / 2).Amount(), 3);
    EXPECT_EQ((-coins / 2).Amount(), -3) << "toward zero";
    // Dividing by zero gives an amount of zero instead of stopping the program.
    EXPECT_EQ((coins / 0).Amount(), 0);
    EXPECT_EQ(coins.Single().Amount(), 1);
    EXPECT_EQ(coins.Amount(), 7) << "the operand stays as it was";
    // Twice 2,000,000,000 is 4,000,000,000, above the largest int of 2,147,483,647, so the result
    // stops there instead of wrapping to a negative amount.
    EXPECT_EQ((ItemInfo("SC|2000000000") * 2).Amount(), std::numeric_limits<int>::max());
    // The smallest int has no positive counterpart: its negation is one more than the largest int,
    // and is held to that.
    EXPECT_EQ((-ItemInfo("SC", std::numeric_limits<int>::min())).Amount(), std::numeric_limits<int>::max());
}

} // namespace
