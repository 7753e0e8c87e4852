/*
 * Makes random choices, plain and weighted, from two sources. The chance, coin and coroutine
 * functions draw on the shared Random, while the others advance the caller's generator through
 * NextDouble, so the order of calls shapes a seeded result. The index choices share one walk over
 * running sums.
 */
#include "extensions/collections/RandomExtensions.h"

#include "extensions/collections/ListExtensions.h"

#include <numeric>

namespace extensions {
namespace {

/// In [0, 1). The standard distributions differ between libraries, and a seed should not.
double NextDouble(RandomGenerator& random) {
    // Keeps the top 53 of 64 bits, as many as a double holds exactly. The largest result is 1 -
    // 2^-53, so 1 is never reached.
    return static_cast<double>(random() >> 11) * 0x1p-53;
}

/// The first place whose running sum passes a draw from the total; `fallback` when the total is zero.
template <class Weight>
int DrawPlace(RandomGenerator& random, const std::vector<Weight>& weights, int fallback) {
    const double roll = std::accumulate(weights.begin(), weights.end(), 0.0) * NextDouble(random);
    double sum = 0;
    for (int place = 0; place < std::ssize(weights); ++place) {
        sum += weights[place];
        // Strictly greater, so a place of zero weight is not drawn. For weights 1, 0, 3 and a draw
        // of 0.25 the roll is 1; the sums 1 and 1 do not pass it, 4 does, and place 2 is returned.
        if (sum > roll)
            return place;
    }
    return fallback;
}

int DrawWholeWeight(RandomGenerator& random, const std::vector<int>& weights) {
    // Summed in 64 bits, as the total of several int weights may not fit an int.
    if (std::accumulate(weights.begin(), weights.end(), int64_t{0}) < 0)
        throw std::out_of_range("The weights add up to less than zero");
    return DrawPlace(random, weights, 0);
}

} // namespace

bool RandomChance(float probability) {
    return probability >= Random::Value();
}

bool FlipCoin() {
    return RandomChance(0.5f);
}

std::function<Task<>(Ref<Component>)> RandomWeightedCoroutine(std::vector<WeightedCoroutine>& records) {
    // Has to precede the walk, which reads the weights refreshed here.
    const int total = weighted::RefreshTotal(records);
    // Starting at 1 matches the walk's inclusive test: for weights 2 and 3, rolls 1 and 2 pick the
    // first record and 3 to 5 the second.
    const int roll = Random::Range(1, total + 1);
    if (const auto* chosen = weighted::Walk(records, roll))
        return chosen->actionFunc;
    Log::Error("RandomWeightedCoroutine failed to find an action! Rolled a {0}/{1}", roll, total);
    return nullptr;
}

int NextInRange(RandomGenerator& random, int min, int max) {
    // Widening max first keeps the difference from overflowing an int.
    return static_cast<int>(NextDouble(random) * (static_cast<double>(max) - min) + min);
}

float NextInRange(RandomGenerator& random, float min, float max) {
    return static_cast<float>(NextDouble(random) * (max - min) + min);
}

int WeightedRandomIndex(RandomGenerator& random, const std::vector<float>& weights) {
    if (weights.empty()) {
        Log::Warning("Tried to return result from empty list");
        return -1;
    }
    return DrawPlace(random, weights, static_cast<int>(weights.size()) - 1);
}

std::vector<int> RandomOrder(RandomGenerator& random, const std::vector<int>& weights) {
    std::vector<int> order(weights.size());
    std::ranges::generate(order, [&] { return DrawWholeWeight(random, weights); });
    return order;
}

std::vector<int> RandomUniqueOrder(RandomGenerator& random, std::vector<int> weights) {
    std::vector<int> unplaced(weights.size());
    std::iota(unplaced.begin(), unplaced.end(), 0);

    std::vector<int> order;
    while (!unplaced.empty()) {
        const int place = DrawWholeWeight(random, weights);
        // Both lists lose the same place, so they stay aligned and unplaced still gives the
        // original index. Weights 5, 0, 2 with place 0 drawn leave 0, 2 and indices 1, 2; place 1
        // then yields index 2, and the zero total left over yields 1.
        Pop(weights, place);
        order.push_back(Pop(unplaced, place));
    }
    return order;
}

} // namespace extensions
