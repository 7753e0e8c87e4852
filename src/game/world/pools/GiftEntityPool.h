#pragma once

#include "game/world/pools/EntityPoolBase.h"

namespace game {

class GiftEntity;
class PeloraGameData;

/// Every gift lying in the pond. A gift's record is in the save for as long as the gift is here.
class GiftEntityPool final : public EntityPoolBase<GiftEntity> {
public:
    void DeregisterEntity(const std::string& guid) override;

    /// The gifts that hold exactly this item.
    List GetEntitiesByContents(const std::string& itemID) const;
    int GetEntityCountForContents(const std::string& itemID) const;

private:
    void Inject(Injector& inject) override { inject(_gameData); }
    void SaveEntity(const std::string& guid, const Ref<GiftEntity>& gift) override;

    Ref<PeloraGameData> _gameData;
};

} // namespace game
