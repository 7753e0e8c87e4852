#pragma once

#include "game/shell/scenes/MainSceneController.h"

namespace game {

class FaderSceneController;
class IGameLoadSequencer;

/// The scene in which the game is played. Its view runs the whole load of a game when it starts, and
/// its clean-up when it goes.
class PeloraMainGameView final : public Component, public IMainSceneView {
public:
    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override;
    void OnHideSelf() override {}

private:
    void Inject(Injector& inject) override { inject(_gameLoadSequencer); }

    Ref<IGameLoadSequencer> _gameLoadSequencer;
};

class PeloraMainGameController final : public MainSceneControllerBase<PeloraMainGameView> {
public:
    std::string SceneName() const override { return "PeloraMainGameView"; }

    /// Black at once, then the load, then a fade back to the game.
    Task<bool> LoadSceneAsync(CancellationToken token) override;
    Task<bool> StartController(CancellationToken token) override;
    Task<> StopController() override { return {}; }

private:
    void Inject(Injector& inject) override;

    Ref<FaderSceneController> _fader;
};

} // namespace game
