#pragma once

#include "game/shell/scenes/SceneController.h"

namespace game {

/// The controller of a scene that the navigation switches to: the logo, the game, the mini event.
class MainSceneController : public SceneController, public IMainSceneController {
public:
    Task<bool> PreloadAsync(CancellationToken) override { return Completed(true); }
    Task<> ResetAsync() override { return {}; }

protected:
    void OnCreated() override;
};

template <class TView>
using MainSceneControllerBase = ControllerOf<TView, MainSceneController>;

} // namespace game
