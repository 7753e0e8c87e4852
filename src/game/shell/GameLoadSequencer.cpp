/*
 * Loads a game in four stages and takes it apart in the opposite order. Background managers come
 * first, then the world, the HUD and the gameplay controllers, and all of them share one
 * cancellation token. Each stage answers false when that token is cancelled, and the sequence
 * combines the answers. Broken saved data ends the sequence before the first stage. The Brennock
 * variant changes only the last stage, where it moves the fader's progress before running the
 * shared steps.
 */
#include "game/shell/GameLoadSequencer.h"

#include "game/aquapedia/crafting/SummonManager.h"
#include "game/creatures/characters/HCCharacter.h"
#include "game/creatures/characters/TutorialCharacter.h"
#include "game/data/items/ItemManager.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/PeloraTimeManager.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/MainHud.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/ReviewPrompt.h"
#include "game/menus/NotificationSettings.h"
#include "game/missions/MissionManager.h"
#include "game/progression/BuffManager.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/progression/HCCharacterManager.h"
#include "game/progression/LTOManager.h"
#include "game/progression/MapManager.h"
#include "game/progression/NewsManager.h"
#include "game/progression/PeloraLeaderboardManager.h"
#include "game/progression/PeloraStatisticsManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/InputControls.h"
#include "game/shell/LoadScreenCore.h"
#include "game/shell/map/MapView.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shop/ShopPackManager.h"
#include "game/shop/ShopPurchaseHandler.h"
#include "game/shop/ads/AdPlayController.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/TutorialView.h"
#include "game/world/effects/EffectsView.h"
#include "login/persistence/IPersistenceManager.h"
#include "platform/mail/MailController.h"

namespace game {

Task<bool> SharedGameLoadSequencer::RunLoadSequence(CancellationToken token) {
    // False means that broken data was found. Nothing has been loaded at this point, so there is
    // nothing to undo.
    if (!_persistenceManager->CheckAndHandleBrokenData()) {
        Log::Info(
            "SharedGameLoadSequencer.RunLoadSequence returning false because broken data was detected ");
        co_return false;
    }
    // The stages are joined with &=, which evaluates its right side regardless, so a false from
    // one stage does not skip the next.
    bool loaded = co_await LoadBackgroundManagers(token);
    loaded &= co_await LoadGameWorld(token);
    loaded &= co_await LoadHuds(token);
    loaded &= co_await StartGameplayControllers(token);
    CallAfterGameLoad();
    co_return loaded;
}

Task<> SharedGameLoadSequencer::Cleanup() {
    // The gameplay controllers go first because they work on the world, the HUD and the managers
    // that the later calls clean up.
    co_await CleanupGameplayControllers();
    co_await CleanupHuds();
    co_await CleanupGameWorld();
    co_await CleanupBackgroundManagers();
}

void SharedGameLoadSequencer::Inject(Injector& inject) {
    inject(_speciesReference, _itemManager, _collectionManager, _playerLevelManager, _buffManager,
           _hcCharacterManager, _mapManager, _mailController, _effectsViewController, _mapViewController,
           _tutorialCharacterController, _hcCharacterEntityController, _attManager, _inputControls,
           _persistenceManager, _decorManager, _timeManager, _ltoManager, _newsManager, _statisticsManager,
           _leaderboardManager, _entityAdHurryManager);
    inject(_mainHudController, _popupLimiter, _reviewPromptManager, _tutorialViewController);
    inject(_summonManager);
    inject(_shopPurchaseHandler, _shopPackManager, _adPlayController);
    inject(_missionManager, _playerEventLoader);
    inject(_softGuidanceManager);
    inject(_sharedNotificationManager);
}

Task<bool> SharedGameLoadSequencer::LoadBackgroundManagers(CancellationToken token) {
    _timeManager->ManualStart();
    // Waited for alone, so that the managers started together below begin only once the species
    // reference has finished.
    co_await _speciesReference->ManualStart(token);
    // Each runs to its first wait before the next begins.
    co_await WhenAll({
        _itemManager->ManualStart(token),
        _collectionManager->ManualStart(token),
        _playerLevelManager->ManualStart(token),
        _reviewPromptManager->ManualStart(token),
        _decorManager->ManualStart(token),
        _buffManager->ManualStart(token),
        _ltoManager->ManualStart(token),
        _hcCharacterManager->ManualStart(token),
    });
    // Begins only when the whole group above has finished, as do the plain starts that follow it.
    co_await _shopPurchaseHandler->ManualStart(token);
    _mapManager->ManualStart();
    _newsManager->ManualStart();
    _sharedNotificationManager->ManualStart();
    _attManager->ManualStart();
    _adPlayController->ManualStart();
    // The statistics and the leaderboard are not waited for, so the next stages may begin while
    // these two are still starting. The token is their only link to the load.
    _statisticsManager->ManualStart(token).Forget();
    _leaderboardManager->ManualStart(token).Forget();
    co_return !token.IsCancelled();
}

Task<> SharedGameLoadSequencer::CleanupBackgroundManagers() {
    // Cleanup has already cleaned the world when it gets here, so in a full clean-up the map, the
    // effects and both characters are cleaned twice. Their clean-up has to bear a second call.
    co_await CleanupGameWorld();
    _timeManager->Cleanup();
    _collectionManager->CleanUp();
    _reviewPromptManager->CleanUp();
    _decorManager->Cleanup();
    _mapManager->CleanUp();
    _sharedNotificationManager->Cleanup();
    // Started with the gameplay controllers but cleaned up here, as is the ad hurry manager below.
    // A manager moved between stages needs both places checked.
    _summonManager->Cleanup();
    _buffManager->Cleanup();
    _ltoManager->Cleanup();
    _hcCharacterManager->Cleanup();
    _adPlayController->Cleanup();
    _entityAdHurryManager->CleanUp();
    _newsManager->Cleanup();
    // So that no later focus event reaches the statistics or the leaderboard of a game that has ended.
    _statisticsManager->CleanUp();
    _leaderboardManager->CleanUp();
    _shopPurchaseHandler->Cleanup();
    _shopPackManager->Cleanup();
    // A static call that is not limited to the managers above. It comes last, after each of them
    // has had its own clean-up.
    MessagePost::ClearAllListens();
}

Task<bool> SharedGameLoadSequencer::LoadGameWorld(CancellationToken token) {
    co_await _mapViewController->LoadView(token);
    co_await _effectsViewController->LoadView(token);
    // The characters are created only after the map and effects views have finished loading.
    _tutorialCharacterController->CreateCharacter();
    _hcCharacterEntityController->CreateCharacter();
    co_return !token.IsCancelled();
}

Task<> SharedGameLoadSequencer::CleanupGameWorld() {
    co_await _mapViewController->Cleanup();
    co_await _effectsViewController->Cleanup();
    _tutorialCharacterController->Cleanup();
    _hcCharacterEntityController->Cleanup();
}

Task<bool> SharedGameLoadSequencer::LoadHuds(CancellationToken token) {
    co_await _mainHudController->LoadView(token);
    co_return !token.IsCancelled();
}

Task<> SharedGameLoadSequencer::CleanupHuds() {
    co_await _mainHudController->Cleanup();
    // The limiter has no step in LoadHuds; only its clean-up belongs to this stage.
    _popupLimiter->Cleanup();
}

Task<bool> SharedGameLoadSequencer::StartGameplayControllers(CancellationToken token) {
    // The order is fixed by the waits: map gameplay, tutorial view, missions and player events
    // each finish before the next begins.
    co_await _mapViewController->StartGameplayAsync(token);
    _summonManager->ManualStart();
    co_await _tutorialViewController->LoadView(token);
    co_await _missionManager->StartCore(token);
    // Takes no token, so a cancelled load still waits here until the call returns.
    co_await _playerEventLoader->StartController();
    _mailController->ManualStart();
    _entityAdHurryManager->ManualStart();
    _hcCharacterManager->StartCheckLoop();
    // The save loop begins only after the missions and player events have started, so it does not
    // run during the earlier stages.
    _persistenceManager->StartSaveLoop();
    co_await _softGuidanceManager->ManualStart(token);
    co_return !token.IsCancelled();
}

Task<> SharedGameLoadSequencer::CleanupGameplayControllers() {
    // Stopped before anything else, so that the loop is not left running while the controllers
    // below are taken down.
    _persistenceManager->StopSaveLoop();
    co_await _tutorialViewController->UnloadView();
    co_await _playerEventLoader->StopController();
    _missionManager->StopCore();
    _mailController->Cleanup();
    _inputControls->Disable();
    co_return;
}

void SharedGameLoadSequencer::CallAfterGameLoad() {
    // Not waited for, so the popup cannot hold back or change the result of the load.
    _shopPackManager->TryShowStarterPackPopupAsync(0, true).Forget();
}

void BrennockGameLoadSequencer::Inject(Injector& inject) {
    // The base call fills in all the references that the shared stages use; without it they would
    // stay unset.
    SharedGameLoadSequencer::Inject(inject);
    inject(_fader);
}

Task<bool> BrennockGameLoadSequencer::StartGameplayControllers(CancellationToken token) {
    // Set before the shared steps and not after them, so the progress already stands at 1 while
    // the gameplay controllers are still starting.
    _fader->UpdateProgress(1);
    // The class name in the call is needed, since a plain call would come back to this method
    // without end.
    co_return co_await SharedGameLoadSequencer::StartGameplayControllers(token);
}

} // namespace game
