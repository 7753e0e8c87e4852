#pragma once

#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"

namespace game {

/// Links species and decorations to their sets, and keeps all four in the order in which they are shown.
/// Equal orders keep the order of the table. A row whose set is missing is in no list.
class SpeciesReference final : public Object {
public:
    /// Builds every link and list afresh.
    Task<> ManualStart(CancellationToken token = {});

    const SpeciesList& DisplayOrderedSpecies() const { return _orderedSpecies; }
    const std::vector<std::shared_ptr<SetStatsItem>>& DisplayOrderedSets() const { return _orderedSets; }
    /// Without the event decorations.
    const DecorList& DisplayOrderedDecor() const { return _orderedDecor; }
    const std::vector<std::shared_ptr<DecorSetStatsItem>>& DisplayOrderedDecorSets() const {
        return _orderedDecorSets;
    }

    // These give null outside the list.
    std::shared_ptr<EntityStatsItem> GetSpeciesForDisplayOrderedIndex(int index) const;
    std::shared_ptr<DecorStatsItem> GetDecorForDisplayOrderedIndex(int index) const;

    // These throw for an unknown id.
    std::shared_ptr<EntityStatsItem> GetFirstSpeciesInSet(const std::string& setID) const;
    const SpeciesList& GetSpeciesInSameSetForSpeciesID(const std::string& speciesID) const;
    /// Throws for an event decoration too.
    const DecorList& GetDecorInSameSetForDecorID(const std::string& decorID) const;

private:
    void Inject(Injector& inject) override;
    Task<> CrossReferenceSpecies(CancellationToken token);
    Task<> CrossReferenceDecor(CancellationToken token);

    Ref<IDatabaseTable<EntityStatsItem>> _species;
    Ref<IDatabaseTable<DecorStatsItem>> _decor;
    Ref<IDatabaseTable<SetStatsItem>> _sets;
    Ref<IDatabaseTable<DecorSetStatsItem>> _decorSets;

    SpeciesList _orderedSpecies;
    std::vector<std::shared_ptr<SetStatsItem>> _orderedSets;
    DecorList _orderedDecor;
    std::vector<std::shared_ptr<DecorSetStatsItem>> _orderedDecorSets;
};

} // namespace game
