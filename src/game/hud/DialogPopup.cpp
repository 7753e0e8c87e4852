/*
 * Asks the player to confirm or cancel, and answers the caller with a bool. The controller first
 * waits for the limiter's permission, then loads the view, wires its buttons to a shared choice
 * and polls that choice once a frame. The view fills in rewards and picture, and sends the reward
 * tiles flying after a confirmation. Unloading the view comes before the permission is released,
 * so the next dialog in line finds the scene free.
 */
#include "game/hud/DialogPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/hud/PopupLimiter.h"
#include "game/hud/RewardItem.h"

namespace game {
namespace {

const RegisterComponent<DialogPopupView> REGISTERED;

} // namespace

void DialogPopupView::Describe(Fields<DialogPopupView>& fields) {
    fields.Add("cancelButton", &DialogPopupView::CancelButton);
    fields.Add("confirmButton", &DialogPopupView::ConfirmButton);
    fields.Add("titleText", &DialogPopupView::TitleText);
    fields.Optional("titleBanner", &DialogPopupView::TitleBanner);
    fields.Add("messageText", &DialogPopupView::MessageText);
    fields.Add("rewardsPanel", &DialogPopupView::RewardsPanel);
    fields.Optional("successImage", &DialogPopupView::SuccessImage);
    fields.Optional("mailSuccessSprite", &DialogPopupView::MailSuccessSprite);
    fields.Optional("purchaseSuccessSprite", &DialogPopupView::PurchaseSuccessSprite);
    fields.Optional("leaveWhileRewardsFly", &DialogPopupView::_leaveWhileRewardsFly);
}

void DialogPopupView::Inject(Injector& inject) {
    inject(_rewardItemFactory, _audioController);
}

void DialogPopupView::OnCreated() {
    CancelButton->OnClick.Add(this, [this] { OnCloseRequested.Raise(); });
    ShowRewards(std::nullopt, DestroyToken()).Forget();
}

// Gives the node path of the message label, not its text, so a log line tells which dialog it was.
std::string DialogPopupView::MessageForLog() const {
    return MessageText ? MessageText->GetNode().Path() : std::string();
}

Task<> DialogPopupView::ApplyConfigurationAsync(std::optional<DialogExtraSettings> extraSettings,
                                                CancellationToken token) {
    // Without settings the picture and the buttons stay as the scene has them. With settings the
    // picture is set whatever they were given for, because Context starts as PurchaseSuccessful.
    if (!extraSettings)
        co_return;
    if (extraSettings->HideCancelButton)
        CancelButton->GetNode().SetActive(false);
    if (extraSettings->Rewards)
        co_await ShowRewards(extraSettings->Rewards, token);
    SetImage(extraSettings->Context);
}

Task<> DialogPopupView::ShowRewards(std::optional<std::vector<ItemInfo>> rewards, CancellationToken token) {
    if (!rewards || rewards->empty()) {
        RewardsPanel->SetActive(false);
        co_return;
    }
    try {
        RewardsPanel->SetActive(true);
        // Up to three tiles keep their own size; from the fourth on, all are made at 130 by 130.
        const std::optional<Vec2> sizeOverride =
            rewards->size() > 3 ? std::optional<Vec2>(Vec2{130, 130}) : std::nullopt;
        // All the tiles are requested before the first is awaited, and collected in the order of
        // the rewards. If one fails, those already collected stay in _rewardItems and are still
        // claimed later by AnimateRewards.
        std::vector<Task<Ref<RewardItem>>> made;
        for (const ItemInfo& reward : *rewards)
            made.push_back(_rewardItemFactory->CreateAsync(reward, RewardsPanel, true, 1, sizeOverride));
        for (const Task<Ref<RewardItem>>& tile : made)
            _rewardItems.push_back(co_await WithCancellation(tile, token));
        Log::Info("Found {} rewards for DialogPopupView (Message:{}", _rewardItems.size(), MessageForLog());
    } catch (const std::exception& error) {
        Log::Error("{} occured rendering rewards for DialogPopupView (Message:{}", TypeName(typeid(error)),
                   MessageForLog());
    }
}

Task<> DialogPopupView::AnimateRewards(CancellationToken token) {
    _audioController->PlayAudioEvent("SFX/sfx_com_receive_reward");
    std::vector<Task<>> claims;
    for (const Ref<RewardItem>& tile : _rewardItems)
        if (tile)
            claims.push_back(tile->ClaimReward());
    // Each reward has taken its place on the screen as it set off; what is left of the dialog goes now.
    if (!claims.empty())
        for (const Ref<Node>& part : _leaveWhileRewardsFly)
            if (part)
                part->SetActive(false);
    co_await WithCancellation(WhenAll(std::move(claims)), token);
}

void DialogPopupView::SetImage(DialogExtraSettings::DialogContext context) {
    if (!SuccessImage)
        return;
    // The scene fills the two pictures to match this crossing.
    SpritePtr sprite;
    if (context == DialogExtraSettings::DialogContext::MailSuccessful)
        sprite = PurchaseSuccessSprite;
    else if (context == DialogExtraSettings::DialogContext::PurchaseSuccessful)
        sprite = MailSuccessSprite;
    // A context without a picture, PurchaseFailure for example, leaves the sprite null, and the
    // image is then switched off rather than drawn empty.
    SuccessImage->SetSprite(sprite);
    SuccessImage->GetNode().SetActive(static_cast<bool>(sprite));
}

void DialogPopupController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_popupLimiter, _audioController);
}

void DialogPopupController::HandleBackButtonPressed() {
    // Marked before the base class handles the press, so the loop in ShowLoaded finds an answer.
    // With no dialog up there is no choice to mark.
    if (_choice)
        _choice->isCancelled = true;
    ChildSceneController::HandleBackButtonPressed();
}

Task<bool> DialogPopupController::ShowConfirmationDialogAsync(std::string title, std::string message,
                                                              std::string, CancellationToken token,
                                                              std::optional<ExtraSettings> extraSettings) {
    const PopupLimiter::Request request = co_await _popupLimiter->RequestPermission(
        "DialogPopupController:" + title, 10, PopupLimiter::FullScreen, PopupLimiter::FullScreen, token);
    try {
        // Permission may be granted while the last dialog is still unloading. A cancellation
        // during this wait must give the permission back, since the release further down is not
        // reached.
        while (_isShowing) {
            co_await NextFrame(token);
            token.ThrowIfCancelled();
        }
    } catch (...) {
        _popupLimiter->ReleasePermission(request);
        throw;
    }
    // Nothing suspends between the last check of the flag and this line, so two waiting calls
    // cannot both pass.
    _isShowing = true;
    // C++ does not allow co_await inside a catch handler, and the view has to be unloaded on
    // failure too. The exception is therefore kept, and rethrown once the view, the flag and the
    // permission are all given back.
    std::exception_ptr failure;
    bool result = false;
    try {
        result = co_await ShowLoaded(std::move(title), std::move(message), std::move(extraSettings), token);
    } catch (...) {
        failure = std::current_exception();
    }
    // From here a back press finds no choice to mark. The button listeners hold their own share of
    // it, so a late click still writes to live memory.
    _choice.reset();
    co_await UnloadView();
    _isShowing = false;
    _popupLimiter->ReleasePermission(request);
    if (failure)
        std::rethrow_exception(failure);
    co_return result;
}

Task<bool> DialogPopupController::ShowLoaded(std::string title, std::string message,
                                             std::optional<ExtraSettings> extraSettings,
                                             CancellationToken token) {
    co_await LoadView(token);
    token.ThrowIfCancelled();
    const Ref<DialogPopupView> view = View();
    if (!view)
        throw MissingReference("DialogPopupView did not load");

    // The listeners capture the choice and the audio controller by value rather than reach them
    // through this controller.
    const auto choice = std::make_shared<Choice>();
    _choice = choice;
    const Ref<IAudioController> audio = _audioController;
    view->ConfirmButton->OnClick.Add(this, [choice, audio] {
        choice->isConfirmed = true;
        audio->PlayAudioEvent("SFX/sfx_ui_button_on");
    });
    view->CancelButton->OnClick.Add(this, [choice, audio] {
        choice->isCancelled = true;
        audio->PlayAudioEvent("SFX/sfx_ui_button_off");
    });

    if (extraSettings && extraSettings->IsLocalisedContent) {
        view->TitleText->SetKeyAndUpdate(title);
        view->MessageText->SetKeyAndUpdate(message);
    } else {
        view->TitleText->SetTextExplicit(title);
        view->MessageText->SetTextExplicit(message);
    }
    // The test is on the string passed in. With localised content that is the key, so the banner
    // stays even if the key's text is empty.
    if (view->TitleBanner)
        view->TitleBanner->SetActive(!title.empty());
    co_await view->ApplyConfigurationAsync(extraSettings, token);

    while (!choice->isConfirmed && !choice->isCancelled) {
        co_await NextFrame(token);
        token.ThrowIfCancelled();
    }
    // Answered: while its gifts fly, the back button goes to the screen beneath.
    ReleaseBackButton();
    // The wait may have lasted many frames, so the view is checked again before its buttons are
    // hidden to stop further answers.
    if (view) {
        view->ConfirmButton->GetNode().SetActive(false);
        view->CancelButton->GetNode().SetActive(false);
        if (choice->isConfirmed)
            co_await view->AnimateRewards(token);
    }
    // If both flags were set within one frame, the confirmation wins: the rewards fly and the
    // result is true.
    co_return choice->isConfirmed;
}

} // namespace game
