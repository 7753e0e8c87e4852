#pragma once

#include "extensions/Prelude.h"

#include <functional>
#include <random>
#include <type_traits>
#include <vector>

// The weighted choices differ in which ends of the draw they include. That decides their odds, so they
// are not to be made alike. Weights must not be negative.
namespace extensions {

/// `probability` is a fraction of 1.
bool RandomChance(float probability);
bool FlipCoin();

/// A function and its odds of being chosen.
template <class Signature, class Weight>
struct WeightedFunction {
    Weight actionWeight{};
    std::function<Signature> actionFunc;
    /// When set, it is asked for the weight afresh before every choice.
    std::function<Weight()> weightFunc;

    Weight UpdateWeight() {
        if (weightFunc)
            actionWeight = weightFunc();
        return actionWeight;
    }
};

template <class T>
using WeightedAction = WeightedFunction<T(), int>;
template <class T>
using PercentWeightedAction = WeightedFunction<T(), float>;
/// Its function starts a routine on behalf of the component that it is given.
using WeightedCoroutine = WeightedFunction<Task<>(Ref<Component>), int>;

namespace weighted {

template <class Signature, class Weight>
Weight RefreshTotal(std::vector<WeightedFunction<Signature, Weight>>& records) {
    Weight total{};
    for (auto& record : records)
        total += record.UpdateWeight();
    return total;
}

/// The record on which the roll runs out, if it does.
template <class Signature, class Weight>
const WeightedFunction<Signature, Weight>*
Walk(const std::vector<WeightedFunction<Signature, Weight>>& records, Weight roll) {
    for (const auto& record : records) {
        if (roll <= record.actionWeight)
            return &record;
        roll -= record.actionWeight;
    }
    return nullptr;
}

} // namespace weighted

/// The first record counts as one heavier than it is. Without records the function is empty.
template <class T>
std::function<T()> RandomWeightedAction(std::vector<WeightedAction<T>>& records) {
    if (const auto* chosen = weighted::Walk(records, Random::Range(0, weighted::RefreshTotal(records) + 1)))
        return chosen->actionFunc;
    Log::Error("RandomWeightedAction failed to find an action!");
    return nullptr;
}

/// The weights are fractions of 1; whatever they leave over goes to the default value.
template <class T>
std::function<T()> RandomPercentWeightedAction(std::type_identity_t<T> defaultValue,
                                               std::vector<PercentWeightedAction<T>>& records) {
    const float total = std::max(1.0f, weighted::RefreshTotal(records));
    if (const auto* chosen = weighted::Walk(records, Random::Range(0.0f, total)))
        return chosen->actionFunc;
    return [defaultValue] { return defaultValue; };
}

/// Without any weight the function is empty.
std::function<Task<>(Ref<Component>)> RandomWeightedCoroutine(std::vector<WeightedCoroutine>& records);

/// A key of a dictionary whose values are `int` or `float` weights; without any weight, the default value.
template <class Map>
typename Map::key_type GetWeightedValue(const Map& weights) {
    using Weight = typename Map::mapped_type;
    Weight total{};
    for (const auto& [key, weight] : weights)
        total += weight;

    Weight roll = Random::Range(Weight{}, total);
    for (const auto& [key, weight] : weights) {
        if (roll < weight)
            return key;
        roll -= weight;
    }
    return {};
}

/// The rest draw on a generator of the caller's own, such as a seeded one.
using RandomGenerator = std::mt19937_64;

/// In [min, max), with the fraction cut off towards zero.
int NextInRange(RandomGenerator& random, int min, int max);
float NextInRange(RandomGenerator& random, float min, float max);

/// An empty list gives the default value.
template <class T>
T NextItem(RandomGenerator& random, const std::vector<T>& list) {
    return list.empty() ? T{} : list[NextInRange(random, 0, static_cast<int>(list.size()))];
}

/// -1, with a warning, for an empty list; the last index when nothing has any weight.
int WeightedRandomIndex(RandomGenerator& random, const std::vector<float>& weights);

template <class T, class Accessor>
int WeightedRandomIndex(RandomGenerator& random, const std::vector<T>& list, Accessor weightOf) {
    std::vector<float> weights;
    for (const T& item : list)
        weights.push_back(static_cast<float>(std::invoke(weightOf, item)));
    return WeightedRandomIndex(random, weights);
}

/// The default value, with a warning, for an empty list.
template <class T, class Accessor>
T WeightedRandom(RandomGenerator& random, const std::vector<T>& list, Accessor weightOf) {
    const int index = WeightedRandomIndex(random, list, weightOf);
    return index < 0 ? T{} : list[index];
}

/// As many indices as there are weights, each drawn on its own, so they may repeat.
std::vector<int> RandomOrder(RandomGenerator& random, const std::vector<int>& weights);
/// Every index once, the heavier ones likelier to come first and those of no weight last, in order.
std::vector<int> RandomUniqueOrder(RandomGenerator& random, std::vector<int> weights);

} // namespace extensions
