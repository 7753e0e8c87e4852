/*
 * Saves what the player has collected and updates it so that levels only go up. Changes to a
 * species go through GetOrCreateSpeciesUnlockDetails, which adds a missing record, while DetailsOf
 * answers without adding one. Decorations keep their highest level in a map of their own, beside
 * the record of which are discovered.
 */
#include "game/data/save/buckets/CollectionDataBucket.h"

namespace game {

void SpeciesUnlockDetails::Describe(Fields<SpeciesUnlockDetails>& fields) {
    fields.Add("numReleased", &SpeciesUnlockDetails::numReleased);
    fields.Add("challengeComplete", &SpeciesUnlockDetails::challengeComplete);
    fields.Add("unlocked", &SpeciesUnlockDetails::unlocked);
}

void CollectionDataBucket::Describe(Fields<CollectionDataBucket>& fields) {
    fields.Add("decorVisitInfo", &CollectionDataBucket::_visitedDecorations);
    fields.Add("setInfo", &CollectionDataBucket::_setInfo);
    fields.Add("speciesInfo", &CollectionDataBucket::_speciesInfo);
    fields.Add("keysCollected", &CollectionDataBucket::_keysCollected);
    fields.Add("decorInfo", &CollectionDataBucket::_discoveredDecorations);
    fields.Add("decorationsMaxLevelUnlocked", &CollectionDataBucket::_decorationsMaxLevelUnlocked);
    // Code such as GetReadyToClaimChallengeCount uses each record without a null check, so null
    // entries must go right after reading.
    fields.AfterRead([](CollectionDataBucket& bucket) { DropNulls(bucket._speciesInfo); });
}

std::shared_ptr<SpeciesUnlockDetails>
CollectionDataBucket::GetOrCreateSpeciesUnlockDetails(const std::string& speciesID) {
    auto& details = _speciesInfo[speciesID];
    if (!details)
        details = std::make_shared<SpeciesUnlockDetails>();
    // The pointer is shared with the map, so a change made through it changes the save.
    return details;
}

// Returns a copy, with default values for an unknown species; changing it does not touch the save.
SpeciesUnlockDetails CollectionDataBucket::DetailsOf(const std::string& speciesID) const {
    const auto details = TryGetSpeciesUnlockedDetails(speciesID);
    return details ? *details : SpeciesUnlockDetails{};
}

int CollectionDataBucket::IncrementSpeciesReleaseCount(const std::string& speciesID) {
    return ++GetOrCreateSpeciesUnlockDetails(speciesID)->numReleased;
}

SpeciesUnlockLevel CollectionDataBucket::UpdateSpeciesUnlockLevel(const std::string& speciesID,
                                                                  SpeciesUnlockLevel level) {
    const auto details = GetOrCreateSpeciesUnlockDetails(speciesID);
    // Taking the larger value means a late or repeated call with a lower level changes nothing. It
    // relies on the enum's values rising with progress, and the caller gets the level now in
    // force.
    return details->unlocked = std::max(details->unlocked, level);
}

ChallengeClaimLevel CollectionDataBucket::UpdateSpeciesChallengeClaimLevel(const std::string& speciesID,
                                                                           ChallengeClaimLevel level) {
    const auto details = GetOrCreateSpeciesUnlockDetails(speciesID);
    return details->challengeComplete = std::max(details->challengeComplete, level);
}

int CollectionDataBucket::GetReadyToClaimChallengeCount() const {
    return static_cast<int>(std::ranges::count_if(_speciesInfo, [](const auto& entry) {
        return entry.second->challengeComplete == ChallengeClaimLevel::ReadyToClaim;
    }));
}

int CollectionDataBucket::GetDecorMaxLevel(const std::string& decorID) const {
    // A recorded level wins. Without one, a discovered decoration is at 0 and an undiscovered one
    // at -1, so callers can tell the two apart.
    return _decorationsMaxLevelUnlocked.ValueOr(decorID, IsDecorDiscovered(decorID) ? 0 : -1);
}

void CollectionDataBucket::CheckUpgradeDecorLevel(const std::string& decorID, int level) {
    // Inserts the level if there is none and otherwise yields the stored one. With 2 stored, a
    // call with 1 leaves 2 and a call with 4 raises it to 4.
    int& highest = _decorationsMaxLevelUnlocked.try_emplace(decorID, level).first->second;
    highest = std::max(highest, level);
}

} // namespace game
