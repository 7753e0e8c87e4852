#pragma once

#include "foundation/scenes/IView.h"
#include "game/Prelude.h"

namespace game {

// Each start or load below answers true when it ran to its end, and false when it was cancelled or refused.

class IMainSceneView : public IView {
public:
    virtual Task<bool> Startup(CancellationToken token) = 0;
};

class IChildSceneView : public IMainSceneView {
public:
    Event<> OnCloseRequested;
};

class ISceneController {
public:
    virtual ~ISceneController() = default;

    virtual Task<bool> LoadSceneAsync(CancellationToken token) = 0;
    virtual Task<> UnloadSceneAsync() = 0;
    virtual bool IsLoaded() const = 0;
    /// Whether the menu buttons and counting icons make way while this screen is open.
    virtual bool ShouldHideMenu() const = 0;
    virtual bool ShouldUnloadOnMainSceneChanged() const = 0;
    virtual Task<> StopController() = 0;

    /// The view's scene has been unloaded.
    Event<> OnClosed;
};

class IMainSceneController : public virtual ISceneController {
public:
    /// Work for every start of the game, whether or not this scene will be shown.
    virtual Task<bool> PreloadAsync(CancellationToken token) = 0;
    /// Undoes the preload, at a restart.
    virtual Task<> ResetAsync() = 0;
};

class IGameStartableController {
public:
    virtual ~IGameStartableController() = default;

    /// Runs once the game has loaded, before play starts.
    virtual Task<bool> PreStartController(CancellationToken token) = 0;
};

class IChildSceneController : public IGameStartableController {
public:
    virtual Task<> ShowUI(CancellationToken token) = 0;
    virtual Task<> Cleanup() = 0;
};

} // namespace game
