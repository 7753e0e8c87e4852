#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/Prelude.h"

namespace game {

class CollectionManager;
class CraftingCostCalculator;
class EntityStatsItem;
class InventoryManager;
class MapManager;

/// Whether any species can be crafted now: room in the pond and an unlocked species whose recipe the
/// inventory covers. The answer follows the population, the inventory and unlocks, and each change of it
/// is broadcast as `OnCanSummonAnySpecies`.
class SummonManager final : public Object {
public:
    void ManualStart();
    void Cleanup();

    bool CanSummonAny() const;
    bool CanAffordSummonCost(const EntityStatsItem& species) const;
    bool CanSummon(const EntityStatsItem& species) const;

private:
    void Inject(Injector& inject) override;
    void Recompute();
    void OnSpeciesUnlocked(const std::string& speciesID);

    Ref<InventoryManager> _inventoryManager;
    Ref<MapManager> _mapManager;
    Ref<CollectionManager> _collectionManager;
    Ref<IDatabaseTable<EntityStatsItem>> _speciesDatabase;
    Ref<CraftingCostCalculator> _craftingCalculator;
    bool _canSummonAny = false;
};

} // namespace game
