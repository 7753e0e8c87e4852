#pragma once

#include "game/shell/scenes/MainSceneController.h"

namespace engine {
class Button;
}

namespace game {

class FaderSceneController;
class SceneNavigationController;
class SettingsSceneController;

/// A scene shown in place of the main game, with nothing in it but a way back and the settings.
class PeloraMiniEventView final : public Component, public IMainSceneView {
public:
    static void Describe(Fields<PeloraMiniEventView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    void OpenSettings();
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    Ref<Button> CloseButton;
    Ref<Button> SettingsButton;

private:
    void Inject(Injector& inject) override;

    Ref<SettingsSceneController> _settingsSceneController;
};

class PeloraMiniEventController final : public MainSceneControllerBase<PeloraMiniEventView> {
public:
    std::string SceneName() const override { return "PeloraMiniEventView"; }
    Task<bool> StartController(CancellationToken token) override;
    Task<> StopController() override { return {}; }

private:
    void Inject(Injector& inject) override;
    void ReturnToGame(CancellationToken token);

    Ref<FaderSceneController> _fader;
};

/// Opens the mini event in place of the main game, when the button on its node is clicked.
class PeloraMiniEventButton final : public Component {
public:
    void OnClick();

private:
    void Inject(Injector& inject) override { inject(_sceneNavigationController); }
    void OnCreated() override;

    Ref<SceneNavigationController> _sceneNavigationController;
};

} // namespace game
