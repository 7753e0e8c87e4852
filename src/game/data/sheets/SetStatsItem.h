#pragma once

#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/TableRow.h"

namespace game {

using SpeciesList = std::vector<std::shared_ptr<EntityStatsItem>>;

/// A family of species, which share a food and a summoning stone.
class SetStatsItem final : public TableRow<IAquapediaSetData> {
public:
    static void Describe(Fields<SetStatsItem>& fields);

    std::string SetNameKey() const { return id + "_NAME"; }
    bool IsEventSet() const { return eventSelectionOrder > 0; }
    const std::vector<ItemInfo>& MilestoneRewards() const { return _milestoneRewards; }
    /// A set's milestones are numbered from 0. Throws for one that it lacks.
    const ItemInfo& GetRewardForMilestone(int milestone) const { return _milestoneRewards.at(milestone); }
    int GetIndexForMilestone(int milestone) const { return milestone; }

    /// In display order; empty until `SpeciesReference` has started.
    const SpeciesList& SortedSpeciesInSet() const { return _sortedSpecies; }
    void AddSpeciesData(std::shared_ptr<EntityStatsItem> species);
    void ClearSpeciesData() { _sortedSpecies.clear(); }
    // These give null when there is no such species.
    std::shared_ptr<EntityStatsItem> GetSpeciesByID(std::string_view speciesID) const;
    /// A species that is not in the set counts as standing just before the first.
    std::shared_ptr<EntityStatsItem> GetSpeciesInSetByOffset(std::string_view speciesID, int offset) const;
    std::shared_ptr<EntityStatsItem> GetFirstSpecies() const { return SpeciesAt(0); }

    bool IsUnlocked() const { return _isUnlocked; }
    void SetIsUnlocked(bool isUnlocked) { _isUnlocked = isUnlocked; }
    bool IsDiscovered() const { return _isDiscovered; }
    void SetIsDiscovered(bool isDiscovered) { _isDiscovered = isDiscovered; }

    std::string NameKey() const override { return SetNameKey(); }
    int DisplayOrder() const override { return displayOrder; }
    std::vector<std::shared_ptr<IAquapediaCardData>> ItemsInSet() const override;

    std::string setName;
    std::vector<std::string> milestoneRewards;
    std::string validFood;
    int displayOrder = 0;
    int keysNeeded = 0;
    float scale = 0;
    int cardWidth = 0;
    int cardHeight = 0;
    bool active = false;
    float eggSize = 0;
    /// The price of one summoning stone.
    std::string buyValue;
    std::string sellValue;
    int eventSelectionOrder = 0;
    bool extraSet = false;
    /// For one feeding.
    int baseXP = 0;
    std::vector<std::string> prerequisites;

private:
    void OnAfterDeserialize() { _milestoneRewards = ParseItems(milestoneRewards); }
    std::shared_ptr<EntityStatsItem> SpeciesAt(std::ptrdiff_t position) const;

    std::vector<ItemInfo> _milestoneRewards;
    SpeciesList _sortedSpecies;
    bool _isUnlocked = false;
    bool _isDiscovered = false;
};

} // namespace game
