#pragma once

#include "game/data/sheets/DecorSetStatsItem.h"

namespace foundation {
class AnalyticsManager;
}

namespace game {

class DecorManager;
class PeloraGameData;
class PlayerLevelManager;
class SpeciesReference;

/// The decorations that the player has found and looked at, and the lists that the encyclopedia's
/// decor pages and the decorate menu show.
///
/// The event form of a decoration shares the marks of its ordinary form. A decoration's set opens when
/// any of its decorations has been found, or at the set's level.
class DecorCollection final : public Object {
public:
    using Row = std::shared_ptr<DecorStatsItem>;
    using SetRow = std::shared_ptr<DecorSetStatsItem>;

    /// Marks the rows and builds the lists; the tables must have loaded.
    void ManualStart();
    void CleanUp();

    /// Empty after `CleanUp`.
    const DecorList& DisplayableDecor() const { return _displayableDecor; }
    const std::vector<SetRow>& DisplayableDecorSets() const { return _displayableDecorSets; }
    const DecorList& DiscoveredDecor() const { return _discoveredDecor; }

    /// An id without a row is logged and discovers nothing.
    void MarkDecorDiscovered(const std::string& decorID);
    /// Discovers it first.
    void MarkDecorVisited(const std::string& decorID);
    bool IsDecorDiscovered(const std::string& decorID) const;
    bool IsDecorVisited(const std::string& decorID) const;
    bool IsDecorSetUnlocked(const std::string& setID) const;
    bool IsDecorUnlocked(const std::string& decorID) const;
    /// Throws for a set without decorations.
    bool IsDecorSetDiscovered(const std::string& decorSetID) const;
    /// 0 while its set is locked; else 3 when visited, 2 when discovered, 1 otherwise.
    int GetDecorUnlockLevel(const std::string& decorID) const;

    Row GetDisplayableDecorForID(const std::string& id) const;
    Row GetDisplayableDecorForIndex(int index) const;
    int GetIndexForDisplayableDecor(const std::string& id) const;
    int GetDisplayOrderedIndexForDecor(const std::string& decorID) const;
    Row GetDecorByID(const std::string& decorID) const;
    /// Those of the set, in order, that pass every filter. An empty set, or a filter not given, yields none.
    DecorList GetDiscoveredDecor(const std::string& setID, std::optional<Rarity> rarity,
                                 std::optional<float> level, bool isEventDecor, bool isAbilityDecor) const;
    /// The stored decorations that are still new.
    int GetDecorCardNewCount() const;

private:
    void Inject(Injector& inject) override;
    void OnNewDecorInstanceAdded(const std::string& decorID) { MarkDecorDiscovered(decorID); }
    void OnDecorVisited(const std::string& decorID) { MarkDecorVisited(decorID); }
    void OnPlayerLevelUp(int);
    void RebuildDiscoveredDecor();
    void RebuildDisplayableDecor();
    void RebuildDisplayableDecorSets();
    int PlayerLevel() const;
    static std::string BaseID(const std::string& decorID);

    Ref<PeloraGameData> _gameData;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<IDatabaseTable<DecorStatsItem>> _decorTable;
    Ref<IDatabaseTable<DecorSetStatsItem>> _decorSetTable;
    Ref<SpeciesReference> _speciesReference;
    Ref<DecorManager> _decorManager;
    Ref<AnalyticsManager> _analyticsManager;

    DecorList _displayableDecor;
    std::vector<SetRow> _displayableDecorSets;
    DecorList _discoveredDecor;
};

} // namespace game
