/*
 * Keeps a save record for each registered gift and finds gifts by the ID of their reward; the
 * base's RegisterEntity calls SaveEntity, and DeregisterEntity removes the record.
 */
#include "game/world/pools/GiftEntityPool.h"

#include "game/data/save/PeloraGameData.h"
#include "game/world/gifts/GiftEntity.h"

namespace game {

void GiftEntityPool::DeregisterEntity(const std::string& guid) {
    // The pool lets go first, so listeners of OnEntityDeregistered run while the record is still
    // in the save.
    EntityPoolBase::DeregisterEntity(guid);
    _gameData->entityData.giftDict.erase(guid);
}

void GiftEntityPool::SaveEntity(const std::string& guid, const Ref<GiftEntity>& gift) {
    // A gift rebuilt from the save is there already.
    if (!_gameData->entityData.giftDict.contains(guid))
        _gameData->entityData.giftDict[guid] = gift->BucketData();
}

GiftEntityPool::List GiftEntityPool::GetEntitiesByContents(const std::string& itemID) const {
    return Where([&](const GiftEntity& gift) { return gift.RewardItem().ID() == itemID; });
}

int GiftEntityPool::GetEntityCountForContents(const std::string& itemID) const {
    return static_cast<int>(GetEntitiesByContents(itemID).size());
}

} // namespace game
