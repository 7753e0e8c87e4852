/*
 * Shows a one-time disclaimer to a player whose save has neither a finished intro nor any time
 * played, and holds the caller until they accept. The controller loads the view, waits for the
 * texts, fills them in and then polls the view's close flag frame by frame. The accept button and
 * the back button both end in Accept, which sets that flag. After it the controller plays a sound
 * and unloads the view.
 */
#include "game/menus/EarlyAccess.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/save/PeloraGameData.h"

namespace game {
namespace {

const RegisterComponent<EarlyAccessView> REGISTERED;

} // namespace

void EarlyAccessView::Describe(Fields<EarlyAccessView>& fields) {
    fields.Add("title", &EarlyAccessView::_title);
    fields.Add("description", &EarlyAccessView::_description);
    fields.Add("acceptButton", &EarlyAccessView::_acceptButton);
}

void EarlyAccessView::OnCreated() {
    _acceptButton->OnClick.Add(this, &EarlyAccessView::Accept);
}

void EarlyAccessView::SetTexts(const std::string& title, const std::string& description) {
    _title->SetText(title);
    _description->SetText(description);
}

// The flag is never cleared, so an accept that comes before this wait begins still ends it at
// once.
Task<> EarlyAccessView::WaitUntilCloseRequestedAsync(CancellationToken token) {
    while (!_isCloseRequested)
        co_await NextFrame(token);
}

void EarlyAccessController::Inject(Injector& inject) {
    SceneController::Inject(inject);
    inject(_peloraGameData, _backButtonProvider, _localisationProvider, _audioController);
}

Task<bool> EarlyAccessController::ShowWarningUIAsync(CancellationToken token) {
    const UserDataBucket& user = _peloraGameData->userData;
    if (user.introComplete || user.timePlayed > 0)
        co_return true;
    co_await LoadView(token);
    // The strings are asked for only after the provider reports ready, so the page waits with its
    // texts unset until then.
    while (!_localisationProvider->IsGameLocalisationsReady())
        co_await NextFrame(token);
    const Ref<EarlyAccessView> view = View();
    view->SetTexts(_localisationProvider->GetString("EARLY_ACCESS"),
                   _localisationProvider->GetString("EARLY_ACCESS_DISCLAIMER"));
    // The exchange registers this controller once, and UnloadView reverses it once, whichever
    // caller unloads the view.
    if (!std::exchange(_registered, true))
        _backButtonProvider->RegisterForBackbuttonCalls(this);
    co_await view->WaitUntilCloseRequestedAsync(token);
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    co_await UnloadView();
    co_return true;
}

Task<> EarlyAccessController::UnloadView() {
    if (std::exchange(_registered, false))
        _backButtonProvider->UnregisterForBackbuttonCalls(this);
    co_await SceneController::UnloadView();
}

void EarlyAccessController::HandleBackButtonPressed() {
    if (const Ref<EarlyAccessView> view = View())
        view->Accept();
}

} // namespace game
