#pragma once

#include "game/shell/BackButtonProvider.h"
#include "game/shell/scenes/SceneController.h"

namespace game {

class ChildControllerManager;

/// The controller of a screen that is shown over a main scene: a menu, a HUD, a popup.
class ChildSceneController : public SceneController,
                             public IChildSceneController,
                             public IBackButtonConsumer {
public:
    /// Opens the screen.
    Task<> ShowUI(CancellationToken token) override { return LoadView(token); }
    Task<> Cleanup() override { return UnloadView(); }
    Task<bool> PreStartController(CancellationToken) override { return Completed(true); }

    /// Takes the back button, if the screen supports it, and has the view's close request close the screen.
    Task<bool> StartController(CancellationToken token) override;
    virtual bool SupportsBackButton() const { return false; }
    void HandleBackButtonPressed() override { HandleCloseButton(); }
    virtual void HandleCloseButton() { UnloadView().Forget(); }

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnUnloading() override;
    /// Gives the back button up before the screen unloads, once it has nothing left to answer it with.
    void ReleaseBackButton();

    /// Empty for the screens that live outside a game, such as the fader.
    Ref<BackButtonProvider> _backButtonProvider;

private:
    Ref<ChildControllerManager> _childControllerManager;
    bool _hasBackButton = false;
};

template <class TView>
using ChildSceneControllerBase = ControllerOf<TView, ChildSceneController>;

} // namespace game
