/*
 * Runs the HUD's button bar and the main menu that it opens. The bar counts the open child screens
 * that ask for the menu to be hidden, and shows itself only while that count is zero. Its menu
 * button calls the controller, which loads the menu view and connects the view's requests to
 * settings, help and news. The view itself only raises those requests, plays sounds and
 * animations, and shows a short note for services that are not available. Subscribing, counting
 * and wiring each have to happen once per object, or screens would be counted or opened twice.
 */
#include "game/menus/MainMenu.h"

#include "engine/task/Waits.h"
#include "engine/ui/Button.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/social/PlatformSocialFeatures.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/save/PeloraGameData.h"
#include "game/hud/hubs/SlideUIAnimation.h"
#include "game/menus/Settings.h"
#include "game/menus/Shelf.h"
#include "game/shell/SupportCentreManager.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/SceneNavigationController.h"

namespace game {
namespace {

const RegisterComponent<MainGameButtonsView, MainMenuView> REGISTERED;

constexpr char BUTTON_SOUND[] = "SFX/sfx_ui_button_generic";
constexpr float NO_SERVICE_SECONDS = 3;

} // namespace

// The bar.

void MainGameButtonsView::Describe(Fields<MainGameButtonsView>& fields) {
    // The optional references may stay unset, so whoever uses their accessors has to expect an
    // empty one. The menu button is required because OnCreated uses it without a check.
    fields.Optional("aquapediaButton", &MainGameButtonsView::_aquapediaButton);
    fields.Optional("missionsButton", &MainGameButtonsView::_missionsButton);
    fields.Optional("friendsButton", &MainGameButtonsView::_friendsButton);
    fields.Optional("shopButton", &MainGameButtonsView::_shopButton);
    fields.Optional("decorMenuButton", &MainGameButtonsView::_decorMenuButton);
    fields.Add("mainMenuButton", &MainGameButtonsView::_mainMenuButton);
    fields.Optional("shelfButton", &MainGameButtonsView::_shelfButton);
    fields.Optional("bar", &MainGameButtonsView::_bar);
}

void MainGameButtonsView::Inject(Injector& inject) {
    inject(_sceneNavigationController, _mainMenuController, _audioController);
    inject.Optional(_cameraController);
}

void MainGameButtonsView::OnCreated() {
    // The bar may be created while screens are already open, so those are counted through the same
    // handler as later arrivals. Without this, a screen open from the start would leave the bar
    // visible, and its unloading would take the count from 0 to -1 and make UpdateVisibility
    // throw.
    _sceneNavigationController->OnChildSceneLoaded.Add(this, &MainGameButtonsView::HandleChildSceneLoaded);
    _sceneNavigationController->OnChildSceneUnloaded.Add(this,
                                                         &MainGameButtonsView::HandleChildSceneUnloaded);
    for (const Ref<ISceneController>& controller : _sceneNavigationController->GetAllActiveChildControllers())
        HandleChildSceneLoaded(controller);
    _mainMenuButton->OnClick.Add(this, &MainGameButtonsView::HandleMainMenuButtonClicked);
}

void MainGameButtonsView::OnDestroy() {
    Cleanup();
}

// Reached both from the HUD and from OnDestroy, so it has to tolerate being run twice.
void MainGameButtonsView::Cleanup() {
    _sceneNavigationController->OnChildSceneLoaded.RemoveAll(this);
    _sceneNavigationController->OnChildSceneUnloaded.RemoveAll(this);
}

void MainGameButtonsView::HandleMainMenuButtonClicked() {
    _audioController->PlayAudioEvent(BUTTON_SOUND);
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_slide_in");
    // A click handler cannot await, so the task is let go; the bar's destroy token is what can
    // still cancel the load.
    _mainMenuController->ShowMainMenu(DestroyToken()).Forget();
}

void MainGameButtonsView::HandleChildSceneLoaded(const Ref<ISceneController>& controller) {
    if (controller && controller->ShouldHideMenu()) {
        ++_controllerCount;
        UpdateVisibility();
    }
}

void MainGameButtonsView::HandleChildSceneUnloaded(const Ref<ISceneController>& controller) {
    // A controller has to give the same answer here as it gave on loading. If it changed in
    // between, the count would drift: the bar would stay hidden, or the count would fall below
    // zero.
    if (controller && controller->ShouldHideMenu()) {
        --_controllerCount;
        UpdateVisibility();
    }
}

// With two covering screens open the count is 2; closing one leaves 1 and the bar stays hidden,
// and closing the other gives 0 and shows it. A negative count means that loads and unloads no
// longer pair up, so it throws rather than show a wrong state.
void MainGameButtonsView::UpdateVisibility() {
    if (_controllerCount < 0)
        throw std::logic_error(
            "MainGameButtonsView's controller visibility count has gotten below zero. It's "
            "gotten out of sync somehow.");
    Node& bar = _bar ? *_bar : GetNode();
    const bool shown = _controllerCount == 0;
    // Read before SetActive, since afterwards the bar would already be active and its return could
    // not be told from its having been visible all along.
    const bool cameBack = shown && !bar.IsActive();
    bar.SetActive(shown);
    // The row comes back at the foot over the view that the screen left, where an egg that is ready or a
    // chest may now lie under it: once it has, what raises its arrow in view is brought clear of it.
    if (cameBack && _cameraController)
        _cameraController->LookAgainAtRaisedArrows();
}

// The menu.

void MainMenuView::Describe(Fields<MainMenuView>& fields) {
    fields.Add("layoutRoot", &MainMenuView::_layoutRoot);
    fields.Optional("slideIn", &MainMenuView::_slideIn);
    fields.Optional("slideOut", &MainMenuView::_slideOut);
    fields.Add("debugButton", &MainMenuView::_debugButton);
    fields.Optional("achievementsGroup", &MainMenuView::_achievementsGroup);
    fields.Add("newsButton", &MainMenuView::_newsButton);
    fields.Add("helpButton", &MainMenuView::_helpButton);
    fields.Add("communityButton", &MainMenuView::_communityButton);
    fields.Add("settingsButton", &MainMenuView::_settingsButton);
    fields.Add("connectButton", &MainMenuView::_connectButton);
    fields.Add("achievementsButton", &MainMenuView::_achievementsButton);
    fields.Add("leaderboardsButton", &MainMenuView::_leaderboardsButton);
    fields.Add("closeButton", &MainMenuView::_closeButton);
    fields.Optional("noServiceText", &MainMenuView::_noServiceText);
}

void MainMenuView::Inject(Injector& inject) {
    inject(_audioController);
    inject.Optional(_achievementManager);
    inject.Optional(_leaderboardManager);
}

void MainMenuView::Click(const Ref<Button>& button, std::function<void()> action) {
    button->OnClick.Add(this, std::move(action));
}

void MainMenuView::OnCreated() {
    Click(_newsButton, [this] {
        OnOpenNewsMenuRequested.Raise();
        _audioController->PlayAudioEvent(BUTTON_SOUND);
    });
    Click(_helpButton, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        OnOpenHelpScreenRequested.Raise();
    });
    Click(_communityButton, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        SayNoService();
    });
    Click(_settingsButton, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        OnOpenSettingsScreenRequested.Raise();
    });
    Click(_connectButton, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        SayNoService();
    });
    Click(_achievementsButton, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        if (_achievementManager)
            _achievementManager->ShowAchievementsUIAsync().Forget();
        SayNoService();
    });
    Click(_leaderboardsButton, [this] {
        _audioController->PlayAudioEvent(BUTTON_SOUND);
        if (_leaderboardManager)
            _leaderboardManager->ShowLeaderboardUIAsync().Forget();
        SayNoService();
    });
    _closeButton->OnClick.Add(this, [this] { CloseAsync().Forget(); });
}

void MainMenuView::SayNoService() {
    if (!_noServiceText)
        return;
    _noServiceText->SetActive(true);
    // Each press takes a new number and hands it to its own timer. Presses at 0 and 2 seconds get
    // 1 and 2: the first timer wakes at 3 seconds, finds 2 and does nothing, and the second hides
    // the note at 5 seconds.
    HideNoServiceLater(++_noServiceShown).Forget();
}

Task<> MainMenuView::HideNoServiceLater(int shown) {
    // The destroy token ends the wait with the view, so the code after it does not touch the note
    // of a destroyed menu.
    co_await DelayUnscaled(NO_SERVICE_SECONDS, DestroyToken());
    // A later press keeps the note up for its own few seconds.
    if (shown == _noServiceShown)
        _noServiceText->SetActive(false);
}

Task<bool> MainMenuView::Startup(CancellationToken token) {
    if (_achievementsGroup)
        _achievementsGroup->SetActive(false);
    if (_slideIn)
        co_await _slideIn->PlayAsync(token);
    co_return true;
}

// The close request goes out only after the slide has finished, so a listener that unloads the
// view does not cut the animation short. With no slide-out set it goes out straight after the
// sound.
Task<> MainMenuView::CloseAsync() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    if (_slideOut)
        co_await _slideOut->PlayAsync(DestroyToken());
    OnCloseRequested.Raise();
}

void MainMenuView::DisplayDebugButton(bool visible) {
    _debugButton->SetActive(visible);
}

void MainMenuController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_settingsSceneController, _supportCentreManager, _shelfController, _buildConfiguration,
           _peloraGameData);
}

bool MainMenuController::IsDebugEnabled() const {
    return _buildConfiguration->DebugMenuEnabled() || _peloraGameData->userData.enableDebug;
}

Task<> MainMenuController::ShowMainMenu(CancellationToken token) {
    co_await LoadView(token);
    const Ref<MainMenuView> view = View();
    // A second tap during the load finds the same view: its requests are wired once.
    if (!view || view == _wiredView)
        co_return;
    _wiredView = view;
    // Each handler captures its own reference to the target and passes an empty token on, so the
    // token given to ShowMainMenu does not cancel a screen opened from the menu.
    const Ref<SettingsSceneController> settings = _settingsSceneController;
    view->OnOpenSettingsScreenRequested.Add(this, [settings] { settings->ShowSettingsView({}).Forget(); });
    const Ref<SupportCentreManager> support = _supportCentreManager;
    view->OnOpenHelpScreenRequested.Add(this, [support] { support->OpenMain(); });
    const Ref<ShelfController> shelf = _shelfController;
    view->OnOpenNewsMenuRequested.Add(this, [shelf] { shelf->OpenNewsPage({}).Forget(); });
    // Decided once per view: if the save's debug switch changes while this view is kept, the
    // button does not follow until another view is wired.
    view->DisplayDebugButton(IsDebugEnabled());
}

} // namespace game
