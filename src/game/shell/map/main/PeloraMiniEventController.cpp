/*
 * Runs a side scene that a button pushes in place of the main game and that its close button pops
 * again. The view connects its settings button as it starts. The controller connects the close
 * button, whose handler needs the token given to the controller's start.
 */
#include "game/shell/map/main/PeloraMiniEventController.h"

#include "engine/ui/Button.h"
#include "game/menus/Settings.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"

namespace game {
namespace {

const RegisterComponent<PeloraMiniEventView, PeloraMiniEventButton> REGISTERED;

} // namespace

void PeloraMiniEventView::Describe(Fields<PeloraMiniEventView>& fields) {
    fields.Add("close", &PeloraMiniEventView::CloseButton);
    fields.Add("settings", &PeloraMiniEventView::SettingsButton);
}

void PeloraMiniEventView::Inject(Injector& inject) {
    inject(_settingsSceneController);
}

Task<bool> PeloraMiniEventView::Startup(CancellationToken) {
    SettingsButton->OnClick.Add(this, &PeloraMiniEventView::OpenSettings);
    return Completed(true);
}

void PeloraMiniEventView::OpenSettings() {
    _settingsSceneController->ShowSettingsView({}).Forget();
}

void PeloraMiniEventController::Inject(Injector& inject) {
    MainSceneController::Inject(inject);
    inject(_fader);
}

Task<bool> PeloraMiniEventController::StartController(CancellationToken token) {
    Log::Info("MiniEventController: Starting");
    // The click can come long after this method has returned, so the handler keeps its own copy of
    // the token. It is connected before the fade is awaited, and so is in place while the fade
    // still runs.
    View()->CloseButton->OnClick.Add(this, [this, token] { ReturnToGame(token); });
    co_await _fader->FadeToGameIfActiveAsync(false, token);
    co_return true;
}

void PeloraMiniEventController::ReturnToGame(CancellationToken token) {
    _sceneNavigationController->PopMainSceneAsync(token).Forget();
}

void PeloraMiniEventButton::OnCreated() {
    // A node without a button is passed over without an error.
    if (const Ref<Button> button = GetNode().Get<Button>())
        button->OnClick.Add(this, &PeloraMiniEventButton::OnClick);
}

void PeloraMiniEventButton::OnClick() {
    _sceneNavigationController->PushMainSceneAsync<PeloraMiniEventController>({}).Forget();
}

} // namespace game
