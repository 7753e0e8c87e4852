/*
 * Turns an unhandled error into a dialog that ends in a restart. The controller subscribes to
 * raised errors when it is created; for one that it handles, it blocks saves, cancels the master
 * token, loads the view, clears the fader away and waits for a button. The view decides which text
 * may be shown, and the details component fills its labels once, at creation. After the dialog has
 * been unloaded, the reset callback learns whether a logout was chosen.
 */
#include "game/shell/scenes/ErrorDialogController.h"

#include "engine/render/text/RichText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/shell/MasterCancellation.h"
#include "game/shell/scenes/FaderSceneController.h"
#include "login/persistence/ErrorLogging.h"
#include "login/persistence/IAccountProvider.h"

namespace game {
namespace {

const RegisterComponent<ErrorDialogView, ErrorDialogGameDetails> REGISTERED;

constexpr std::string_view GENERAL_ERROR_KEY = "ERROR_TEXT_1";

} // namespace

void ErrorDialogView::Describe(Fields<ErrorDialogView>& fields) {
    fields.Add("restartButton", &ErrorDialogView::RestartButton);
    fields.Add("logoutButton", &ErrorDialogView::LogoutButton);
    fields.Add("errorText", &ErrorDialogView::ErrorText);
    fields.Add("stackTraceText", &ErrorDialogView::StackTraceText);
}

void ErrorDialogView::ShowErrorDetail(const std::string& errorMessage, const std::string& stackTrace) {
    const bool detailed = _buildConfiguration->ShowDetailedErrors();
    // Escaping keeps characters of the message from being read as rich text markup.
    ErrorText->SetText(detailed ? RichText::Escape(errorMessage)
                                : _localisationProvider->GetString(std::string(GENERAL_ERROR_KEY)));
    StackTraceText->SetText(detailed ? RichText::Escape(stackTrace) : std::string());
    StackTraceText->GetNode().SetActive(detailed);
}

void ErrorDialogGameDetails::Describe(Fields<ErrorDialogGameDetails>& fields) {
    fields.Add("GameVersion", &ErrorDialogGameDetails::_gameVersion);
    fields.Add("Details", &ErrorDialogGameDetails::_details);
    fields.Add("PlayerID", &ErrorDialogGameDetails::_playerID);
}

void ErrorDialogGameDetails::Inject(Injector& inject) {
    inject(_buildConfiguration);
    // Optional, so that the dialog can open without an account provider; the player line then
    // reads PlayerID:NULL.
    inject.Optional(_accountProvider);
}

void ErrorDialogGameDetails::OnCreated() {
    Log::Info("AccountProvider is {}", _accountProvider ? "NOT NULL" : "NULL");
    const BuildConfiguration& build = *_buildConfiguration;
    _gameVersion->SetText(fmt::format("Version:{}", build.BuildNumber()));
    _details->SetText(fmt::format("BuildType:{} - Server:{}",
                                  build.enableDeveloperFeatures ? "Development" : "Production",
                                  build.UseStagingServer() ? "Staging" : "Production"));
    _playerID->SetText(_accountProvider
                           ? fmt::format("PlayerID:{}", _accountProvider->GetLocalSaveUserGameID())
                           : std::string("PlayerID:NULL"));
}

// The strings are taken by value because the coroutine reads them only after it has been
// suspended, when the caller's own may be gone.
Task<> ErrorDialogController::HandleErrorRaisedAsync(std::string errorMessage, std::string stackTrace) {
    if (_isCurrentlyHandlingError)
        co_return;
    // Raised before the first suspension, so an error that arrives while the dialog is still
    // loading already finds it and returns.
    _isCurrentlyHandlingError = true;
    // Each dialog asks afresh: a logout chosen once is not a logout for ever.
    _isLogoutRequested = false;
    _errorLoggingBlocker->AddSaveBlocker(this);
    _concreteMasterCancellation->Cancel();

    // The load gets an empty token, since the master token has just been cancelled and a load with
    // a cancelled token counts as refused.
    co_await LoadSceneAsync({});
    const Ref<ErrorDialogView> view = View();
    // The buttons listen from the moment they can be seen, so that no press is lost during the fade.
    const Task<> choice = WaitForResetButtonAsync(view);
    co_await UncoverGame(view->DestroyToken());
    view->ShowErrorDetail(errorMessage, stackTrace);
    co_await choice;

    co_await UnloadSceneAsync();
    // The block and the flag are both lifted before the callback runs, so that an error raised
    // during the restart can open a dialog of its own.
    _errorLoggingBlocker->RemoveSaveBlocker(this);
    _isCurrentlyHandlingError = false;
    if (_resetCallback)
        _resetCallback(_isLogoutRequested);
}

void ErrorDialogController::Inject(Injector& inject) {
    SceneController::Inject(inject);
    inject(_errorLoggingManager, _errorLoggingBlocker, _fader, _concreteMasterCancellation);
}

void ErrorDialogController::OnCreated() {
    _errorLoggingManager->OnErrorRaised.Add(this, &ErrorDialogController::HandleErrorRaisedAsync);
}

Task<> ErrorDialogController::UncoverGame(CancellationToken token) {
    try {
        // During a fade to black, FadeToGameIfActiveAsync would either throw or, while the cover
        // is not yet active, do nothing; so a running fade is waited out first.
        co_await WaitUntil(
            [this] { return _fader->ActiveFadeDirection() == FaderSceneController::FadeDirection::Inactive; },
            token);
        co_await _fader->FadeToGameIfActiveAsync(false, token);
    } catch (const Cancelled&) {
        throw;
    } catch (const std::exception& error) {
        Log::Error("ErrorDialogController could not uncover the game: {}", error.what());
    }
}

Task<> ErrorDialogController::WaitForResetButtonAsync(Ref<ErrorDialogView> view) {
    bool isRestartRequested = false;
    // Declared after the flag that the handlers capture by reference, so the subscriptions are
    // destroyed before it.
    const std::vector<Subscription> choices{
        view->RestartButton->OnClick.Subscribe([&] { isRestartRequested = true; }),
        view->LogoutButton->OnClick.Subscribe([&] {
            // A logout ends the same wait as a restart; only the member tells the reset callback
            // the difference.
            isRestartRequested = true;
            _isLogoutRequested = true;
        }),
    };
    co_await WaitUntil([&] { return isRestartRequested; });
}

} // namespace game
