#pragma once

#include "foundation/scenes/ISceneLoader.h"
#include "game/shell/scenes/SceneContracts.h"

namespace game {

class IMasterCancellation;
class SceneNavigationController;

/// The service behind a screen. It loads the screen's scene, finds the view in it, starts itself and
/// the view, and unloads the scene again; each load has a fresh view. Derive from `SceneControllerBase`.
///
/// Loads and unloads may overlap in any way: a second of the same kind waits for the first, and a load
/// waits for an unload. A class that overrides `Inject` or `OnCreated` calls its base's first.
class SceneController : public Object, public virtual ISceneController {
public:
    /// Loads the screen and records it with the navigation.
    virtual Task<> LoadView(CancellationToken token);
    virtual Task<> UnloadView();

    Task<bool> LoadSceneAsync(CancellationToken token) override;
    Task<> UnloadSceneAsync() override;

    bool IsLoaded() const override { return static_cast<bool>(_loadedView); }
    /// The root of the loaded screen; empty while none is.
    Ref<Node> ViewNode() const;
    bool IsLoading() const { return _loadsRunning > 0; }
    bool ShouldHideMenu() const override { return true; }
    bool ShouldUnloadOnMainSceneChanged() const override { return true; }
    /// The view's class name, unless overridden.
    virtual std::string SceneName() const { return ViewName(); }

    /// Runs after the view has been found, and before its `Startup`.
    virtual Task<bool> StartController(CancellationToken) { return Completed(true); }
    /// Runs before the view's `CleanupSelf`.
    Task<> StopController() override { return {}; }

protected:
    void Inject(Injector& inject) override;
    /// The first step of every unload.
    virtual void OnUnloading() {}

    virtual std::string ViewName() const = 0;
    CancellationToken MasterCancellationToken() const;
    const Ref<IMainSceneView>& LoadedView() const { return _loadedView; }

    Ref<ISceneLoader> _sceneLoader;
    Ref<SceneNavigationController> _sceneNavigationController;
    Ref<IMasterCancellation> _masterCancellation;

private:
    virtual Task<Ref<IMainSceneView>> FetchView() = 0;

    /// False when another load was under way, and has now found the view or failed.
    Task<bool> AwaitTurnToLoad(CancellationToken token);
    Task<bool> FetchAndStart(CancellationToken token);

    Ref<IMainSceneView> _loadedView;
    int _loadsRunning = 0;
    bool _isFetching = false;
    std::optional<TaskSource<>> _unloading;
};

/// Gives one of the kinds of controller the type of its view.
template <class TView, class Kind>
class ControllerOf : public Kind {
public:
    /// Empty while the screen is not loaded.
    Ref<TView> View() const { return this->LoadedView().template As<TView>(); }

private:
    std::string ViewName() const final { return TypeName<TView>(); }

    Task<Ref<IMainSceneView>> FetchView() final {
        co_return co_await this->_sceneLoader->template LoadUISceneAsync<TView>(this->SceneName(), false);
    }
};

template <class TView>
using SceneControllerBase = ControllerOf<TView, SceneController>;

} // namespace game
