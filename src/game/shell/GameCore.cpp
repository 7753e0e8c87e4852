/*
 * Brings the whole game up step by step and, on a restart, takes it down and brings it up again. A
 * start holds one cancellation token through all its steps, and a restart cancels that token,
 * cleans up what was loaded and then calls the start anew. The loading flag links the two: a
 * second start waits on it, and a restart holds it until its clean-up is done. A restart counter
 * and a clean-up flag put overlapping restarts in line. Requests for a restart come from the error
 * dialog's callback or from two events on the bus.
 */
#include "game/shell/GameCore.h"

#include "engine/io/Machine.h"
#include "foundation/EventBus.h"
#include "foundation/analytics/AnalyticsConstants.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/config/ApplicationVersion.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/data/FoundationUserData.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/scenes/ISceneLoader.h"
#include "game/data/account/PeloraAccountProvider.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PeloraLocalData.h"
#include "game/shell/GameResetListener.h"
#include "game/shell/InitialDataLoader.h"
#include "game/shell/LoadScreenCore.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/SupportCentreConfiguration.h"
#include "game/shell/SupportCentreManager.h"
#include "game/shell/map/main/PeloraMainGameController.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/ErrorDialogController.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "login/LoginCore.h"
#include "login/persistence/IPersistenceManager.h"
#include "platform/attribution/AttributionController.h"

namespace game {
namespace {

const RegisterComponent<GameCoreView, BootstrapCore> REGISTERED;

} // namespace

Task<bool> GameCoreView::StartCore(CancellationToken token) {
    // Either the caller's token or the destruction of this component cancels the linked one, and
    // then the result is false although the event was logged.
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    AnalyticsConstants::ENABLE_NEW_USER_ANALYTICS = false;
    _analyticsManager->LogEvent("CoreStarted");
    co_return !linked.Token().IsCancelled();
}

Task<bool> GameCore::StartCoreAsync() {
    // This and the state loads below run on every call, even one that then only joins a running
    // start.
    _masterCancellation->Regenerate();
    _foundationUserData->LoadState();
    _localisationProvider->LoadSystemStrings();
    _peloraLocalData->LoadState();
    _peloraLocalData->SetLoadComplete();
    bool failed = false;

    // A start that joins another gives up with false when a restart cancels the wait, and does not throw.
    while (_isLoading) {
        // The token is taken before the frame passes. Taken afterwards, it could already be the
        // one of the next game, and the cancellation would go unseen.
        const CancellationToken token = Token();
        co_await NextFrame();
        if (token.IsCancelled())
            co_return false;
    }
    // A joined start that succeeded is enough. If it failed, _isLoaded is still false and this
    // call goes on to make an attempt of its own.
    if (_isLoaded)
        co_return true;
    _isLoading = true;

    // A restart cancels this token and starts a game of its own, which this start must leave alone.
    const CancellationToken token = Token();
    // Checks for a restart before a step begins and passes on the captured token, not the current
    // one. The throw skips the flag changes at the end, so _isLoading stays set until ResetAsync
    // clears it.
    const auto goOn = [&token] {
        if (token.IsCancelled())
            throw Cancelled();
        return token;
    };
    // The await stands on the right of |=, which does not short-circuit, so a step that returns
    // false does not stop the later ones. A failure here skips only the initial data, and the
    // final result is still false.
    failed |= !co_await _loadScreenCore->StartEngineAsync(goOn());
    _gameResetListener->StartListener();
    if (!_fader->IsActive())
        co_await _fader->FadeToBlackAsync(true, goOn());
    goOn();
    if (!failed)
        _initialDataLoader->TryLoadInitialData();
    failed |= !co_await LoadGameCoreViewAsync(goOn());
    failed |= !co_await LoadMainGameControllerAsync(goOn());
    failed |= !co_await PrestartAsync(goOn());
    // The last step may have returned because of a restart, so the token is checked once more
    // before the flags shared with that restart are written.
    goOn();

    _isLoading = false;
    _isLoaded = !failed;
    // Runs after a failed start too, so that the support fields can be read even then.
    InitZendeskMenuActions();
    if (!failed) {
        _peloraGameData->SetLoadComplete();
        _attributionController->ManualStart(_persistenceManager->GetUserID());
    }
    co_return !failed;
}

Task<bool> GameCore::PrestartAsync(CancellationToken token) {
    Log::Info("{}.PrestartAsync", ClassName());
    return _childControllerManager->PreStartControllersAsync(token);
}

void GameCore::Reset(bool withLogout) {
    ResetAsync(withLogout).Forget();
}

void GameCore::Inject(Injector& inject) {
    inject(_sceneLoader, _loadScreenCore, _loginCore, _gameResetListener, _childControllerManager,
           _sceneNavigationController, _errorDialogController, _persistenceManager, _peloraGameData, _fader,
           _peloraLocalData, _foundationUserData, _initialDataLoader, _eventBus, _masterCancellation,
           _supportCentreManager, _accountProvider, _localisationProvider, _buildConfiguration,
           _attributionController, _supportCentreConfiguration);
}

void GameCore::OnCreated() {
    // The callback captures this, so WhileAlive ties it to the life of this object.
    _errorDialogController->RegisterResetCallback(
        WhileAlive(Ref<Object>(this), [this](bool withLogout) { Reset(withLogout); }));
    _loginCore->DisableResetHandling();
    _eventBus->AddListener(GlobalEventType::RestartWithLogout, this, &GameCore::RestartWithLogout);
    _eventBus->AddListener(GlobalEventType::RestartWithoutLogout, this, &GameCore::RestartWithoutLogout);
}

Task<> GameCore::ResetAsync(bool withLogout) {
    Log::Info("GameCore.Reset{})", withLogout ? "WithLogout" : "");
    if (!_masterCancellation->IsCancellationRequested())
        _masterCancellation->Cancel();
    // Set for the whole clean-up, so that a start requested meanwhile waits in its join loop
    // instead of loading into a game that is being unloaded.
    _isLoading = true;
    // Gathered with |= so that a later restart without logout cannot undo an earlier one with it.
    _isLogoutPending |= withLogout;

    // Restarts that overlap take turns at the clean-up, so that none unloads what another has loaded
    // since, and only the newest starts the game again.
    const int restart = ++_restartsRequested;
    // Suppose restart 1 is cleaning up when 2 and 3 arrive. Both wait here, then 2 sees that the
    // count is 3 and leaves, and 3 cleans up with whatever logout 2 had asked for.
    co_await WaitWhile([this] { return _isCleaningUp; });
    if (restart != _restartsRequested)
        co_return;
    {
        _isCleaningUp = true;
        // Clears the flag even when a step below throws; otherwise restarts waiting for their turn
        // would wait for ever.
        const ScopeExit cleanedUp([this] { _isCleaningUp = false; });
        // The member is emptied before the wait, so nobody reaches the controller through it while
        // its view unloads.
        if (const Ref<PeloraMainGameController> game = std::exchange(_gameController, {}))
            co_await game->UnloadView();
        co_await _loadScreenCore->ResetAsync();
        co_await UnloadGameCoreViewAsync();
        // The pending logout is taken and cleared at this moment. One requested later in the
        // clean-up stays pending for the restart that requested it.
        co_await _loginCore->SimpleCleanup(std::exchange(_isLogoutPending, false));
        // A fade of a start that this restart cut short ends at its next frame; the new start fades too.
        co_await WaitUntil([this] {
            return _fader->ActiveFadeDirection() == FaderSceneController::FadeDirection::Inactive;
        });
    }
    // A restart may have arrived during the clean-up. The older one leaves with _isLoading still
    // set, and the newest takes over from there.
    if (restart != _restartsRequested)
        co_return;
    // Must come before the start, which would otherwise take itself for a second caller and wait
    // on this flag.
    _isLoading = false;
    Log::Info("GameCore has been cleaned up. Restarting");
    co_await StartCoreAsync();
}

Task<bool> GameCore::LoadGameCoreViewAsync(CancellationToken token) {
    if (_gameCoreView)
        co_return !token.IsCancelled();
    Log::Info("{}.LoadGameCoreViewAsync", ClassName());
    // The view is stored before the cancellation check, so that one loaded too late can still be
    // found by UnloadGameCoreViewAsync.
    _gameCoreView =
        co_await _sceneLoader->LoadUISceneAsync<GameCoreView>(std::string(GameCoreView::SceneName), false);
    if (token.IsCancelled())
        co_return false;
    const bool started = co_await _gameCoreView->StartCore(token);
    co_return started && !token.IsCancelled();
}

Task<bool> GameCore::LoadMainGameControllerAsync(CancellationToken token) {
    Log::Info("{}.LoadMainGameControllerAsync", ClassName());
    _gameController =
        co_await _sceneNavigationController->LoadMainSceneAsync<PeloraMainGameController>(token);
    if (!token.IsCancelled())
        co_return true;
    // A scene that arrives after the cancellation is unloaded here, before the step reports false.
    co_await _gameController->UnloadSceneAsync();
    co_return false;
}

Task<> GameCore::UnloadGameCoreViewAsync() {
    // Leaving early without touching _isLoaded is enough, since a start that succeeded has loaded
    // a view.
    if (!_gameCoreView.Identity())
        co_return;
    co_await _sceneLoader->UnloadUIAsync(std::string(GameCoreView::SceneName), _gameCoreView);
    _gameCoreView = {};
    _isLoaded = false;
}

void GameCore::InitZendeskMenuActions() {
    const std::shared_ptr<BuildConfiguration> build = _buildConfiguration;
    const Ref<PeloraAccountProvider> account = _accountProvider;
    const Ref<IPersistenceManager> persistence = _persistenceManager;
    const std::string placeholderEmail = _supportCentreConfiguration->placeholderEmail;
    const auto orElse = [](const std::optional<std::string>& text, const std::string& fallback) {
        return text && !text->empty() ? *text : fallback;
    };
    // The getters hold their own references instead of this and look values up when called, so a
    // user name that changes later is picked up. Only the placeholder address is fixed now. An
    // empty name counts as a missing one: "" gives "defaultUser".
    _supportCentreManager->CustomFieldGetters = {
        {"userID", [persistence] { return persistence->GetUserID(); }},
        {"userName", [account, orElse] { return orElse(account->GetLocalSaveUsername(), "defaultUser"); }},
        {"userEmail", [account, orElse,
                       placeholderEmail] { return orElse(account->GetLocalSaveEmail(), placeholderEmail); }},
        {"gameName", [build] { return build->applicationName; }},
        {"gameVersion",
         [build] { return fmt::format("{} ({})", ApplicationVersion(), build->androidVersionCode); }},
        {"deviceInfo", [] { return Machine::Model() + " " + Machine::OperatingSystem(); }},
    };
}

CancellationToken GameCore::Token() const {
    // After a restart this is the token of the new game, so code that must notice its own
    // cancellation has to keep a copy.
    return _masterCancellation->Token();
}

void BootstrapCore::Start() {
    // Nobody waits for this start, and its result is dropped.
    _gameCore->StartCoreAsync().Forget();
}

} // namespace game
