/*
 * Decides when the shop can be reached, draws the attention signs on its button, and runs the
 * visiting fish menu, which leads to the shop too. ShopAvailability follows the player's level and
 * announces the unlocking; the shop button listens to that and to pack refreshes, and works out
 * its visibility, badge and banner afresh each time. The state found by the last refresh is kept
 * for the analytics event of a tap. The fish menu's buy button opens a dialog, and a confirmed
 * dialog loads the shop.
 */
#include "game/shop/ShopButton.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/data/messages/MessagePost.h"
#include "game/hud/DialogPopup.h"
#include "game/progression/PlayerLevelManager.h"

namespace game {
namespace {

const RegisterComponent<ShopButton, HardCurrencyShopButton, VisitingFishMenuView, VisitingFishButton>
    REGISTERED;

// Indexed by the number of a ShopButtonState, so the order must match that enum, and a new state
// needs a name here.
constexpr const char* STATE_NAMES[] = {"None", "Free", "New"};

} // namespace

void ShopAvailability::OnCreated() {
    // Taken before listening, so a player who already has the level does not set off the unlock
    // event at the next level-up.
    _isUnlocked = IsShopUnlocked();
    MessagePost::Listen(MessageIDs::OnPlayerLevelUp, this, &ShopAvailability::HandleOnPlayerLevelUp);
}

bool ShopAvailability::IsShopUnlocked() const {
    // The unlock level itself counts: if it were 5, a player at level 5 passes, since 5 is greater
    // than 4.
    return _playerLevelManager->PlayerLevel() > PLAYER_LEVEL_SHOP_UNLOCK - 1;
}

void ShopAvailability::HandleOnPlayerLevelUp(int) {
    // The level is read live: the message's own number may be an old one.
    if (_isUnlocked || _playerLevelManager->PlayerLevel() < PLAYER_LEVEL_SHOP_UNLOCK)
        return;
    // Set before the event is raised, so that further level-ups return early and the unlocking is
    // announced once.
    _isUnlocked = true;
    OnShopUnlocked.Raise();
}

void ShopAvailability::Dispose() {
    MessagePost::Unlisten(MessageIDs::OnPlayerLevelUp, this, &ShopAvailability::HandleOnPlayerLevelUp);
}

void ShopButton::Describe(Fields<ShopButton>& fields) {
    fields.Add("attentionBadge", &ShopButton::_attentionBadge);
    fields.Add("attentionBadgeText", &ShopButton::_attentionBadgeText);
    fields.Optional("showAttentionBadgeForNewFreePacks", &ShopButton::_showAttentionBadgeForNewFreePacks);
    fields.Add("banner", &ShopButton::_banner);
    fields.Optional("bannerAnimator", &ShopButton::_bannerAnimator);
    fields.Optional("iconAnimator", &ShopButton::_iconAnimator);
    fields.Optional("bannerShowDuration", &ShopButton::_bannerShowDuration);
    fields.Optional("bannerMinimumTimeBetweenShows", &ShopButton::_bannerMinimumTimeBetweenShows);
}

void ShopButton::Inject(Injector& inject) {
    // Fills the screen, manager and audio fields that the base class's OnCreated and both OnClick
    // methods use.
    SimpleChildControllerButton::Inject(inject);
    inject(_shopPackManager, _shopAvailability, _localisationProvider, _analyticsManager, _timeManager);
}

void ShopButton::OnCreated() {
    SimpleChildControllerButton::OnCreated();
    _currentState = ShopButtonState::None;
    UpdateVisibility();
    // A locked button has switched its own node off, and this event is what makes it look again. A
    // shop that is already open has no unlocking to wait for.
    if (!_shopAvailability->IsShopUnlocked())
        _shopAvailability->OnShopUnlocked.Add(this, &ShopButton::UpdateVisibility);
    _shopPackManager->OnShopPacksRefreshed.Add(this, &ShopButton::UpdateVisibility);
}

void ShopButton::OnDestroy() {
    _shopAvailability->OnShopUnlocked.Remove(this, &ShopButton::UpdateVisibility);
    _shopPackManager->OnShopPacksRefreshed.Remove(this, &ShopButton::UpdateVisibility);
}

void ShopButton::UpdateVisibility() {
    UpdateVisibilityAsync(DestroyToken()).Forget();
}

void ShopButton::SetBanner(bool shown) {
    // With an animator the banner is shown and hidden by a flag, and its node is left alone;
    // without one the node itself is switched.
    if (_bannerAnimator)
        _bannerAnimator->SetBool("showBanner", shown);
    else
        _banner->SetActive(shown);
}

Task<> ShopButton::UpdateVisibilityAsync(CancellationToken token) {
    // The badge stays off while the pack list is being checked, so an outdated one is not seen in
    // the meantime.
    _attentionBadge->SetActive(false);
    const bool unlocked = _shopAvailability->IsShopUnlocked();
    GetNode().SetActive(unlocked);
    if (!unlocked)
        co_return;
    co_await _shopPackManager->CheckToResetShopListForToday(token, false, false);
    // The button may have been destroyed during the wait, and everything below touches its nodes.
    if (token.IsCancelled())
        co_return;
    // Changed packs stop counting as new once the shop's packs have been viewed in this session.
    const bool changed =
        !_shopPackManager->ShopPacksViewedThisSession() && _shopPackManager->HaveRegularShopPacksChanged();
    const bool free = _showAttentionBadgeForNewFreePacks && _shopPackManager->IsFreePackAvailable();
    bool banner = false;
    if (changed && _shopPackManager->HaveEventShopPacksChanged() && _shopPackManager->ShowEventPacks) {
        const int64_t now = _timeManager->GetCurrentTimestamp();
        const int64_t elapsed = now - _bannerShowTimestamp;
        // With a minimum of 100 seconds and a duration of 5, a banner shown at 1000 stays up for a
        // refresh at 1003 (3 is within 5), is off for one at 1050, and is shown again at 1101,
        // which becomes the new start.
        if (elapsed > _bannerMinimumTimeBetweenShows) {
            _bannerShowTimestamp = now;
            banner = true;
        } else if (elapsed == _bannerMinimumTimeBetweenShows) {
            banner = true;
        } else {
            // A refresh while the banner is still up keeps it up.
            banner = elapsed <= _bannerShowDuration;
        }
    }
    // The node must be on for the animator's flag to have a visible effect, so here it stays
    // active even when no banner is due.
    if (_bannerAnimator)
        _banner->SetActive(true);
    _attentionBadge->SetActive(changed || free);
    _attentionBadgeText->SetText(_localisationProvider->GetString("SHOP_BUTTON_NEW"));
    SetBanner(banner);
    // Each refresh that shows the banner starts its own timer, so several can run at once, and the
    // earliest to finish hides it.
    if (banner)
        AutoHideBannerAsync(DestroyToken()).Forget();
    if (_iconAnimator)
        _iconAnimator->SetBool("showAttentionBadge", changed || free);
    // New wins over free when both apply, so a tap is then logged as New although a free pack is
    // waiting as well.
    _currentState = changed ? ShopButtonState::New : free ? ShopButtonState::Free : ShopButtonState::None;
}

Task<> ShopButton::AutoHideBannerAsync(CancellationToken token) {
    co_await Delay(static_cast<float>(_bannerShowDuration), token);
    if (!token.IsCancelled())
        SetBanner(false);
}

void ShopButton::OnClick() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    // Starts opening the screen without waiting for it, so the second sound and the analytics
    // event do not depend on the screen having loaded.
    SimpleChildControllerButton::OnClick();
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
    _analyticsManager->LogEvent("ShopButtonTapped",
                                {{"Badge", std::string(STATE_NAMES[static_cast<int>(_currentState)])}});
}

void VisitingFishMenuView::Describe(Fields<VisitingFishMenuView>& fields) {
    fields.Add("closeButton", &VisitingFishMenuView::CloseButton);
    fields.Add("buyButton", &VisitingFishMenuView::BuyButton);
}

void VisitingFishMenuView::OnCreated() {
    CloseButton->OnClick.Add(this, [this] {
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
        // Only asks to be closed; taking the menu down is left to whoever listens.
        OnCloseRequested.Raise();
    });
}

void VisitingFishMenuController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_dialogController, _shopController, _localisationProvider);
}

Task<bool> VisitingFishMenuController::StartController(CancellationToken token) {
    if (!co_await ChildSceneController::StartController(token))
        co_return false;
    // Kept because the press comes long after this method has returned, and the dialog and the
    // shop both need a token then.
    _token = token;
    if (const Ref<VisitingFishMenuView> view = View())
        view->BuyButton->OnClick.Add(this, [this] { Buy().Forget(); });
    co_return true;
}

Task<> VisitingFishMenuController::Buy() {
    // The fish is not for sale: every press says so, and offers the shop. The texts name the currency as
    // the player reads it, not by its code.
    const std::string diamonds = _localisationProvider->GetString("HC_NAME_PLURAL");
    const std::string title = _localisationProvider->GetString("PELORACASH_NEED_MORE", {diamonds});
    const std::string message = _localisationProvider->GetString("PELORACASH_NOT_ENOUGH", {diamonds});
    const bool confirmed = co_await _dialogController->ShowConfirmationDialogAsync(
        title, message, "", _token,
        DialogExtraSettings{.HideCancelButton = false,
                            .IsLocalisedContent = false,
                            .Context = DialogExtraSettings::DialogContext::PurchaseFailure});
    // Declining the dialog leaves the fish menu as it was.
    if (confirmed)
        co_await _shopController->LoadView(_token);
}

} // namespace game
