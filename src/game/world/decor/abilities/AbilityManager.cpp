/*
 * Holds two kinds of bonus for each set and turns them into multipliers. Time discounts are kept
 * one to an owner and the largest counts, while experience boosts are summed into one number
 * without owners. A set with nothing left is dropped from its map, and its getter then returns 1.
 */
#include "game/world/decor/abilities/AbilityManager.h"

namespace game {

// A second call by the same owner replaces its value. Null counts as an owner too, so calls
// without one share a single entry.
void AbilityManager::UpdateSetsTimeDiscount(const std::string& setId, float timeDiscount,
                                            const AbilityStrategy* owner) {
    auto& entries = _setsTimeDiscount[setId];
    const auto own = std::ranges::find(entries, owner, &std::pair<const AbilityStrategy*, float>::first);
    if (own != entries.end())
        own->second = timeDiscount;
    else
        entries.emplace_back(owner, timeDiscount);
}

void AbilityManager::RemoveSetsTimeDiscount(const std::string& setId, const AbilityStrategy* owner) {
    if (!_setsTimeDiscount.contains(setId))
        return;
    auto& entries = _setsTimeDiscount.at(setId);
    if (owner)
        std::erase_if(entries, [&](const auto& entry) { return entry.first == owner; });
    else
        entries.clear();
    if (entries.empty())
        _setsTimeDiscount.erase(setId);
}

float AbilityManager::GetDiscountedMultiplier(const std::string& setId) const {
    if (!_setsTimeDiscount.contains(setId))
        return 1.0f;
    // Cuts of 0.2 and 0.5 give a multiplier of 0.5; they are neither added nor multiplied.
    // Starting from 0 means a negative cut has no effect.
    float largest = 0;
    for (const auto& [owner, discount] : _setsTimeDiscount.at(setId))
        largest = std::max(largest, discount);
    return 1.0f - largest;
}

void AbilityManager::UpdateSetsAmplifyXP(const std::string& setId, float percentageBoost) {
    _setsAmplifyXP[setId] += percentageBoost;
}

// Callers must give back exactly the amount they added, since the sum does not record who added
// what.
void AbilityManager::RemoveSetsAmplifyXP(const std::string& setId, float percentageBoost) {
    if (!_setsAmplifyXP.contains(setId))
        return;
    float& boost = _setsAmplifyXP.at(setId);
    boost -= percentageBoost;
    if (boost <= 0)
        _setsAmplifyXP.erase(setId);
}

float AbilityManager::GetAmplifyXPMultiplier(const std::string& setId) const {
    return _setsAmplifyXP.contains(setId) ? 1.0f + _setsAmplifyXP.at(setId) : 1.0f;
}

} // namespace game
