#include "game/world/pools/FishEntityPool.h"

#include "game/data/save/PeloraGameData.h"

namespace game {

void FishEntityPool::DeregisterEntity(const std::string& guid) {
    EntityPoolBase::DeregisterEntity(guid);
    _gameData->entityData.fishDict.erase(guid);
}

void FishEntityPool::SaveEntity(const std::string& guid, const Ref<FishEntity>&) {
    if (_gameData->entityData.fishDict.contains(guid))
        return;
    // TODO(creatures): store the fish's own record under its GUID
}

} // namespace game
