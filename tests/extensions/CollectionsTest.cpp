/*
 * Checks the helpers for lists, dictionaries, sets, JSON and random choice. Draw installs a
 * scripted source behind Random, so each expected pick can be worked out by hand from the numbers
 * given. The last test uses a seeded generator instead and checks frequencies.
 */
#include "extensions/collections/DictionaryExtensions.h"
#include "extensions/collections/JsonHelper.h"
#include "extensions/collections/ListExtensions.h"
#include "extensions/collections/RandomExtensions.h"
#include "support/EngineTest.h"

namespace extensions {
namespace {

using testing::ElementsAre;

/// Hands out the given draws, and fails the test when one lies outside the range that was asked for.
class ScriptedDraws final : public IRandomSource {
public:
    explicit ScriptedDraws(std::vector<double> draws) : _draws(std::move(draws)) {}

    int NextInt(int min, int max) override {
        // Draws are used from the front. Once they run out Pop throws, so a helper that draws more
        // often than scripted fails its test as well.
        const int draw = static_cast<int>(Pop(_draws, 0));
        EXPECT_TRUE(draw >= min && draw < max) << draw << " in [" << min << ", " << max << ")";
        return draw;
    }
    float NextFloat() override { return static_cast<float>(Pop(_draws, 0)); }

private:
    std::vector<double> _draws;
};

class Collections : public EngineTest {
protected:
    static void Draw(std::vector<double> draws) {
        // Replaces the whole source, so draws left over from an earlier script are dropped.
        Random::SetSource(std::make_shared<ScriptedDraws>(std::move(draws)));
    }
};

TEST_F(Collections, EmptinessCoversTextsAndNulls) {
    EXPECT_TRUE(IsNullOrEmpty(""));
    EXPECT_TRUE(IsNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(IsNullOrEmpty(std::make_shared<std::vector<int>>()));
    EXPECT_FALSE(IsNullOrEmpty(std::string(" ")));

    std::vector<int> none;
    EXPECT_EQ(RandomItem(none), 0);
    EXPECT_EQ(PopRandom(none), 0);
    // The struct form throws on an empty list, where the plain form returns a default value.
    EXPECT_THROW(PopRandomStruct(none), std::logic_error);
    EXPECT_THROW(Pop(none, 0), std::out_of_range);
    EXPECT_EQ(ToString(none, ", "), "");
}

TEST_F(Collections, DrawsFollowTheirRules) {
    const std::vector<int> list{1, 2, 3};
    Draw({2, 0, 0});
    // The result fits swapping each position in turn with the drawn one: 1 2 3 becomes 3 2 1, then
    // 2 3 1, then 1 3 2.
    EXPECT_EQ(ToString(Shuffle(list), ", "), "1, 3, 2");
    // The second 2 repeats an index already taken, so it is passed over and the 0 picks the next
    // item.
    Draw({2, 2, 0});
    EXPECT_THAT(UniqueRandomItems(list, 2), ElementsAre(3, 1));
    // Asking for more than there is returns the list in its own order. The script is used up here,
    // so no draw may happen.
    EXPECT_EQ(UniqueRandomItems(list, 9), list);
    Draw({1});
    // The index counts within the filtered items 1 and 3, so a draw of 1 gives 3.
    EXPECT_EQ(RandomItem(list | std::views::filter([](int n) { return n != 2; })), 3);
}

TEST_F(Collections, PopsOnlyTheFirstMatch) {
    std::vector<std::string> list{"a", "b", "a"};
    EXPECT_EQ(PopFirstOrDefault(list, [](const std::string& item) { return item == "a"; }), "a");
    EXPECT_EQ(PopFirstOrDefault(list, [](const std::string& item) { return item == "c"; }), "");
    EXPECT_THAT(list, ElementsAre("b", "a"));
}

TEST_F(Collections, Dictionaries) {
    OrderedMap<int, int> map{{2, 20}};
    // Pairs go in one by one until the duplicate key 2 throws: key 1 has been added by then, key 3
    // has not.
    EXPECT_THROW(AddRange(map, std::map<int, int>{{1, 10}, {2, 0}, {3, 30}}), std::invalid_argument);
    EXPECT_THAT(map.Values(), ElementsAre(20, 10));
    RemoveWhere(map, [](const auto& pair) { return pair.second > 10; });
    EXPECT_THAT(map.Keys(), ElementsAre(1));

    std::map<int, std::shared_ptr<int>> shared;
    *GetOrCreate(shared, 1) = 5;
    // The value written through the first call is still there, so the second call found the stored
    // object and made no new one.
    EXPECT_EQ(*GetOrCreate(shared, 1), 5);

    std::set<int> set{1};
    AddRange(set, std::vector{1, 2});
    EXPECT_THAT(set, ElementsAre(1, 2));
}

TEST_F(Collections, JsonListsAreWrapped) {
    EXPECT_EQ(JsonHelper::ToJson<int>({1, 2}), R"({"Items":[1,2]})");
    EXPECT_EQ(JsonHelper::FromJson<int>(R"({"Items":[]})"), std::vector<int>());
    // A missing Items field gives nullopt, which callers can tell from an empty list. Broken JSON
    // throws.
    EXPECT_EQ(JsonHelper::FromJson<int>("{}"), std::nullopt);
    EXPECT_THROW(JsonHelper::FromJson<int>("{"), JsonError);
}

TEST_F(Collections, WeightedActionsFavourTheFirstByOne) {
    std::vector<WeightedAction<char>> actions{{1, [] { return 'a'; }},
                                              {0, [] { return 'b'; }, [] { return 1; }}};
    // The weights add up to 2, but 0, 1 and 2 are all possible rolls, and a roll equal to the
    // running sum still counts. Thus 0 and 1 pick the first action and 2 the second.
    Draw({0, 1, 2});
    for (char expected : {'a', 'a', 'b'})
        EXPECT_EQ(RandomWeightedAction(actions)(), expected);
    // The weight given by the function has replaced the stored 0.
    EXPECT_EQ(actions[1].actionWeight, 1);

    std::vector<WeightedCoroutine> weightless(2);
    EXPECT_FALSE(RandomWeightedCoroutine(weightless));
    EXPECT_TRUE(Logged("Rolled a 1/0"));
}

TEST_F(Collections, PercentagesLeaveTheRestToTheDefault) {
    std::vector<PercentWeightedAction<char>> actions{{0.25f, [] { return 'a'; }},
                                                     {0.25f, [] { return 'b'; }}};
    // The running sums are 0.25 and 0.5, both inclusive, so 0.51 falls through to the default.
    Draw({0.25, 0.5, 0.51});
    for (char expected : {'a', 'b', '-'})
        EXPECT_EQ(RandomPercentWeightedAction('-', actions)(), expected);
}

TEST_F(Collections, NothingWithoutWeightIsChosen) {
    // Here a roll must be below the running sum: 0 passes over the weightless a and gives b, while
    // 2 is no longer below b's sum of 2 and gives c.
    Draw({0, 2});
    const OrderedMap<char, int> weights{{'a', 0}, {'b', 2}, {'c', 1}};
    EXPECT_EQ(GetWeightedValue(weights), 'b');
    EXPECT_EQ(GetWeightedValue(weights), 'c');

    RandomGenerator random(1);
    int heavyFirst = 0;
    for (int i = 0; i < 400; ++i) {
        EXPECT_EQ(WeightedRandomIndex(random, {0, 1, 0}), 1);
        const std::vector<int> order = RandomUniqueOrder(random, {0, 1, 3});
        // Index 0 has no weight and comes last. Index 2 holds 3 of the 4 shares, so it should lead
        // in about 300 of the 400 rounds.
        EXPECT_THAT(order, testing::AnyOf(ElementsAre(1, 2, 0), ElementsAre(2, 1, 0)));
        heavyFirst += order[0] == 2;
    }
    EXPECT_NEAR(heavyFirst, 300, 30);
    EXPECT_EQ(WeightedRandomIndex(random, {}), -1);
    EXPECT_THROW(RandomOrder(random, {-1}), std::out_of_range);
}

} // namespace
} // namespace extensions
