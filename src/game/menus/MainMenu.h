#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace engine {
class Button;
}

namespace foundation {
struct BuildConfiguration;
class PlatformAchievementManager;
class PlatformLeaderboardManager;
} // namespace foundation

namespace game {

class CameraController;
class MainMenuController;
class PeloraGameData;
class SceneNavigationController;
class SettingsSceneController;
class ShelfController;
class SupportCentreManager;
class UIAnimationBase;

/// The HUD's bar of ways out of the pond: the book, missions, friends, shop, decorating, the shelf and the
/// main menu. It steps aside while any screen that covers the menu is open.
class MainGameButtonsView final : public Component {
public:
    static void Describe(Fields<MainGameButtonsView>& fields);

    const Ref<Node>& AquapediaButton() const { return _aquapediaButton; }
    const Ref<Node>& MissionsButton() const { return _missionsButton; }
    const Ref<Node>& FriendsButton() const { return _friendsButton; }
    const Ref<Node>& ShopButton() const { return _shopButton; }
    const Ref<Node>& DecorMenuButton() const { return _decorMenuButton; }
    const Ref<Button>& MainMenuButton() const { return _mainMenuButton; }
    const Ref<Node>& ShelfButton() const { return _shelfButton; }
    /// The screens open now that cover the menu.
    int ControllerCount() const { return _controllerCount; }

    void HandleMainMenuButtonClicked();
    /// Stops following the screens that open and close; the HUD calls it as it goes.
    void Cleanup();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void HandleChildSceneLoaded(const Ref<ISceneController>& controller);
    void HandleChildSceneUnloaded(const Ref<ISceneController>& controller);
    void UpdateVisibility();

    Ref<Node> _aquapediaButton;
    Ref<Node> _missionsButton;
    Ref<Node> _friendsButton;
    Ref<Node> _shopButton;
    Ref<Node> _decorMenuButton;
    Ref<Button> _mainMenuButton;
    Ref<Node> _shelfButton;
    /// What hides and shows; the bar's own node when unset.
    Ref<Node> _bar;

    Ref<SceneNavigationController> _sceneNavigationController;
    Ref<MainMenuController> _mainMenuController;
    Ref<IAudioController> _audioController;
    Ref<CameraController> _cameraController;
    int _controllerCount = 0;
};

/// A column of buttons that slides in from the side: news, help, community, settings, connect,
/// achievements, leaderboards, and for developers the debug menu.
class MainMenuView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<MainMenuView>& fields);

    Task<bool> Startup(CancellationToken token) override;
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}
    void DisplayDebugButton(bool visible);

    Event<> OnOpenSettingsScreenRequested;
    Event<> OnOpenHelpScreenRequested;
    Event<> OnOpenNewsMenuRequested;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    Task<> CloseAsync();
    void Click(const Ref<Button>& button, std::function<void()> action);
    /// A button whose service this computer lacks says so, for a few seconds, under the buttons.
    void SayNoService();
    Task<> HideNoServiceLater(int shown);

    Ref<Node> _layoutRoot;
    Ref<UIAnimationBase> _slideIn;
    Ref<UIAnimationBase> _slideOut;
    Ref<Node> _debugButton;
    Ref<Node> _achievementsGroup;
    Ref<Button> _newsButton;
    Ref<Button> _helpButton;
    Ref<Button> _communityButton;
    Ref<Button> _settingsButton;
    Ref<Button> _connectButton;
    Ref<Button> _achievementsButton;
    Ref<Button> _leaderboardsButton;
    Ref<Button> _closeButton;
    Ref<Node> _noServiceText;
    int _noServiceShown = 0;

    Ref<IAudioController> _audioController;
    Ref<PlatformAchievementManager> _achievementManager;
    Ref<PlatformLeaderboardManager> _leaderboardManager;
};

class MainMenuController final : public ChildSceneControllerBase<MainMenuView> {
public:
    std::string SceneName() const override { return "MainMenuView"; }
    bool SupportsBackButton() const override { return true; }

    /// Opens the menu and wires its requests, once for each view it loads.
    Task<> ShowMainMenu(CancellationToken token);
    /// Developer builds, and players whose save switches it on.
    bool IsDebugEnabled() const;

private:
    void Inject(Injector& inject) override;

    Ref<SettingsSceneController> _settingsSceneController;
    Ref<SupportCentreManager> _supportCentreManager;
    Ref<ShelfController> _shelfController;
    std::shared_ptr<BuildConfiguration> _buildConfiguration;
    Ref<PeloraGameData> _peloraGameData;
    /// The view whose requests are wired already.
    Ref<MainMenuView> _wiredView;
};

} // namespace game
