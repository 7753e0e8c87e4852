/*
 * Answers questions about egg slots, food pots and set chests by filtering the registered entities
 * with the base's Where. Egg slots and food pots override DeregisterEntity with a logged error and
 * leave the dictionary as it is, so an entity stays listed even if it asks to go. The set chests
 * keep the base's removal. Nothing is cached: each question walks the pool again.
 */
#include "game/progression/CollectionManager.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/SetUnlockerEntityPool.h"
#include "game/world/unlockers/SetUnlockerEntity.h"

// The pools of the kinds whose entities never leave, and their questions about the pond.

namespace game {

void EggSlotEntityPool::DeregisterEntity(const std::string&) {
    Log::Error("An egg slot shall never be unregistered!");
}

int EggSlotEntityPool::GetEggCount() const {
    return static_cast<int>(GetInSceneEggSlots().size());
}

EggSlotEntityPool::List EggSlotEntityPool::GetHatchableEggs() const {
    return Where([](const EggSlotEntity& slot) { return !slot.IsEmpty() && slot.IsReadyToHatch(); });
}

// The two ids are alternatives here, while GetInSceneEggCount demands both. An egg that matches by
// species and by set still counts once, since slots are counted and not matches. With both ids
// empty this gives 0, where GetInSceneEggCount would count every egg.
int EggSlotEntityPool::GetEggCountByID(const std::string& speciesID, const std::string& setID) const {
    return static_cast<int>(Where([&](const EggSlotEntity& slot) {
                                return !slot.IsEmpty() &&
                                       ((!speciesID.empty() && slot.HatchingSpeciesID() == speciesID) ||
                                        (!setID.empty() && slot.HatchingSpeciesSetID() == setID));
                            }).size());
}

EggSlotEntityPool::List EggSlotEntityPool::GetInSceneEggSlots(const std::string& speciesID,
                                                              const std::string& setID,
                                                              std::optional<Rarity> rarity) const {
    return Where([&](const EggSlotEntity& slot) {
        return !slot.IsEmpty() && Passes(speciesID, slot.HatchingSpeciesID()) &&
               Passes(setID, slot.HatchingSpeciesSetID()) && (!rarity || slot.HatchingRarity() == *rarity);
    });
}

int EggSlotEntityPool::GetInSceneEggCount(const std::string& speciesID, const std::string& setID,
                                          std::optional<Rarity> rarity) const {
    return static_cast<int>(GetInSceneEggSlots(speciesID, setID, rarity).size());
}

int EggSlotEntityPool::GetMaxEggHatchWaitTime() const {
    // Only filled slots take part, so an empty slot's countdown cannot affect the result.
    return LongestWait(GetInSceneEggSlots(), &EggSlotEntity::HatchCountdown);
}

bool EggSlotEntityPool::HasNewSpeciesEgg() const {
    for (const Ref<EggSlotEntity>& slot : Entities()) {
        // No IsEmpty test here: a slot without a species is passed over by its empty id.
        const std::string species = slot->HatchingSpeciesID();
        if (!species.empty() && !_collectionManager->IsSpeciesDiscovered(species))
            return true;
    }
    return false;
}

void FoodPotEntityPool::DeregisterEntity(const std::string&) {
    Log::Error("A food spot shall never be unregistered!");
}

Ref<FoodPotEntity> FoodPotEntityPool::GetFoodPotEntityForFoodType(const std::string& foodType) const {
    // Where keeps the order of registration, so with several matching pots the earliest registered
    // one wins.
    const List serving = Where([&](const FoodPotEntity& pot) { return pot.HasFoodType(foodType); });
    return serving.empty() ? Ref<FoodPotEntity>() : serving.front();
}

SetUnlockerEntityPool::List SetUnlockerEntityPool::GetActiveEntities() const {
    return Where(&SetUnlockerEntity::IsEntityAllowedToBeActive);
}

} // namespace game
