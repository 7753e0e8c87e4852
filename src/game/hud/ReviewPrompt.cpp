/*
 * Asks the player for a review after certain missions. The manager hears of a collected mission
 * and calls the controller, which turns the call down if a review is done, a prompt is pending or
 * the last one is too recent. Otherwise a task waits for full-screen permission, loads the view,
 * polls for an answer, unloads the view and gives the permission back.
 */
#include "game/hud/ReviewPrompt.h"

#include "engine/io/Links.h"
#include "engine/ui/Button.h"
#include "foundation/TimeManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/hud/PopupLimiter.h"
#include "game/missions/MissionManager.h"
#include "platform/settings/PlatformSettingsManager.h"

namespace game {
namespace {

const RegisterComponent<ReviewPromptView> REGISTERED;

} // namespace

void ReviewPromptView::Describe(Fields<ReviewPromptView>& fields) {
    fields.Add("cancelButton", &ReviewPromptView::_cancelButton);
    fields.Add("confirmButton", &ReviewPromptView::_confirmButton);
}

void ReviewPromptView::OnCreated() {
    _cancelButton->OnClick.Add(this, [this] {
        // The choice is raised before the close, so the answer is already recorded when the close
        // is heard.
        OnCancelRequested.Raise();
        OnCloseRequested.Raise();
    });
    _confirmButton->OnClick.Add(this, [this] {
        OnConfirmRequested.Raise();
        OnCloseRequested.Raise();
    });
}

void ReviewPromptViewController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_gameData, _popupLimiter, _timeManager, _audioController);
    inject.Optional(_platformSettingsManager);
}

void ReviewPromptViewController::RequestUserReview(CancellationToken token) {
    if (_gameData->userData.isReviewDone || _isRequestPending)
        return;
    // With a last prompt at 1,000,000, a call at 1,086,399 is 86,399 later and is turned down; one
    // at 1,086,400 goes on.
    if (_timeManager->GetCurrentTimestamp() - _gameData->userData.lastReviewPromptTimeStamp <
        REVIEW_PROMPT_DELAY)
        return;
    _isRequestPending = true;
    PromptUserToReviewAsync(std::move(token)).Forget();
}

Task<> ReviewPromptViewController::PromptUserToReviewAsync(CancellationToken token) {
    try {
        // Stamped before the wait for permission, so the delay runs from the attempt, not from the
        // view's appearance, and a cancelled attempt counts too.
        _gameData->userData.lastReviewPromptTimeStamp = _timeManager->GetCurrentTimestamp();
        token.ThrowIfCancelled();
        const PopupLimiter::Request request = co_await _popupLimiter->RequestPermission(
            "ReviewPrompt", 1000, PopupLimiter::FullScreen, PopupLimiter::FullScreen, token);
        std::exception_ptr failure;
        try {
            co_await AskWithPermission(token);
        } catch (...) {
            // The exception is kept for later because C++ allows no co_await inside a catch block,
            // and the unloading must be awaited after a failure as well.
            failure = std::current_exception();
        }
        co_await UnloadView();
        // Released only after the view has unloaded, so that the next full-screen popup is not let
        // in while this one is still up.
        _popupLimiter->ReleasePermission(request);
        if (failure)
            std::rethrow_exception(failure);
    } catch (...) {
        _isRequestPending = false;
        throw;
    }
    _isRequestPending = false;
}

Task<bool> ReviewPromptViewController::AskWithPermission(CancellationToken token) {
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
    co_await LoadView(token);
    token.ThrowIfCancelled();
    const Ref<ReviewPromptView> view = View();
    if (!view)
        throw MissingReference("ReviewPromptView did not load");
    struct Answer {
        bool isConfirmed = false;
        bool isCancelled = false;
    };
    // Shared with the button handlers, which may outlive this coroutine's frame and so must not
    // refer to its locals.
    const auto answer = std::make_shared<Answer>();
    const Ref<IAudioController> audio = _audioController;
    view->OnCancelRequested.Add(this, [answer, audio] {
        answer->isCancelled = true;
        audio->PlayAudioEvent("SFX/sfx_ui_button_off");
    });
    view->OnConfirmRequested.Add(this, [answer, audio] {
        answer->isConfirmed = true;
        audio->PlayAudioEvent("SFX/sfx_ui_button_on");
    });
    while (!answer->isConfirmed && !answer->isCancelled) {
        co_await NextFrame(token);
        token.ThrowIfCancelled();
    }
    if (answer->isConfirmed) {
        _gameData->userData.isReviewDone = true;
        if (_platformSettingsManager)
            Links::Open(_platformSettingsManager->StoreURL());
    }
    co_return answer->isConfirmed;
}

Task<> ReviewPromptManager::ManualStart(CancellationToken token) {
    token.ThrowIfCancelled();
    _token = token;
    if (_missionManager)
        _missionManager->OnMissionIdCollected.AddUnique(this, &ReviewPromptManager::HandleOnMissionCollected);
    co_return;
}

void ReviewPromptManager::CleanUp() {
    if (_missionManager)
        _missionManager->OnMissionIdCollected.Remove(this, &ReviewPromptManager::HandleOnMissionCollected);
}

void ReviewPromptManager::HandleOnMissionCollected(const std::string& missionId) {
    // Declining leaves isReviewDone unset, so the second of these missions can bring the prompt
    // back once the delay has passed.
    if (missionId == "M013" || missionId == "M034")
        _reviewPromptViewController->RequestUserReview(_token);
}

} // namespace game
