#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/data/IManualStartManager.h"
#include "game/data/items/IItemCollection.h"

namespace foundation {
class AnalyticsManager;
class ILocalisationProvider;
} // namespace foundation

namespace game {

class AbilityStatsItem;
class CollectionDataBucket;
class DecorCollection;
class DecorSetStatsItem;
class DecorStatsItem;
class EggSlotEntity;
class FishEntity;
class InventoryManager;
class IRunningEvent;
class PeloraGameData;
class PlayerLevelManager;
class SpeciesReference;
enum class ChallengeClaimLevel;

/// The release milestones of a species or a set. A species' are counted from 1, a set's from 0, which
/// is the reward for having discovered every species of the set.
enum class Milestone { None, Established, Thriving };

/// What the player has come across: which species are locked, ready, unlocked or discovered, which sets
/// are discovered, how many of each species were released and what milestones that reached. It pays the
/// milestones' rewards through the inventory, and knows what a species is worth in experience.
///
/// It hears of the player's progress over the message bus, and marks the rows of the species and set
/// tables with what it found, so that screens can read them. A species' level and its challenge only
/// ever rise.
class CollectionManager final : public Object, public IManualStartManager, public IItemCollection {
public:
    using SetList = std::vector<std::shared_ptr<SetStatsItem>>;

    static constexpr float SPECIES_THRIVING_XP_BONUS = 0.2f;

    Task<> ManualStart(CancellationToken token) override;
    void CleanUp() override;
    bool LocalDataPrepared() const { return _localDataPrepared; }
    CollectionDataBucket& CollectionData() const;

    // These are empty outside a start.
    const SetList& UnlockedSets() const { return _unlockedSets; }
    const SetList& DiscoveredSets() const { return _discoveredSets; }
    SpeciesList UnlockedSpecies() const override { return _unlockedSpecies; }

    bool IsSpeciesDiscovered(const std::string& speciesID) const override;
    bool IsSpeciesUnlocked(const std::string& speciesID) const;
    SpeciesUnlockLevel GetSpeciesUnlockLevel(const std::string& speciesID) const;
    bool IsSetDiscovered(const std::string& setID) const;
    /// A set of no species is fully discovered; one without a row is not.
    bool CheckSetFullyDiscovered(const std::string& setID) const;
    bool IsSetFullyDiscoveredForSpeciesID(const std::string& speciesID) const;
    bool IsDecorDiscovered(const std::string& decorID) const override;
    bool IsCraftingItemDiscovered(const ItemInfo& item) const override;

    // Each moves a species towards a level, and never back.
    void MarkSpeciesUnlocked(const std::string& speciesID);
    /// Warns when the set has no species.
    void MarkFirstSpeciesUnlockedForSetID(const std::string& setID);
    void MarkSpeciesCardUnlockViewed(const std::string& speciesID);
    /// An egg of the species was laid.
    void MarkEggCreated(const std::string& speciesID);
    /// A fish of the species hatched.
    void MarkSpeciesCreated(const std::string& speciesID);
    /// Counts one release, and pays the milestones that it reaches.
    void MarkSpeciesReleased(const std::string& speciesID);

    /// A claimed challenge stays claimed.
    void MarkSpeciesChallengeReadyToClaim(const std::string& speciesID);
    void MarkSpeciesChallengeClaimed(const std::string& speciesID);
    ChallengeClaimLevel GetSpeciesChallengeClaimLevel(const std::string& speciesID) const;
    bool IsSpeciesChallengeReadyToClaim(const std::string& speciesID) const;
    int GetReadyToClaimChallengeCount() const;

    int GetReleaseCount(const std::string& speciesID) const;
    /// How many milestones the releases have reached, with the releases and what the reached milestones
    /// took. All three are -1, with a warning, for a species without a row.
    int GetCurrentMilestoneIndex(const std::string& speciesID, int& speciesReleaseCount,
                                 int& calculatedRunningMilestoneTotal) const;
    int GetCurrentMilestoneForSpecies(const std::string& speciesID) const;
    /// The milestone that every species of the set has reached; Thriving, with a warning, without a row.
    int GetCurrentMilestoneForSet(const std::string& setID) const;
    int GetCurrentMilestoneForSetFromSpeciesID(const std::string& speciesID) const;
    bool IsFinalMilestoneAchieved(const std::string& speciesID) const;
    /// The releases since the last milestone that was reached.
    int GetCurrentMilestoneReleaseCount(const std::string& speciesID) const;
    /// The releases that the next milestone takes; those of the last, once all are reached.
    int GetCurrentMilestoneGoal(const std::string& speciesID) const;
    int GetPreviousMilestoneGoal(const std::string& speciesID) const;
    /// -1, with a warning, for a species without a row.
    int GetTotalRequiredReleaseCountForMilestone(const std::string& speciesID, int milestone) const;

    // While the player event of a species' set is running, its rewards are the event's.
    std::optional<ItemInfo> GetRewardForSpeciesMilestone(const EntityStatsItem& species, int milestone) const;
    std::optional<ItemInfo> GetRewardForSpeciesMilestoneSpeciesID(const std::string& speciesID,
                                                                  int milestone) const;
    /// Throws for a milestone that the set's row lacks: every set needs all three.
    ItemInfo GetRewardForSetMilestone(const SetStatsItem& set, int milestone) const;
    std::optional<ItemInfo> GetRewardForSetMilestoneSpeciesID(const std::string& speciesID,
                                                              int milestone) const;
    void GiveRewardForSpeciesMilestone(const EntityStatsItem& species, int milestone);
    void GiveRewardForSetMilestone(const SetStatsItem& set, int milestone);

    int GetBaseXPForSpecies(const std::string& speciesID) const;
    int GetBonusXPForSpecies(const std::string& speciesID) const;
    /// The bonus counts once the last milestone is reached.
    int GetTotalXPForSpeciesCurrentMilestone(const std::string& speciesID) const;
    /// 0 for a time beyond the last threshold.
    static float GetXPTimeModForTime(int speciesTime);

    /// Empty without a row.
    std::string GetSetFromSpeciesID(const std::string& speciesID) const;
    Rarity GetRarityForSpeciesID(const std::string& speciesID) const;
    int GetDisplayOrderedIndexForSpecies(const std::string& speciesID) const;
    std::shared_ptr<EntityStatsItem> GetSpeciesInSetByOffset(const std::string& speciesID, int offset) const;
    /// Empty without a set row.
    SpeciesList GetAllSpeciesInSet(const std::string& setID) const override;
    int GetIndexForSpeciesInSet(const std::string& speciesID) const;
    /// "First" to "Eighth", in the player's language; empty beyond.
    std::string GetIndexLocalisationOfSpeciesInSet(const std::string& speciesID) const;
    /// Empty when the set is not unlocked.
    SpeciesList GetUnlockedSpeciesInSet(const std::string& setID) const override;
    SpeciesList GetUnlockedSpeciesInSameSetForSpeciesID(const std::string& speciesID) const;
    std::shared_ptr<EntityStatsItem> GetUnlockedSpeciesForID(const std::string& id) const;
    std::shared_ptr<EntityStatsItem> GetUnlockedSpeciesForIndex(int index) const;
    int GetIndexForUnlockedSpecies(const std::string& id) const;
    /// The sets that are not an event's, in the order of the table.
    SetList GetCoreSets() const;
    /// Throws when the species' set is the last.
    std::shared_ptr<SetStatsItem> GetNextCoreSet(const std::string& speciesID) const;
    /// The species that wear the Aquapedia's badge.
    int GetSpeciesNewCount() const;

    std::vector<std::string> GetUnlockedSetIDsForFoodID(const std::string& foodID) const;
    std::vector<std::string> GetDiscoveredSetIDsForFoodID(const std::string& foodID) const;

private:
    void Inject(Injector& inject) override;

    void OnEggCreated(const Ref<EggSlotEntity>& eggSlot);
    void OnSpeciesReleased(const Ref<FishEntity>& fish);
    void UpdateSpeciesUnlockLevel(const std::string& speciesID, SpeciesUnlockLevel target);
    void MarkSetDiscovered(const std::string& setID);
    void RebuildSetCache();
    void RebuildSpeciesCache();
    std::shared_ptr<EntityStatsItem> FindSpecies(const std::string& speciesID,
                                                 std::string_view reading) const;
    std::shared_ptr<SetStatsItem> SetOf(const EntityStatsItem& species) const;
    /// Whether the running player event is about this set.
    bool IsRunningEventSet(const SetStatsItem& set) const;
    std::vector<std::string> SetIDsForFood(const std::string& foodID,
                                           bool (SetStatsItem::*flag)() const) const;

    Ref<IDatabaseTable<SetStatsItem>> _sets;
    Ref<IDatabaseTable<EntityStatsItem>> _species;
    Ref<IDatabaseTable<DecorSetStatsItem>> _decorSets;
    Ref<IDatabaseTable<DecorStatsItem>> _decor;
    Ref<DecorCollection> _decorCollection;
    Ref<IDatabaseTable<AbilityStatsItem>> _abilities;
    Ref<PeloraGameData> _gameData;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<SpeciesReference> _speciesReference;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<IRunningEvent> _runningEvent;
    Ref<ILocalisationProvider> _localisation;

    SetList _unlockedSets;
    SetList _discoveredSets;
    SpeciesList _unlockedSpecies;
    bool _localDataPrepared = false;
};

} // namespace game
