/*
 * Decides whether a player event may start, by combining four checks on the tutorial, level,
 * collection and starter pack; it only reads state and can be asked again at any time.
 */
#include "game/events/PlayerEventStartRequirements.h"

#include "game/data/save/PeloraGameData.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shop/ShopPackManager.h"
#include "game/shop/ShopPopups.h"

namespace game {

void PlayerEventStartRequirements::Inject(Injector& inject) {
    inject(_gameData, _playerLevelManager, _collectionManager, _shopPackManager, _ltoController);
}

bool PlayerEventStartRequirements::IsPlayerEventPrerequisitesMet() const {
    return IsTutorialCompleted() && IsPlayerLevelReached() && IsRequiredSetUnlocked() &&
           !IsStarterPackQueued();
}

bool PlayerEventStartRequirements::IsTutorialCompleted() const {
    return _gameData->tutorialData.allComplete;
}

bool PlayerEventStartRequirements::IsPlayerLevelReached() const {
    // The fractional level counts progress within a level: were the minimum 5, 4.9 would fail and
    // 5.0 pass.
    return _playerLevelManager->FractionalLevel() >= MINIMUM_PLAYER_LEVEL;
}

bool PlayerEventStartRequirements::IsRequiredSetUnlocked() const {
    return _collectionManager->IsSetDiscovered(std::string(MINIMUM_UNLOCKED_SET));
}

// Also true while the offer's controller is loading or loaded, so an event waits until that popup
// is gone.
bool PlayerEventStartRequirements::IsStarterPackQueued() const {
    return _shopPackManager->StarterPackPopupWaitingToShow() || _ltoController->IsLoaded() ||
           _ltoController->IsLoading();
}

} // namespace game
