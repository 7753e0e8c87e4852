#pragma once

#include "game/Prelude.h"

namespace game {

class AbilityStrategy;

/// What passive decorations lend the fish of a set: a cut of the feeding time, and more experience.
///
/// Nothing of it is saved: the entries come back as the decorations are set up at each start.
class AbilityManager final : public Object {
public:
    /// Each decoration keeps an entry of its own, so that two of one set neither clash nor take
    /// each other's away; the largest cut applies.
    void UpdateSetsTimeDiscount(const std::string& setId, float timeDiscount,
                                const AbilityStrategy* owner = nullptr);
    /// Without an owner, every cut of the set goes.
    void RemoveSetsTimeDiscount(const std::string& setId, const AbilityStrategy* owner = nullptr);
    /// 1 less the cut; 1 without one.
    float GetDiscountedMultiplier(const std::string& setId) const;
    /// Boosts of one set add up.
    void UpdateSetsAmplifyXP(const std::string& setId, float percentageBoost);
    void RemoveSetsAmplifyXP(const std::string& setId, float percentageBoost);
    float GetAmplifyXPMultiplier(const std::string& setId) const;

private:
    OrderedMap<std::string, std::vector<std::pair<const AbilityStrategy*, float>>> _setsTimeDiscount;
    OrderedMap<std::string, float> _setsAmplifyXP;
};

} // namespace game
