/*
 * Works out the pond's population and its cap from the save and the two pools, storing neither.
 * Between `ManualStart` and `CleanUp` it turns egg, release and room messages into one population
 * message.
 */
#include "game/progression/MapManager.h"

#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraGameData.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {

void MapManager::Inject(Injector& inject) {
    inject(_gameData, _eggSlotPool, _fishPool);
}

void MapManager::ManualStart() {
    MessagePost::Listen(MessageIDs::OnEggCreated, this, &MapManager::OnEggCreated);
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this, &MapManager::OnSpeciesReleased);
    MessagePost::Listen(MessageIDs::OnRoomUnlocked, this, &MapManager::OnRoomUnlocked);
}

void MapManager::CleanUp() {
    // Mirrors `ManualStart`: a listener added there needs its counterpart here, or messages would
    // still reach this manager after clean-up.
    MessagePost::Unlisten(MessageIDs::OnEggCreated, this, &MapManager::OnEggCreated);
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this, &MapManager::OnSpeciesReleased);
    MessagePost::Unlisten(MessageIDs::OnRoomUnlocked, this, &MapManager::OnRoomUnlocked);
}

MapBucket& MapManager::MapData() const {
    return _gameData->mapData;
}

int MapManager::CurrentMaxPopulation() const {
    // Three places per open room on top of the base of 3: with 4 rooms open, the cap is 4 * 3 + 3
    // = 15.
    return static_cast<int>(MapData().unlockedRoomSet.size()) * POPULATION_GROWTH_PER_ROOM + BASE_POPULATION;
}

int MapManager::CurrentPopulation() const {
    return _eggSlotPool->GetEggCount() + _fishPool->GetInSceneFishCount();
}

void MapManager::Announce() {
    MessagePost::Broadcast(MessageIDs::OnPopulationUpdated);
}

} // namespace game
