#pragma once

#include "game/world/pools/EntityPoolBase.h"

namespace game {

class DecorManager;
class DecorSlotEntity;
class PlayerLevelManager;
enum class Rarity;

/// Every place for a decoration. An empty id or an absent rarity filters nothing out.
class DecorSlotEntityPool final : public EntityPoolBase<DecorSlotEntity> {
public:
    void DeregisterEntity(const std::string& guid) override;

    /// Empty, and nothing is logged, when there is none.
    Ref<DecorSlotEntity> GetDecorSlotByGUID(const std::string& guid) const;
    List GetDecorSlotsByRoomID(int roomID) const;
    List GetDecorSlotsByUnlockLevel(int level) const;
    List GetUnlockedDecorSlots() const;
    List GetEmptyDecorSlots() const;
    /// Those that the player could unlock right now.
    List GetAffordableLockedSlots() const;

    List GetInSceneDecorSlots(const std::string& speciesID = {}, const std::string& setID = {},
                              std::optional<Rarity> rarity = {}) const;
    int GetInSceneDecorCount(const std::string& speciesID = {}, const std::string& setID = {},
                             std::optional<Rarity> rarity = {}) const;
    /// Those whose decoration yields the food of that event.
    List GetInSceneEventDecor(const std::string& eventSpeciesSetID) const;

    /// Seconds until the last decoration yields; -1 when there is nothing to wait for. A decoration whose
    /// ability lasts while it stands yields nothing, and is left out.
    int GetMaxDecorYieldWaitTime() const;
    int GetMaxEventDecorYieldWaitTime() const;

private:
    void Inject(Injector& inject) override { inject(_decorManager, _playerLevelManager); }

    Ref<DecorManager> _decorManager;
    Ref<PlayerLevelManager> _playerLevelManager;
};

} // namespace game
