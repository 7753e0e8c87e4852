/*
 * Drives the sign-in from the first StartEngine call to the start of the game, and tears it down
 * and repeats it on a restart. InitializeAsync shows the login view and retries until a run
 * succeeds, while CleanupLoginFlow closes the view and raises `_generation`. Since a restart can
 * happen while an earlier run is suspended, each run compares its own copy of that number after
 * waiting and gives way if it has changed. `_isStarted` and `_isLoaded` let several StartEngine
 * callers share one run.
 */
#include "login/LoginCore.h"

#include "foundation/CLog.h"
#include "foundation/EventBus.h"
#include "foundation/FoundationCore.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/scenes/ISceneLoader.h"
#include "login/LoginCoreView.h"
#include "login/persistence/IAccountProvider.h"
#include "platform/commands/ServerCommandListener.h"

namespace login {

void LoginCore::Inject(Injector& inject) {
    inject(_serverCommandListener, _sceneLoader, _eventBus, _accountProvider, _foundationCore,
           _analyticsManager);
}

void LoginCore::OnCreated() {
    // The casts pick the overloads without a parameter. DisableResetHandling must name the same
    // ones to remove them.
    _eventBus->AddListener(GlobalEventType::RestartWithLogout, this,
                           static_cast<void (LoginCore::*)()>(&LoginCore::RestartWithLogout));
    _eventBus->AddListener(GlobalEventType::RestartWithoutLogout, this,
                           static_cast<void (LoginCore::*)()>(&LoginCore::RestartWithoutLogout));
    _serverCommandListener->OnRequiresGameRestart.Add(this, &LoginCore::HandleOnRequiresGameRestart);
}

// Only the two bus events are let go; restart requests from the server command listener still
// arrive.
void LoginCore::DisableResetHandling() {
    _eventBus->RemoveListener(GlobalEventType::RestartWithLogout, this,
                              static_cast<void (LoginCore::*)()>(&LoginCore::RestartWithLogout));
    _eventBus->RemoveListener(GlobalEventType::RestartWithoutLogout, this,
                              static_cast<void (LoginCore::*)()>(&LoginCore::RestartWithoutLogout));
}

// Passes the request on without restarting anything; whoever listens decides what follows.
void LoginCore::HandleOnRequiresGameRestart(const CommandPtr& command) {
    CLog::Log("logincore HandleOnRequiresGameRestart");
    OnRestartWithoutLogoutRequired.Raise(command);
}

bool LoginCore::IsCoreViewLoaded() const {
    return bool(_loginCoreView);
}

Task<bool> LoginCore::StartEngine(CancellationToken token) {
    if (_isLoaded)
        co_return _isLoggedIn;
    if (!_isStarted) {
        // Set before the first wait, so that a second caller arriving meanwhile skips the start
        // and waits below.
        _isStarted = true;
        co_await InitializeAsync(token);
    }
    // The first caller may need this wait too: if a restart replaces its run, InitializeAsync
    // returns early and the newer run sets the flag.
    co_await WaitUntil([this] { return _isLoaded; }, token);
    co_return _isLoggedIn;
}

void LoginCore::SetLoggedIn(bool isLoggedIn) {
    if (std::exchange(_isLoggedIn, isLoggedIn) != isLoggedIn)
        OnIsLoggedInChanged.Raise(isLoggedIn);
}

Task<> LoginCore::InitializeAsync(CancellationToken token) {
    int generation = _generation;
    co_await _foundationCore->InitialiseAsync();
    _eventBus->FireEvent(GlobalEventType::IncrementLoadingProgress);
    _accountProvider->GenerateDefaultState();
    // Loaded after the default state is generated, so that the defaults do not come on top of the
    // save.
    _accountProvider->LoadLocalSave();

    Ref<LoginCoreView> view = co_await GetOrCreateLoginView();
    bool success = false;
    while (!success && view && !token.IsCancelled()) {
        // A restart meanwhile cleans this run up and begins another, which owns what follows.
        try {
            success = co_await view->Startup();
        } catch (const Cancelled&) {
            // A changed generation means that a clean-up ended this run, so it stops quietly.
            // Otherwise the cancellation is the caller's own and is passed on.
            if (generation != _generation)
                co_return;
            throw;
        }
        // The result of a stale run must neither be logged nor change the login flag.
        if (generation != _generation)
            co_return;
        _analyticsManager->LogEvent(success ? "LoginCore_Success" : "LoginCore_Failed");
        if (!success) {
            co_await CleanupLoginFlow();
            // The clean-up just made raised the number itself, say from 0 to 1. Without taking it
            // again, the next pass would compare 1 with 0 and give up as stale.
            generation = _generation;
            if (token.IsCancelled())
                break;
            view = co_await GetOrCreateLoginView();
        }
    }
    if (token.IsCancelled()) {
        // If the generation has moved on, another clean-up has already done this work and the view
        // may belong to a newer run.
        if (generation == _generation)
            co_await CleanupLoginFlow();
        token.ThrowIfCancelled();
    }
    SetLoggedIn(success);
    if (!_loginCoreView)
        co_return;
    // The member is emptied before the wait, so that a clean-up during the unloading does not shut
    // down and unload the same view again.
    const Ref<LoginCoreView> loaded = std::exchange(_loginCoreView, nullptr);
    co_await _sceneLoader->UnloadUIAsync(LOGIN_CORE_VIEW, loaded);
    // Set before the game starts, so StartEngine's waiting callers may go on before OnStarted is
    // raised.
    _isLoaded = true;
    co_await _foundationCore->StartGame(token);
    OnStarted.Raise();
}

// A view already present in a loaded scene is reused; the scene is loaded only when none is found.
Task<Ref<LoginCoreView>> LoginCore::GetOrCreateLoginView() {
    for (const Ref<Scene>& scene : Stage::Current().Scenes()) {
        if (const Ref<Node> node = scene->FindNode(LOGIN_CORE_VIEW)) {
            if (const Ref<LoginCoreView> existing = node->Get<LoginCoreView>()) {
                _loginCoreView = existing;
                co_return existing;
            }
        }
    }
    const Ref<LoginCoreView> view =
        co_await _sceneLoader->LoadUISceneAsync<LoginCoreView>(LOGIN_CORE_VIEW, false);
    if (!view)
        throw std::runtime_error(std::string("Failed to find GameCoreView in \"") + LOGIN_CORE_VIEW + "\"!");
    _loginCoreView = view;
    co_return view;
}

Task<> LoginCore::CleanupLoginFlow() {
    CLog::Log("Cleaning up login flow");
    // Raised ahead of the events and the wait below, so that a run resumed by any of them already
    // sees that it is stale.
    ++_generation;
    _serverCommandListener->InterruptAll();
    // The logout request is used up here, so a later clean-up after a failed attempt does not log
    // out again.
    if (std::exchange(_logout, false)) {
        _accountProvider->Invalidate();
        SetLoggedIn(false);
    }
    OnRestarting.Raise();
    if (const Ref<LoginCoreView> view = std::exchange(_loginCoreView, nullptr)) {
        view->Shutdown();
        co_await _sceneLoader->UnloadUIAsync(LOGIN_CORE_VIEW, view);
    }
}

// Listeners of these three events must be added again after a restart. Those of OnStarted,
// OnRestarting and OnRestartWithoutLogoutRequired stay.
void LoginCore::ClearHandlers() {
    OnGamePause.Clear();
    OnGameResume.Clear();
    OnIsLoggedInChanged.Clear();
}

void LoginCore::RestartWithLogout() {
    RestartWithLogout(CancellationToken{}).Forget();
}

Task<> LoginCore::RestartWithLogout(CancellationToken token) {
    co_await Restart(true, token);
}

void LoginCore::RestartWithoutLogout() {
    RestartWithoutLogout(CancellationToken{}).Forget();
}

Task<> LoginCore::RestartWithoutLogout(CancellationToken token) {
    CLog::Log("RestartWithoutLogout");
    co_await Restart(false, token);
}

Task<> LoginCore::Restart(bool logout, CancellationToken token) {
    ClearHandlers();
    _logout = logout;
    // `_isStarted` stays true, so StartEngine callers arriving now wait for the run begun below
    // and do not begin their own.
    _isLoaded = false;
    co_await CleanupLoginFlow();
    if (Stage::HasScene(MAIN_SCENE))
        co_await _sceneLoader->SwitchMainScene(MAIN_SCENE);
    co_await InitializeAsync(token);
}

Task<> LoginCore::SimpleCleanup(bool shouldLogout) {
    ClearHandlers();
    _isLoaded = false;
    _logout = shouldLogout;
    // Unlike Restart, this begins no new run, so the flag is cleared to let the next StartEngine
    // call do it.
    _isStarted = false;
    co_await CleanupLoginFlow();
}

} // namespace login
