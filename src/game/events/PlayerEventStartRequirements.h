#pragma once

#include "game/Prelude.h"

namespace game {

class CollectionManager;
class LTOController;
class PeloraGameData;
class PlayerLevelManager;
class ShopPackManager;

/// Whether the player may take part in calendar events at all: the first tutorial is done, the level is
/// high enough, the required set is discovered, and no starter pack or limited offer is about to show.
class PlayerEventStartRequirements final : public Object {
public:
    /// Level 6 and 5 % of the way to level 7.
    static constexpr float MINIMUM_PLAYER_LEVEL = 6.05f;
    static constexpr std::string_view MINIMUM_UNLOCKED_SET = "S004";

    /// The tests in turn, stopping at the first that fails.
    bool IsPlayerEventPrerequisitesMet() const;
    bool IsTutorialCompleted() const;
    bool IsPlayerLevelReached() const;
    bool IsRequiredSetUnlocked() const;
    bool IsStarterPackQueued() const;

protected:
    void Inject(Injector& inject) override;

private:
    Ref<PeloraGameData> _gameData;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<CollectionManager> _collectionManager;
    Ref<ShopPackManager> _shopPackManager;
    Ref<LTOController> _ltoController;
};

} // namespace game
