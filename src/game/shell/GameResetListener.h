#pragma once

#include "game/Prelude.h"
#include "platform/commands/ServerCommand.h"

namespace foundation {
class EventBus;
class ISceneLoader;
} // namespace foundation

namespace login {
class LoginCore;
class LoginServerErrorView;
} // namespace login

namespace platform {
class ServerCommandListener;
}

namespace game {

/// While a game runs, asks the player before a failed command is sent again or the game restarts for the
/// server. One screen serves every request that comes while it is up: its confirmation restarts the game
/// if any of them asked for that, and otherwise sends every waiting command again.
class GameResetListener final : public Object {
public:
    static constexpr std::string_view SERVER_ERROR_SCENE = "ServerDataResetView";

    /// Until the login's next clean-up.
    void StartListener();
    void Cleanup();
    void OnRestarting() { Cleanup(); }

    void HandleOnRequiresNoisyRetry(const CommandPtr& command);
    void HandleRestartWithoutLogoutRequired(const CommandPtr& command);
    /// Closes the screen, then runs `onComplete`; nothing when the screen has gone already.
    Task<> HandleConfirmServerError(CommandPtr command, std::function<void()> onComplete);

private:
    void Inject(Injector& inject) override;
    /// Remembers the request, and shows the screen unless it is up or on its way.
    void Remember(const CommandPtr& command, bool requiresRestart);
    Task<> ShowScreen(CommandPtr command);
    void HandleConfirm(const CommandPtr& command);
    void RunWaitingRequests();

    Ref<LoginCore> _loginCore;
    Ref<EventBus> _eventBus;
    Ref<ISceneLoader> _sceneLoader;
    Ref<ServerCommandListener> _serverCommandListener;

    Ref<LoginServerErrorView> _serverErrorView;
    /// From the start of the screen's load to its confirmation.
    bool _isScreenShown = false;
    std::vector<CommandPtr> _waitingCommands;
    bool _isRestartRequested = false;
};

} // namespace game
