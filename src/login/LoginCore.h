#pragma once

#include "login/Prelude.h"
#include "platform/commands/ServerCommand.h"

namespace foundation {
class AnalyticsManager;
class EventBus;
class FoundationCore;
class ISceneLoader;
} // namespace foundation

namespace platform {
class ServerCommandListener;
}

namespace login {

class IAccountProvider;
class LoginCoreView;

/// What the rest of the program may ask of the login.
class ILoginCore {
public:
    virtual ~ILoginCore() = default;

    /// Signs the player in, once for all callers, and gives whether they are logged in.
    virtual Task<bool> StartEngine(CancellationToken token = {}) = 0;
    virtual void RestartWithLogout() = 0;
    virtual void RestartWithoutLogout() = 0;

    /// Raised by every clean-up, ahead of a new sign-in.
    Event<> OnRestarting;
    /// A server command needs the game to restart; the screens ask the player first.
    Event<CommandPtr> OnRestartWithoutLogoutRequired;
    /// Raised only when the flag changes.
    Event<bool> OnIsLoggedInChanged;
};

/// Signs the player in before any game code runs. It runs the login flow in the view of the
/// "LoginCoreView" scene, in a fresh view after each failure, until a run succeeds or start-up is
/// cancelled; then it closes the view and lets the foundation start the game.
///
/// Until the game calls `DisableResetHandling`, the core answers the bus's two restart events itself.
class LoginCore final : public Object, public ILoginCore {
public:
    static constexpr char LOGIN_CORE_VIEW[] = "LoginCoreView";
    static constexpr char MAIN_SCENE[] = "PeloraScene";

    Task<bool> StartEngine(CancellationToken token = {}) override;
    void RestartWithLogout() override;
    Task<> RestartWithLogout(CancellationToken token);
    void RestartWithoutLogout() override;
    Task<> RestartWithoutLogout(CancellationToken token);
    /// Tears the login down without a new run: the game restarts itself and signs in again.
    Task<> SimpleCleanup(bool shouldLogout);
    void DisableResetHandling();
    void OnPause() { OnGamePause.Raise(); }

    bool IsCoreLoaded() const { return _isLoaded; }
    bool IsCoreViewLoaded() const;
    bool IsLoggedIn() const { return _isLoggedIn; }

    Event<> OnStarted;
    Event<> OnGamePause;
    Event<> OnGameResume;

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;

private:
    Task<> InitializeAsync(CancellationToken token);
    Task<Ref<LoginCoreView>> GetOrCreateLoginView();
    Task<> CleanupLoginFlow();
    Task<> Restart(bool logout, CancellationToken token);
    void HandleOnRequiresGameRestart(const CommandPtr& command);
    void ClearHandlers();
    void SetLoggedIn(bool isLoggedIn);

    Ref<ServerCommandListener> _serverCommandListener;
    Ref<ISceneLoader> _sceneLoader;
    Ref<EventBus> _eventBus;
    Ref<IAccountProvider> _accountProvider;
    Ref<FoundationCore> _foundationCore;
    Ref<AnalyticsManager> _analyticsManager;

    bool _isStarted = false;
    bool _isLoaded = false;
    bool _isLoggedIn = false;
    bool _logout = false;
    Ref<LoginCoreView> _loginCoreView;
    /// Rises with every clean-up, so that a run which outlived its view knows that it is stale.
    int _generation = 0;
};

} // namespace login
