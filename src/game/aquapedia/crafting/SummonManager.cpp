/*
 * Keeps a cached yes or no on whether some species can be crafted, and broadcasts it when it
 * flips. ManualStart must follow injection, since it queries the managers at once; from then on
 * population, inventory and unlock messages drive the updates until Cleanup removes the same three
 * listeners. The const queries work from the managers' current state and never touch the cache.
 */
#include "game/aquapedia/crafting/SummonManager.h"

#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/MapManager.h"

namespace game {

void SummonManager::Inject(Injector& inject) {
    inject(_inventoryManager, _mapManager, _collectionManager, _speciesDatabase, _craftingCalculator);
}

void SummonManager::ManualStart() {
    // Seeds the cache without a broadcast, so whoever needs the starting state has to call
    // CanSummonAny; only later changes are announced.
    _canSummonAny = CanSummonAny();
    MessagePost::Listen(MessageIDs::OnPopulationUpdated, this, &SummonManager::Recompute);
    MessagePost::Listen(MessageIDs::OnInventoryModified, this, &SummonManager::Recompute);
    MessagePost::Listen(MessageIDs::OnSpeciesUnlocked, this, &SummonManager::OnSpeciesUnlocked);
}

void SummonManager::Cleanup() {
    MessagePost::Unlisten(MessageIDs::OnPopulationUpdated, this, &SummonManager::Recompute);
    MessagePost::Unlisten(MessageIDs::OnInventoryModified, this, &SummonManager::Recompute);
    MessagePost::Unlisten(MessageIDs::OnSpeciesUnlocked, this, &SummonManager::OnSpeciesUnlocked);
}

bool SummonManager::CanSummonAny() const {
    // A full pond settles the answer before any recipe is priced. With no unlocked species the
    // search below also gives false.
    if (_mapManager->RemainingPopulation() < 1)
        return false;
    return std::ranges::any_of(_collectionManager->UnlockedSpecies(),
                               [this](const auto& species) { return CanAffordSummonCost(*species); });
}

bool SummonManager::CanAffordSummonCost(const EntityStatsItem& species) const {
    return _inventoryManager->HasEnough(_craftingCalculator->GetCraftingCost(species), 1);
}

bool SummonManager::CanSummon(const EntityStatsItem& species) const {
    return _mapManager->RemainingPopulation() > 0 &&
           _collectionManager->GetSpeciesUnlockLevel(species.ID()) != SpeciesUnlockLevel::Locked &&
           CanAffordSummonCost(species);
}

void SummonManager::Recompute() {
    const bool canSummonAny = CanSummonAny();
    if (canSummonAny == _canSummonAny)
        return;
    _canSummonAny = canSummonAny;
    MessagePost::Broadcast(MessageIDs::OnCanSummonAnySpecies, canSummonAny);
}

// An unlock can only turn the answer from no to yes, so a cached yes ends the work here and
// otherwise only the new species is priced, not the whole collection.
void SummonManager::OnSpeciesUnlocked(const std::string& speciesID) {
    if (_canSummonAny || _mapManager->RemainingPopulation() < 1)
        return;
    const auto species = _speciesDatabase->GetItemSynchronous(speciesID);
    if (!species)
        return;
    _canSummonAny = CanAffordSummonCost(*species);
    if (_canSummonAny)
        MessagePost::Broadcast(MessageIDs::OnCanSummonAnySpecies, true);
}

} // namespace game
