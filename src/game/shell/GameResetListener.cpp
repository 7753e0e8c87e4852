/*
 * Turns failure signals from the login and from server commands into one confirmation screen, and
 * acts once the player confirms. Both handlers pass through Remember, which gathers requests in
 * _waitingCommands and _isRestartRequested and starts ShowScreen when no screen is up. The
 * confirmation travels through HandleConfirm and HandleConfirmServerError to RunWaitingRequests,
 * which empties both stores. Nothing arrives until StartListener has run.
 */
#include "game/shell/GameResetListener.h"

#include "foundation/EventBus.h"
#include "foundation/scenes/ISceneLoader.h"
#include "login/LoginCore.h"
#include "login/ui/LoginScreens.h"
#include "platform/commands/ServerCommandListener.h"

namespace game {

void GameResetListener::StartListener() {
    _loginCore->OnRestarting.AddUnique(this, &GameResetListener::OnRestarting);
    _loginCore->OnRestartWithoutLogoutRequired.AddUnique(
        this, &GameResetListener::HandleRestartWithoutLogoutRequired);
    _serverCommandListener->OnRequiresNoisyRetry.AddUnique(this,
                                                           &GameResetListener::HandleOnRequiresNoisyRetry);
}

// Ends the subscriptions only: a screen that is already up can still be confirmed, and its waiting
// requests still run.
void GameResetListener::Cleanup() {
    _loginCore->OnRestarting.Remove(this, &GameResetListener::OnRestarting);
    _loginCore->OnRestartWithoutLogoutRequired.Remove(this,
                                                      &GameResetListener::HandleRestartWithoutLogoutRequired);
    _serverCommandListener->OnRequiresNoisyRetry.Remove(this, &GameResetListener::HandleOnRequiresNoisyRetry);
}

void GameResetListener::HandleOnRequiresNoisyRetry(const CommandPtr& command) {
    Log::Info("HandleOnRequiresNoisyRetry");
    Remember(command, false);
}

void GameResetListener::HandleRestartWithoutLogoutRequired(const CommandPtr& command) {
    Log::Info("Handling RestartwithoutLogoutRequired");
    Remember(command, true);
}

Task<> GameResetListener::HandleConfirmServerError(CommandPtr, std::function<void()> onComplete) {
    if (!_serverErrorView.Identity())
        co_return;
    // The view is taken out before the wait, so a second confirmation during the unload finds no
    // screen and returns, and the requests run once.
    const Ref<LoginServerErrorView> view = std::exchange(_serverErrorView, {});
    co_await _sceneLoader->UnloadUIAsync(std::string(SERVER_ERROR_SCENE), view);
    if (onComplete)
        onComplete();
}

void GameResetListener::Inject(Injector& inject) {
    inject(_loginCore, _eventBus, _sceneLoader, _serverCommandListener);
}

void GameResetListener::Remember(const CommandPtr& command, bool requiresRestart) {
    // A restart request sticks until the confirmation. Retry A, restart B, then A again leaves one
    // waiting A and the flag set, so confirming fires one restart event and A is not executed.
    _isRestartRequested |= requiresRestart;
    if (!requiresRestart && command && std::ranges::find(_waitingCommands, command) == _waitingCommands.end())
        _waitingCommands.push_back(command);
    // A screen that a change of scene took away serves nobody any more: the next one serves them all.
    if (_serverErrorView.Identity() && !_serverErrorView)
        _isScreenShown = false;
    // A screen that is up, or on its way, serves this request as well.
    if (std::exchange(_isScreenShown, true))
        return;
    ShowScreen(command).Forget();
}

Task<> GameResetListener::ShowScreen(CommandPtr command) {
    // Covers a load that throws as well as one that yields no view: the flag drops, so the next
    // request can try the screen again.
    const ScopeExit notShown([this] {
        if (!_serverErrorView)
            _isScreenShown = false;
    });
    _serverErrorView =
        co_await _sceneLoader->LoadUISceneAsync<LoginServerErrorView>(std::string(SERVER_ERROR_SCENE), true);
    _serverErrorView->ShowErrorString(command);
    _serverErrorView->OnConfirm.Add(this, &GameResetListener::HandleConfirm);
}

void GameResetListener::HandleConfirm(const CommandPtr& command) {
    HandleConfirmServerError(command, [this] { RunWaitingRequests(); }).Forget();
}

void GameResetListener::RunWaitingRequests() {
    // The flag and the list are cleared before any command runs, so a command that fails again at
    // once can open a new screen and join a fresh list without disturbing the loop below.
    _isScreenShown = false;
    const std::vector<CommandPtr> commands = std::exchange(_waitingCommands, {});
    if (std::exchange(_isRestartRequested, false)) {
        _eventBus->FireEvent(GlobalEventType::RestartWithoutLogout);
        return;
    }
    for (const CommandPtr& command : commands)
        command->Execute();
}

} // namespace game
