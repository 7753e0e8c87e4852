#pragma once

#include "game/data/save/buckets/Records.h"
#include "game/data/sheets/EntityStatsItem.h"

namespace game {

enum class ChallengeClaimLevel { Incomplete, ReadyToClaim, Claimed };

/// How far the player has got with one species.
struct SpeciesUnlockDetails {
    static void Describe(Fields<SpeciesUnlockDetails>& fields);

    int numReleased = 0;
    ChallengeClaimLevel challengeComplete = ChallengeClaimLevel::Incomplete;
    SpeciesUnlockLevel unlocked = SpeciesUnlockLevel::Locked;
};

/// The species, sets and decorations that the player has come across.
class CollectionDataBucket final : public IDataBucket {
public:
    static void Describe(Fields<CollectionDataBucket>& fields);

    std::shared_ptr<SpeciesUnlockDetails> GetOrCreateSpeciesUnlockDetails(const std::string& speciesID);
    /// Null when the species has no record.
    std::shared_ptr<SpeciesUnlockDetails> TryGetSpeciesUnlockedDetails(const std::string& speciesID) const {
        return _speciesInfo.ValueOr(speciesID);
    }
    SpeciesUnlockLevel GetSpeciesUnlockLevel(const std::string& speciesID) const {
        return DetailsOf(speciesID).unlocked;
    }
    bool IsSpeciesUnlocked(const std::string& speciesID) const {
        return GetSpeciesUnlockLevel(speciesID) != SpeciesUnlockLevel::Locked;
    }
    /// Gives the new count.
    int IncrementSpeciesReleaseCount(const std::string& speciesID);
    int GetSpeciesReleaseCount(const std::string& speciesID) const {
        return DetailsOf(speciesID).numReleased;
    }

    // These two never lower a level, and give the level that results.
    SpeciesUnlockLevel UpdateSpeciesUnlockLevel(const std::string& speciesID, SpeciesUnlockLevel level);
    ChallengeClaimLevel UpdateSpeciesChallengeClaimLevel(const std::string& speciesID,
                                                         ChallengeClaimLevel level);

    ChallengeClaimLevel GetSpeciesChallengeClaimLevel(const std::string& speciesID) const {
        return DetailsOf(speciesID).challengeComplete;
    }
    int GetReadyToClaimChallengeCount() const;

    bool IsDecorVisited(const std::string& decorID) const { return _visitedDecorations.contains(decorID); }
    void MarkDecorVisited(const std::string& decorID) { _visitedDecorations[decorID] = true; }
    bool IsDecorDiscovered(const std::string& decorID) const {
        return _discoveredDecorations.contains(decorID);
    }
    void MarkDecorDiscovered(const std::string& decorID) { _discoveredDecorations[decorID] = true; }
    bool IsSetDiscovered(const std::string& setID) const { return _setInfo.contains(setID); }
    void MarkSetDiscovered(const std::string& setID) { _setInfo[setID] = true; }
    void AddToKeysCollected(int numKeys) { _keysCollected += numKeys; }

    /// The highest level ever reached; -1 for a decoration that is yet to be discovered.
    int GetDecorMaxLevel(const std::string& decorID) const;
    /// Records the level if it is the highest so far.
    void CheckUpgradeDecorLevel(const std::string& decorID, int level);

    void Clear() override { *this = {}; }

private:
    /// Being present is what counts, whatever the value.
    using Marks = OrderedMap<std::string, bool>;

    SpeciesUnlockDetails DetailsOf(const std::string& speciesID) const;

    Marks _visitedDecorations;
    Marks _setInfo;
    RecordMap<SpeciesUnlockDetails> _speciesInfo;
    int _keysCollected = 0;
    Marks _discoveredDecorations;
    Counts _decorationsMaxLevelUnlocked;
};

} // namespace game
