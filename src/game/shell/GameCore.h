#pragma once

#include "foundation/scenes/IView.h"
#include "game/Prelude.h"

namespace foundation {
class AnalyticsManager;
struct BuildConfiguration;
class EventBus;
class FoundationUserData;
class ILocalisationProvider;
class ISceneLoader;
} // namespace foundation

namespace login {
class IPersistenceManager;
class LoginCore;
} // namespace login

namespace platform {
class AttributionController;
}

namespace game {

class ChildControllerManager;
class ErrorDialogController;
class FaderSceneController;
class GameResetListener;
class IInitialDataLoader;
class LoadScreenCore;
class MasterCancellation;
class PeloraAccountProvider;
class PeloraMainGameController;
class PeloraGameData;
class PeloraLocalData;
class SceneNavigationController;
class SupportCentreManager;
struct SupportCentreConfiguration;

/// The root of the scene that holds the game's services, for as long as one game runs.
class GameCoreView final : public Component, public IView {
public:
    static constexpr std::string_view SceneName = "GameCoreView";

    /// Tells analytics that the game has begun. False when cancelled.
    Task<bool> StartCore(CancellationToken token);

    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

private:
    void Inject(Injector& inject) override { inject(_analyticsManager); }

    Ref<AnalyticsManager> _analyticsManager;
};

/// Owns the life of the running game: from the first scene through the login into the pond, and on every
/// restart down to the login and up again. It lasts as long as the program.
class GameCore : public Object {
public:
    /// Starts the game, or joins the start that is running. True when every step ran to its end.
    virtual Task<bool> StartCoreAsync();
    /// Pre-starts every child screen.
    virtual Task<bool> PrestartAsync(CancellationToken token);
    /// Tears the game down and starts it again. Nobody waits for it, and it reports nothing.
    void Reset(bool withLogout);
    void RestartWithLogout() { Reset(true); }
    void RestartWithoutLogout() { Reset(false); }

    bool IsLoading() const { return _isLoading; }
    bool IsLoaded() const { return _isLoaded; }

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;

private:
    Task<> ResetAsync(bool withLogout);
    Task<bool> LoadGameCoreViewAsync(CancellationToken token);
    Task<bool> LoadMainGameControllerAsync(CancellationToken token);
    Task<> UnloadGameCoreViewAsync();
    void InitZendeskMenuActions();
    /// A new token is asked for at every step, since a restart replaces it.
    CancellationToken Token() const;

    Ref<ISceneLoader> _sceneLoader;
    Ref<LoadScreenCore> _loadScreenCore;
    Ref<LoginCore> _loginCore;
    Ref<GameResetListener> _gameResetListener;
    Ref<ChildControllerManager> _childControllerManager;
    Ref<SceneNavigationController> _sceneNavigationController;
    Ref<ErrorDialogController> _errorDialogController;
    Ref<IPersistenceManager> _persistenceManager;
    Ref<PeloraGameData> _peloraGameData;
    Ref<FaderSceneController> _fader;
    Ref<PeloraLocalData> _peloraLocalData;
    Ref<FoundationUserData> _foundationUserData;
    Ref<IInitialDataLoader> _initialDataLoader;
    Ref<EventBus> _eventBus;
    Ref<MasterCancellation> _masterCancellation;
    Ref<SupportCentreManager> _supportCentreManager;
    Ref<PeloraAccountProvider> _accountProvider;
    std::shared_ptr<SupportCentreConfiguration> _supportCentreConfiguration;
    Ref<ILocalisationProvider> _localisationProvider;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    Ref<AttributionController> _attributionController;

    Ref<GameCoreView> _gameCoreView;
    Ref<PeloraMainGameController> _gameController;
    bool _isLoading = false;
    bool _isLoaded = false;
    int _restartsRequested = 0;
    bool _isCleaningUp = false;
    /// A restart that another overtook passes its logout on.
    bool _isLogoutPending = false;
};

/// The component of the first scene, which starts the game once.
class BootstrapCore final : public Component {
private:
    void Inject(Injector& inject) override { inject(_gameCore); }
    void Start() override;

    Ref<GameCore> _gameCore;
};

} // namespace game
