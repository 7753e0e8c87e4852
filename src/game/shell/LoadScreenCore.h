#pragma once

#include "game/shell/scenes/MainSceneController.h"

namespace engine {
class Button;
class Slider;
} // namespace engine

namespace foundation {
class EventBus;
class FoundationUserData;
class IAudioController;
class LocalisedText;
} // namespace foundation

namespace login {
class LoginCore;
}

namespace platform {
class AttributionController;
}

namespace game {

class ChildControllerManager;
class FaderSceneController;
class SceneNavigationController;
class SupportCentreManager;

/// The first thing a player sees: the logo, with a bar and a line of text that follow the login's steps,
/// and a way to the help centre while the login's own screens are up.
class LogoSceneView final : public Component, public IMainSceneView {
public:
    static constexpr std::string_view LOADING_TEXT = "LOADING_TEXT_{}";
    static constexpr float LOADING_MILESTONE_UNIT = 6.0f;
    static constexpr float LOADING_BAR_RATIO = 100.0f;

    static void Describe(Fields<LogoSceneView>& fields);

    void HandleLoadMarkerReached();
    void HandleLoginUIActive();
    void HandleLoginUIDeactive();
    void ResetLoadingBarState();
    /// The help centre's code for a system language; empty for one that it does not know.
    static std::string GetLanguageCode(int systemLanguage);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void SetLoadingText();
    void OpenHelpCentre();

    Ref<Slider> _progressBar;
    Ref<LocalisedText> _loadingText;
    Ref<Button> _helpButton;
    /// Says where the help centre is when no browser opened it.
    Ref<Node> _helpNotOpened;
    Ref<LocalisedText> _helpNotOpenedText;
    /// The emblem and the name, hidden while a login screen stands in front of them.
    Ref<Node> _artwork;
    Ref<EventBus> _eventBus;
    Ref<SupportCentreManager> _zendeskManager;
    int _currentLoadMilestone = 0;
};

/// The logo scene, the main scene of the login.
class LogoSceneController final : public MainSceneControllerBase<LogoSceneView> {
public:
    std::string SceneName() const override { return "LogoScene"; }
    void HandleLoginUIDeactive();
};

/// Hands the player from the first scene through the login to the point where the game can load, and
/// cleans the screens up at a restart.
class LoadScreenCore final : public Object {
public:
    CancellationToken Token() const { return _token; }
    /// True when none of its steps was cancelled or failed.
    Task<bool> StartEngineAsync(CancellationToken token);
    /// Cleans up every child screen, unloads the main scenes and resets them.
    Task<> ResetAsync();
    Task<bool> LoadLogoSceneAsync(CancellationToken token);
    Task<bool> UnloadLogoSceneAsync(CancellationToken token);

private:
    void Inject(Injector& inject) override;

    Ref<LoginCore> _loginCore;
    Ref<SceneNavigationController> _sceneNavigationController;
    Ref<LogoSceneController> _logoSceneController;
    CancellationToken _token;
    Ref<FaderSceneController> _fader;
    Ref<IAudioController> _audioController;
    Ref<FoundationUserData> _foundationUserData;
    Ref<ChildControllerManager> _childControllerManager;
    bool _musicStarted = false;
};

/// Tells the attribution service when the player has consented, once per consent.
class AttributionConsentListener final : public Component {
private:
    void Inject(Injector& inject) override { inject(_attributionController, _eventBus); }
    void Start() override;
    void HandleConsentGiven();

    Ref<AttributionController> _attributionController;
    Ref<EventBus> _eventBus;
};

/// Asks for permission to track, where a platform has such a thing. A desktop has not.
class ATTManager final : public Object {
public:
    void ManualStart() {}
};

} // namespace game
