/*
 * Takes the game from launch through login to its preloaded scenes, with a logo scene showing
 * progress meanwhile. StartEngineAsync loads that scene, waits for the login, preloads the main
 * scenes and takes the logo away; ResetAsync clears the scenes again. The logo view is driven
 * mostly by global events, which advance its bar or switch it to its login look, while the switch
 * back is a direct call through LogoSceneController. A separate listener passes the player's
 * consent on to attribution.
 */
#include "game/shell/LoadScreenCore.h"

#include "engine/io/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "foundation/EventBus.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/data/FoundationUserData.h"
#include "foundation/localisation/LocalisedText.h"
#include "foundation/localisation/SystemLanguage.h"
#include "game/shell/SupportCentreConfiguration.h"
#include "game/shell/SupportCentreManager.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "login/LoginCore.h"
#include "platform/attribution/AttributionController.h"

namespace game {
namespace {

const RegisterComponent<LogoSceneView, AttributionConsentListener> REGISTERED;

/// By the number of the system language, from Afrikaans to traditional Chinese.
constexpr std::array<std::string_view, 42> HELP_CENTRE_LANGUAGES{
    "af",    "ar", "eu", "be", "bg", "ca", "zh-cn", "cs", "da", "nl", "en-US", "et", "fo",    "fi",
    "fr",    "de", "el", "he", "hu", "is", "id",    "it", "ja", "ko", "lv",    "lt", "no",    "pl",
    "pt-br", "ro", "ru", "hr", "sk", "",   "es",    "sv", "th", "tr", "uk",    "vi", "zh-cn", "zh-tw"};

} // namespace

void SupportCentreConfiguration::Describe(Fields<SupportCentreConfiguration>& fields) {
    fields.Add("HelpCentreURL", &SupportCentreConfiguration::helpCentreURL);
    fields.Add("PlaceholderEmail", &SupportCentreConfiguration::placeholderEmail);
}

// The four optional parts may be missing from a scene, so the code tests them before use. The bar
// and the loading text are used untested and must be present.
void LogoSceneView::Describe(Fields<LogoSceneView>& fields) {
    fields.Add("progressBar", &LogoSceneView::_progressBar);
    fields.Add("loadingText", &LogoSceneView::_loadingText);
    fields.Optional("helpButton", &LogoSceneView::_helpButton);
    fields.Optional("helpNotOpened", &LogoSceneView::_helpNotOpened);
    fields.Optional("helpNotOpenedText", &LogoSceneView::_helpNotOpenedText);
    fields.Optional("artwork", &LogoSceneView::_artwork);
}

void LogoSceneView::HandleLoadMarkerReached() {
    ++_currentLoadMilestone;
    // The cast comes first, so the whole calculation is done in floating point and fractions of
    // the bar survive.
    _progressBar->SetValue(static_cast<float>(_currentLoadMilestone) * LOADING_MILESTONE_UNIT /
                           LOADING_BAR_RATIO);
    SetLoadingText();
}

void LogoSceneView::HandleLoginUIActive() {
    _loadingText->GetNode().SetActive(false);
    _progressBar->GetNode().SetActive(false);
    if (_helpButton)
        _helpButton->GetNode().SetActive(true);
    // The login's screens show the emblem themselves; the loading screen's would peek out behind them.
    if (_artwork)
        _artwork->SetActive(false);
}

void LogoSceneView::HandleLoginUIDeactive() {
    _loadingText->GetNode().SetActive(true);
    _progressBar->GetNode().SetActive(true);
    if (_helpButton)
        _helpButton->GetNode().SetActive(false);
    if (_helpNotOpened)
        _helpNotOpened->SetActive(false);
    if (_artwork)
        _artwork->SetActive(true);
}

// The bar keeps its old value while hidden; the next milestone counts from 1 again and overwrites
// it. HandleLoginUIDeactive makes the bar visible again.
void LogoSceneView::ResetLoadingBarState() {
    _currentLoadMilestone = 0;
    _progressBar->GetNode().SetActive(false);
}

std::string LogoSceneView::GetLanguageCode(int systemLanguage) {
    // The number is an index into the table: 10 gives "en-US", while -1 or 42 lies outside and
    // gives an empty code, which leaves the help address without a language.
    if (systemLanguage < 0 || systemLanguage >= static_cast<int>(HELP_CENTRE_LANGUAGES.size()))
        return {};
    return std::string(HELP_CENTRE_LANGUAGES[static_cast<size_t>(systemLanguage)]);
}

void LogoSceneView::Inject(Injector& inject) {
    inject(_eventBus, _zendeskManager);
}

void LogoSceneView::OnCreated() {
    _eventBus->AddListener(GlobalEventType::IncrementLoadingProgress, this,
                           &LogoSceneView::HandleLoadMarkerReached);
    _eventBus->AddListener(GlobalEventType::LoginUIActive, this, &LogoSceneView::HandleLoginUIActive);
    _eventBus->AddListener(GlobalEventType::ErrorDialogueActive, this, &LogoSceneView::ResetLoadingBarState);
    if (_helpButton) {
        _helpButton->OnClick.Add(this, &LogoSceneView::OpenHelpCentre);
        _helpButton->GetNode().SetActive(false);
    }
}

void LogoSceneView::OnDestroy() {
    _eventBus->RemoveListener(GlobalEventType::IncrementLoadingProgress, this,
                              &LogoSceneView::HandleLoadMarkerReached);
    _eventBus->RemoveListener(GlobalEventType::LoginUIActive, this, &LogoSceneView::HandleLoginUIActive);
    _eventBus->RemoveListener(GlobalEventType::ErrorDialogueActive, this,
                              &LogoSceneView::ResetLoadingBarState);
}

void LogoSceneView::SetLoadingText() {
    // The pattern is only known to fmt at run time, so a malformed LOADING_TEXT would throw here
    // instead of failing to compile.
    _loadingText->SetKeyAndUpdate(fmt::format(fmt::runtime(LOADING_TEXT), _currentLoadMilestone));
}

void LogoSceneView::OpenHelpCentre() {
    _eventBus->FireEvent(GlobalEventType::ButtonClicked);
    const auto configuration = Content::LoadConfig<SupportCentreConfiguration>();
    const std::string address =
        configuration->helpCentreURL + GetLanguageCode(static_cast<int>(DeviceLanguage()));
    // The panel with the address appears only when the link did not open and the scene has both
    // parts. It stays up until HandleLoginUIDeactive hides it.
    if (!Links::Open(address) && _helpNotOpened && _helpNotOpenedText) {
        _helpNotOpened->SetActive(true);
        _helpNotOpenedText->SetKeyAndUpdate("GDPR_NOT_OPENED", {address});
    }
}

void LogoSceneController::HandleLoginUIDeactive() {
    if (const Ref<LogoSceneView> view = View())
        view->HandleLoginUIDeactive();
}

Task<bool> LoadScreenCore::StartEngineAsync(CancellationToken token) {
    _token = token;
    // With the core already loaded there is no logo scene and no login, only the preload.
    if (_loginCore->IsCoreLoaded()) {
        Log::Info("LoginCore is loaded - skipping login");
        co_await _sceneNavigationController->PreloadAsync(token);
        co_return true;
    }
    _foundationUserData->LoadState();
    _audioController->AssignOnValueChangedFunctions();
    // Set once and not cleared by ResetAsync, so a later pass through the login leaves the music
    // as it is.
    if (!std::exchange(_musicStarted, true))
        _audioController->PlayMusic();
    Log::Info("LoginCore is not loaded - logging in");

    // Failures add up instead of ending the run: if the token is cancelled during the logo's load,
    // the login is still called with that token, and the final answer is false.
    bool failed = !co_await LoadLogoSceneAsync(token);
    const bool isLoggedIn = co_await _loginCore->StartEngine(token);
    // Runs whether or not the login succeeded, so the view leaves its login look in both cases.
    if (_logoSceneController)
        _logoSceneController->HandleLoginUIDeactive();
    if (isLoggedIn) {
        failed |= !co_await _sceneNavigationController->PreloadAsync(token);
        failed |= !co_await UnloadLogoSceneAsync(token);
    }
    // Without a loaded core the logo scene stays up. The result covers the logo and preload
    // stages, not the outcome of the login.
    if (!_loginCore->IsCoreLoaded())
        co_return !failed;
    // After a successful login the logo is already gone and this only checks the token again. It
    // does the unloading when the login answered false but the core is loaded.
    failed |= !co_await UnloadLogoSceneAsync(token);
    co_return !failed;
}

Task<> LoadScreenCore::ResetAsync() {
    // The child controllers are cleaned up while the main scenes still exist; the navigation is
    // reset last, once those scenes are unloaded.
    co_await _childControllerManager->Cleanup();
    co_await _sceneNavigationController->UnloadAllMainScenesAsync();
    co_await _sceneNavigationController->ResetAsync();
}

Task<bool> LoadScreenCore::LoadLogoSceneAsync(CancellationToken token) {
    _logoSceneController =
        co_await _sceneNavigationController->LoadMainSceneAsync<LogoSceneController>(token);
    co_return !token.IsCancelled();
}

Task<bool> LoadScreenCore::UnloadLogoSceneAsync(CancellationToken token) {
    // Emptying the member first makes a repeated call skip the fade and the unload. The fade is
    // awaited before the scene goes.
    if (const Ref<LogoSceneController> logo = std::exchange(_logoSceneController, {})) {
        co_await _fader->FadeToBlackAsync(false, token);
        co_await logo->UnloadSceneAsync();
    }
    co_return !token.IsCancelled();
}

void LoadScreenCore::Inject(Injector& inject) {
    inject(_loginCore, _sceneNavigationController, _fader, _audioController, _foundationUserData,
           _childControllerManager);
}

void AttributionConsentListener::Start() {
    // Removing first keeps a repeated Start from registering the handler twice, which would report
    // one consent two times.
    _eventBus->RemoveListener(GlobalEventType::GDPRConsentGiven, this,
                              &AttributionConsentListener::HandleConsentGiven);
    _eventBus->AddListener(GlobalEventType::GDPRConsentGiven, this,
                           &AttributionConsentListener::HandleConsentGiven);
}

void AttributionConsentListener::HandleConsentGiven() {
    _attributionController->ConsentGivenAsync().Forget();
}

} // namespace game
