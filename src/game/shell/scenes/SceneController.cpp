/*
 * Runs the load and unload of one screen and settles what happens when they overlap. LoadView and
 * UnloadView go through the navigation, which keeps the list of open child screens and calls back
 * into LoadSceneAsync and UnloadSceneAsync for the work itself. `_isFetching` marks the time in
 * which a view is being found, and `_unloading` holds the task that later callers wait on.
 */
#include "game/shell/scenes/SceneController.h"

#include "game/shell/MasterCancellation.h"
#include "game/shell/scenes/SceneNavigationController.h"

namespace game {

Task<> SceneController::LoadView(CancellationToken token) {
    // A call that had to wait for another load stops here and leaves the registration to that
    // load.
    if (co_await AwaitTurnToLoad(token))
        co_await _sceneNavigationController->LoadChildSceneControllerAsync(this, token);
}

Task<> SceneController::UnloadView() {
    return _sceneNavigationController->UnloadChildSceneControllerAsync(this);
}

Task<bool> SceneController::LoadSceneAsync(CancellationToken token) {
    if (!co_await AwaitTurnToLoad(token) || IsLoaded())
        co_return IsLoaded();
    co_return co_await FetchAndStart(token);
}

Task<> SceneController::UnloadSceneAsync() {
    if (_unloading)
        co_return co_await *_unloading;
    // Identity still tells a view that was destroyed along with its scene from no view at all, so
    // OnClosed is raised for the former too.
    if (!_loadedView.Identity())
        co_return;

    Log::Info("Unloading SceneController View of type {}", ViewName());
    const TaskSource<> unloaded = _unloading.emplace();
    // Declared first and so run last: waiters wake after `_unloading` is reset and OnClosed has
    // been raised. `unloaded` is a copy, which is why it survives the reset.
    const ScopeExit releaseWaiters([&] { unloaded.SetResult(); });
    {
        const ScopeExit done([this] { _unloading.reset(); });
        OnUnloading();
        // The scene has gone already when the context that it was loaded within has.
        if (_loadedView) {
            co_await StopController();
            co_await _sceneLoader->UnloadUIAsync(SceneName(), _loadedView);
        }
        _loadedView = {};
    }
    OnClosed.Raise();
}

Ref<Node> SceneController::ViewNode() const {
    const Ref<Component> view = _loadedView.As<Component>();
    return view ? Ref(&view->GetNode()) : Ref<Node>();
}

void SceneController::Inject(Injector& inject) {
    inject(_sceneLoader, _sceneNavigationController, _masterCancellation);
}

CancellationToken SceneController::MasterCancellationToken() const {
    return _masterCancellation->Token();
}

Task<bool> SceneController::AwaitTurnToLoad(CancellationToken token) {
    // A loop, because another unload may have begun by the time this caller resumes.
    while (_unloading)
        co_await *_unloading;
    if (!_isFetching)
        co_return true;
    co_await WaitWhile([this] { return _isFetching; }, token);
    co_return false;
}

Task<bool> SceneController::FetchAndStart(CancellationToken token) {
    bool isRefused = token.IsCancelled();
    Ref<IMainSceneView> view;
    std::exception_ptr failure;
    {
        ++_loadsRunning;
        const ScopeExit loaded([this] { --_loadsRunning; });
        {
            _isFetching = true;
            const ScopeExit fetched([this] { _isFetching = false; });
            // IsLoaded answers true from here, before the start has run. The local keeps this
            // load's own view, to be compared with the member afterwards.
            view = _loadedView = co_await FetchView();
        }
        if (!view)
            throw MissingReference("Critical - Unable to load SceneController View of type " + ClassName());
        try {
            // A token cancelled before the fetch stays a refusal: true |= !true is still true, so
            // the screen is started, unloaded again and reported as false.
            isRefused |= !co_await StartController(token);
            if (view)
                isRefused |= !co_await view->Startup(token);
        } catch (...) {
            // Kept for later, since a catch block cannot co_await the unload.
            failure = std::current_exception();
        }
    }

    // A screen that was closed while it started is not this load's to unload: it may be open again.
    if (view != _loadedView) {
        if (failure)
            std::rethrow_exception(failure);
        co_return false;
    }
    // A start that throws, a cancellation among them, leaves no half-started screen on show: the next
    // start would take it for its own.
    if ((isRefused || failure) && !IsDestroyed())
        co_await UnloadSceneAsync();
    if (failure)
        std::rethrow_exception(failure);
    co_return !isRefused;
}

} // namespace game
