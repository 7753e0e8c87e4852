/*
 * Keeps the save's fish records in step with the registered fish, and answers questions about the
 * pond by filtering them. The base's RegisterEntity calls SaveEntity once the fish is in the
 * dictionary, and DeregisterEntity takes the record out again. CleanUp goes through neither, so
 * emptying the pool that way leaves the records alone.
 */
#include "game/world/pools/FishEntityPool.h"

#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"

namespace game {

void FishEntityPool::DeregisterEntity(const std::string& guid) {
    // The base raises OnEntityDeregistered before it returns, so listeners run while the record is
    // still in the save.
    EntityPoolBase::DeregisterEntity(guid);
    _gameData->entityData.fishDict.erase(guid);
}

void FishEntityPool::SaveEntity(const std::string& guid, const Ref<FishEntity>& fish) {
    // A fish rebuilt from the save is there already.
    if (!_gameData->entityData.fishDict.contains(guid))
        _gameData->entityData.fishDict[guid] = fish->Data()->BucketData();
}

void FishEntityPool::StartAllFish() {
    // Entities returns a copy, so a fish that joins or leaves during StartUp does not upset the
    // loop.
    for (const Ref<FishEntity>& fish : Entities())
        fish->StartUp();
}

FishEntityPool::List FishEntityPool::GetInSceneFish(const std::string& speciesID, const std::string& setID,
                                                    std::optional<Rarity> rarity) const {
    return Where([&](const FishEntity& fish) {
        const FishEntityData& data = *fish.Data();
        if (data.FishState() == FishStates::Releasing)
            return false;
        const EntityStatsItem& species = *data.SheetData();
        return Passes(speciesID, species.id) && Passes(setID, species.set) &&
               (!rarity || species.Rarity() == *rarity);
    });
}

int FishEntityPool::GetInSceneFishCount(const std::string& speciesID, const std::string& setID,
                                        std::optional<Rarity> rarity) const {
    return static_cast<int>(GetInSceneFish(speciesID, setID, rarity).size());
}

FishEntityPool::List FishEntityPool::GetReleasableFish() const {
    return Where([](const FishEntity& fish) {
        return fish.Data()->Mature() && fish.Data()->FishState() != FishStates::Releasing;
    });
}

FishEntityPool::List FishEntityPool::GetHungryFish() const {
    return Where([](const FishEntity& fish) { return fish.Data()->FishState() == FishStates::Hungry; });
}

int FishEntityPool::GetMaxFishFeedWaitTime() const {
    // Countdowns of 40 and 90 give 90; with no fish LongestWait keeps its starting -1.
    return LongestWait(Entities(), [](const FishEntity& fish) { return fish.Data()->FeedingCountDown(); });
}

} // namespace game
