/*
 * Shows shop packs in popups: a single offered pack, the timed starter offer with its HUD icon,
 * and the hired otter's screen. Each view has the factory make a card, listens to that card's
 * OnPurchaseRequested and then sets whether it can be bought. The starter and otter views buy
 * through PurchaseOnCard, which marks the pack itself while the purchase runs; the single-pack
 * popup hands the request to ShopPackManager and asks to close straight away. Views raise
 * OnCloseRequested rather than unloading themselves. The single-pack and starter controllers
 * obtain a PopupLimiter permission before loading their view and give it back around the unload.
 */
#include "game/shop/ShopPopups.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "extensions/text/TimeSpanExtension.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/progression/HCCharacterManager.h"
#include "game/shell/MasterCancellation.h"
#include "game/shop/ShopPurchaseHandler.h"

namespace game {
namespace {

const RegisterComponent<ShopPackPopupView, LTOView, LTOIconItem, HCCharacterView> REGISTERED;

/// The otter's stay, and the diamonds she brings each day, as her screen tells them.
constexpr int HIRE_DAYS = 30;
// Both numbers only fill placeholders in the otter's texts here; changing them alters the wording,
// not the length of her stay or what she gives.
constexpr int DAILY_DIAMONDS = 12;

} // namespace

// The content is taken by value, so the coroutine keeps it for as long as the purchase runs and
// the reference to the pack below stays good. PackDetail must not be null, as it is dereferenced
// before any check. The card may be null.
Task<bool> PurchaseOnCard(Ref<ShopPurchaseHandler> purchaseHandler, ShopPackManager::ShopPackContent content,
                          Ref<ShopPackView> card, CancellationToken masterToken) {
    ShopPackItem& pack = *content.PackDetail;
    Log::Info("Purchase Requested for {}", pack.id);
    // The mark sits on the pack, not on the card, so a request from another card that shares this
    // pack item is refused too. A refusal leaves the mark alone, because it belongs to the
    // purchase already running.
    if (pack.IsPurchasing)
        co_return false;
    pack.IsPurchasing = true;
    // This does not offer the pack again: with IsPurchasing already set, the call makes the card
    // hide its button. Setting the mark after this call would leave the button showing.
    if (card)
        card->SetAvailable(true);
    bool result = false;
    try {
        result = co_await purchaseHandler->TryPurchaseItemAsync(content.PackDetail, masterToken,
                                                                content.PlayerDetail);
    } catch (...) {
        // A failure or a cancellation that arrives as an exception must clear the mark as well, or
        // every later request for this pack would be refused.
        pack.IsPurchasing = false;
        throw;
    }
    // Cleared before returning, so that a caller's own SetAvailable sees a pack that is no longer
    // being bought.
    pack.IsPurchasing = false;
    co_return result;
}

// ---------------------------------------------------------------- the shop pack popup

void ShopPackPopupView::Describe(Fields<ShopPackPopupView>& fields) {
    fields.Add("cancelButton", &ShopPackPopupView::CancelButton);
    fields.Add("packParent", &ShopPackPopupView::_packParent);
}

void ShopPackPopupView::Inject(Injector& inject) {
    inject(_shopPrefabPackViewFactory, _shopPackPrefabs, _shopPackManager);
}

void ShopPackPopupView::OnCreated() {
    CancelButton->OnClick.Add(this, [this] { OnCloseRequested.Raise(); });
}

// Either part of the content may be missing here, so the ids are read with null checks before the
// template is looked up. The card is kept in _card, and its buy request gets two handlers: one
// starts the purchase, the other closes the popup.
void ShopPackPopupView::RenderShopPack(const ShopPackManager::ShopPackContent& content) {
    const std::string packID = content.PackDetail ? content.PackDetail->id : "";
    const std::string slotID = content.ListItem ? content.ListItem->id : "";
    const std::string packType = content.PackDetail ? content.PackDetail->type : "";
    _card = _shopPrefabPackViewFactory->Create(
        _shopPackPrefabs->GetCustomShopPackView(packID, slotID, packType), content, _packParent);
    const Ref<ShopPackManager> shop = _shopPackManager;
    // The handler captures the manager rather than the popup, since the popup asks to close on the
    // same request and does not wait for the purchase to end.
    _card->OnPurchaseRequested.Add(this,
                                   [shop](ShopPackManager::ShopPackContent bought, Ref<ShopPackView> card) {
                                       shop->HandleOnPurchaseRequested(std::move(bought), card);
                                   });
    _card->OnPurchaseRequested.Add(
        this, [this](ShopPackManager::ShopPackContent, Ref<ShopPackView>) { OnCloseRequested.Raise(); });
    const bool available = _shopPackManager->OfferHasPurchasesRemaining(content);
    Log::Warning("Purchasing allowed for {}? {}", packID, available);
    _card->SetAvailable(available);
}

void ShopPackPopupController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_popupLimiter, _audioController);
}

void ShopPackPopupController::OnUnloading() {
    ChildSceneController::OnUnloading();
    // The back button unloads the popup without its close request; the wait for it ends here too.
    if (_closed)
        *_closed = true;
}

// Permission comes first, then the wait for an earlier showing by this controller to finish, and
// only then is the view loaded. Whatever ends the showing, the steps after the catch block unload
// the view, clear _isShowing and release the permission, in that order, so the next popup is let
// in after this one has gone.
Task<> ShopPackPopupController::ShowShopPackPopupAsync(ShopPackManager::ShopPackContent packDetail,
                                                       CancellationToken token) {
    const PopupLimiter::Request request = co_await _popupLimiter->RequestPermission(
        "ShopPackPopupController", 100, PopupLimiter::FullScreen, PopupLimiter::FullScreen, token);
    std::exception_ptr failure;
    try {
        co_await WaitUntil([this] { return !_isShowing; }, token);
        _isShowing = true;
        co_await ShowWithPermission(std::move(packDetail), token);
    } catch (...) {
        // C++ does not allow co_await inside a catch block, so the exception is stored, the unload
        // is awaited outside, and the exception is thrown again at the end.
        failure = std::current_exception();
    }
    co_await UnloadView();
    _isShowing = false;
    _popupLimiter->ReleasePermission(request);
    if (failure)
        std::rethrow_exception(failure);
}

Task<> ShopPackPopupController::ShowWithPermission(ShopPackManager::ShopPackContent packDetail,
                                                   CancellationToken token) {
    // Each showing gets its own flag, shared by this coroutine, the close handler and OnUnloading.
    // It is made before the load, so an unload that happens during loading is also noticed. The
    // local copy keeps this showing tied to its flag even after _closed is replaced.
    const auto closed = _closed = std::make_shared<bool>(false);
    co_await LoadView(token);
    // Cancellation leaves by exception, which ShowShopPackPopupAsync catches in order to unload
    // and release the permission.
    token.ThrowIfCancelled();
    const Ref<ShopPackPopupView> view = View();
    if (!view)
        co_return;
    view->RenderShopPack(packDetail);
    const Ref<IAudioController> audio = _audioController;
    view->OnCloseRequested.Add(this, [closed, audio] {
        *closed = true;
        audio->PlayAudioEvent("SFX/sfx_ui_button_on");
    });
    co_await WaitUntil([closed] { return *closed; }, token);
}

// ---------------------------------------------------------------- the limited-time offer

void LTOView::Describe(Fields<LTOView>& fields) {
    fields.Add("contentPanel", &LTOView::ContentPanel);
    fields.Add("body", &LTOView::_body);
    fields.Add("blocker", &LTOView::_blocker);
    fields.Add("closeButton", &LTOView::_closeButton);
    fields.Optional("blockerFadeDuration", &LTOView::_blockerFadeDuration);
    fields.Optional("slideDistance", &LTOView::_slideDistance);
    fields.Optional("slideDuration", &LTOView::_slideDuration);
}

void LTOView::Inject(Injector& inject) {
    inject(_audioController, _shopPackManager, _shopPurchaseHandler, _shopPrefabPackViewFactory,
           _shopPackPrefabs, _localisationProvider, _analyticsManager, _masterCancellation);
}

void LTOView::OnCreated() {
    _closeButton->OnClick.Add(this, [this] { OnCloseButtonClick().Forget(); });
    // Clears whatever the scene holds under the panel, so that the card is its only content.
    // Without a starter pack the panel stays empty and no countdown starts.
    ContentPanel->DestroyChildren();
    const std::optional<ShopPackManager::ShopPackContent> content = _shopPackManager->GetStarterPack();
    if (!content || !content->PackDetail)
        return;
    RenderShopPack(*content);
    _analyticsManager->LogEvent("StarterPackViewed", {{"SKU", content->PackDetail->fullSKU}});
}

// Call this once per view: each call makes another card and starts another countdown loop, and
// nothing stops the earlier loop before the view is destroyed.
void LTOView::RenderShopPack(const ShopPackManager::ShopPackContent& content) {
    ShopPackViewLTO = _shopPrefabPackViewFactory->Create(
        _shopPackPrefabs->GetCustomShopPackViewBySku(content.PackDetail->id), content, ContentPanel);
    ShopPackViewLTO->OnPurchaseRequested.Add(this, &LTOView::HandleOnPurchaseRequested);
    ShopPackViewLTO->SetAvailable(_shopPackManager->HasPurchasesRemaining(*content.PackDetail));
    SetupTimeRemainingCountdown();
}

void LTOView::SetupTimeRemainingCountdown() {
    CountDown().Forget();
}

// Runs once a second with no exit of its own; the view's DestroyToken, passed to the delay, is
// what ends it. When the manager reports no time, the last text stays.
Task<> LTOView::CountDown() {
    while (true) {
        if (const std::optional<int64_t> left = _shopPackManager->GetStarterPackTimeRemaining())
            SetCountdownText(*left);
        co_await Delay(1, DestroyToken());
    }
}

void LTOView::SetCountdownText(int64_t timeRemaining) {
    if (!ShopPackViewLTO)
        return;
    // Zero is still shown as a time; only a negative value, such as -1, turns into the last-chance
    // text.
    ShopPackViewLTO->SetTimeRemainingText(timeRemaining < 0 ? _localisationProvider->GetString("LAST_CHANCE")
                                                            : extensions::ToShortString(TimeSpan::FromSeconds(
                                                                  static_cast<double>(timeRemaining))));
}

Task<bool> LTOView::Startup(CancellationToken token) {
    co_await ResetVisibilityAsync(token);
    co_return !token.IsCancelled();
}

// Hides the close button and the body and makes the blocker fully transparent. It never suspends
// and ignores its token, so the reset is always carried out whole.
Task<> LTOView::ResetVisibilityAsync(CancellationToken) {
    _closeButton->GetNode().SetActive(false);
    _body->SetActive(false);
    _blocker->SetColor(_blocker->GetColor().WithAlpha(0));
    co_return;
}

// ForcedPopup has to be set before this call, as it decides whether the card waits behind the
// dimmed background. The close button appears last, so the player cannot start the closing slide
// while the opening one is running.
Task<> LTOView::OpenLTO(CancellationToken token) {
    co_await ResetVisibilityAsync(token);
    // 166 / 255 gives an alpha of about 0.65.
    _blocker->SetColor(_blocker->GetColor().WithAlpha(166.0f / 255));
    if (ForcedPopup)
        co_await Delay(_blockerFadeDuration, token);
    _body->SetActive(true);
    // The resting place is read before the tween moves the body. With a rest y of 100 and the
    // default distance of 900, the body travels from -800 to 100.
    const Vec2 rest = _body->AnchoredPosition();
    co_await Tweens::AnchoredMove(_body, rest, _slideDuration)
        .From(rest - Vec2{0, _slideDistance})
        .With(Ease::OutBack)
        .Until(token)
        .AsTask();
    _shopPackManager->MarkStarterPackViewed();
    _closeButton->GetNode().SetActive(true);
}

Task<> LTOView::OnCloseButtonClick() {
    // The flag is set by the first click and never reset, so further clicks during the slide do
    // nothing and the close request is raised once per view.
    if (std::exchange(_isClosing, true))
        co_return;
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    const Vec2 rest = _body->AnchoredPosition();
    co_await Tweens::AnchoredMove(_body, rest - Vec2{0, _slideDistance}, _slideDuration)
        .With(Ease::InBack)
        .Until(DestroyToken())
        .AsTask();
    // A forced popup fades its blocker out over the same duration it waited on opening; otherwise
    // the blocker clears at once. The close request comes after either, so the animation is seen
    // before the view is unloaded.
    if (ForcedPopup)
        co_await Tweens::Fade(_blocker, 0, _blockerFadeDuration).Until(DestroyToken()).AsTask();
    else
        _blocker->SetColor(_blocker->GetColor().WithAlpha(0));
    OnCloseRequested.Raise();
}

void LTOView::HandleOnPurchaseRequested(ShopPackManager::ShopPackContent content, Ref<ShopPackView> card) {
    Purchase(std::move(content), std::move(card)).Forget();
}

// The purchase runs under the master token, so closing this popup does not cancel it.
Task<> LTOView::Purchase(ShopPackManager::ShopPackContent content, Ref<ShopPackView> card) {
    const CancellationToken master = _masterCancellation->Token();
    const bool result = co_await PurchaseOnCard(_shopPurchaseHandler, content, card, master);
    // The purchase ends once the pack is granted; the thanks wait until this popup has closed.
    if (result && !master.IsCancelled())
        _shopPackManager->StartSetStarterPackTimestamp(1);
    if (card)
        card->SetAvailable(!result);
}

void LTOController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_popupLimiter);
}

Task<> LTOController::OpenLTO(CancellationToken token, bool forcedPopup) {
    if (!IsLoaded())
        co_await LoadView(token);
    const Ref<LTOView> view = View();
    if (!view)
        co_return;
    // Set before opening, because the view reads it to choose its delay.
    view->ForcedPopup = forcedPopup;
    co_await view->OpenLTO(token);
}

// Permission is requested only when none is held, so loading again does not queue a second request
// that nobody would release.
Task<> LTOController::LoadView(CancellationToken token) {
    if (!_request)
        _request = co_await _popupLimiter->RequestPermission(
            "ShopPackPopupController", 100, PopupLimiter::FullScreen, PopupLimiter::FullScreen, token);
    co_await ChildSceneController::LoadView(token);
}

Task<> LTOController::UnloadView() {
    // The exchange empties _request as it is released, so a second unload releases nothing and the
    // next load asks afresh.
    if (_request)
        _popupLimiter->ReleasePermission(std::exchange(_request, {}));
    if (const Ref<LTOView> view = View())
        view->ForcedPopup = false;
    co_await ChildSceneController::UnloadView();
}

void LTOIconItem::Describe(Fields<LTOIconItem>& fields) {
    fields.Add("countdownText", &LTOIconItem::_countdownText);
    fields.Add("attentionBadge", &LTOIconItem::_attentionBadge);
}

void LTOIconItem::SetCountdownText(const std::string& newText) {
    _countdownText->SetText(newText);
}

void LTOIconItem::SetAttentionBadge(bool enable) {
    _attentionBadge->SetActive(enable);
}

void LTOIconItem::OnClick() {
    // The player asked for this popup, so it opens without the forced delay. The badge goes off at
    // once, without waiting for the popup to load.
    _childSceneController->OpenLTO(DestroyToken(), false).Forget();
    SetAttentionBadge(false);
}

// ---------------------------------------------------------------- the hired otter

void HCCharacterView::Describe(Fields<HCCharacterView>& fields) {
    fields.Add("titleText", &HCCharacterView::_titleText);
    fields.Add("descriptionText", &HCCharacterView::_descriptionText);
    fields.Add("descriptionBacking", &HCCharacterView::_descriptionBacking);
    fields.Add("infoContainer", &HCCharacterView::_infoContainer);
    fields.Optional("timeRemainingText", &HCCharacterView::_timeRemainingText);
    fields.Add("shopPackContainer", &HCCharacterView::_shopPackContainer);
    fields.Add("closeButton", &HCCharacterView::_closeButton);
}

void HCCharacterView::Inject(Injector& inject) {
    inject(_hcCharacterManager, _shopPackManager, _shopPurchaseHandler, _shopPrefabPackViewFactory,
           _shopPackPrefabs, _localisationProvider, _analyticsManager, _masterCancellation, _audioController);
}

void HCCharacterView::OnCreated() {
    _closeButton->OnClick.Add(this, &HCCharacterView::OnCloseButtonClick);
    _shopPackContainer->DestroyChildren();
    if (const auto content = _shopPackManager->GetHCCharacterDiscountPack(); content && content->PackDetail)
        RenderShopPack(*content);
    // Any of these three events closes the screen, since its text and layout are chosen once, when
    // the card is rendered, and are not switched while it is open.
    _hcCharacterManager->OnHCCharacterLastDay.Add(this, &HCCharacterView::CloseRequested);
    _hcCharacterManager->OnHCCharacterTimeOut.Add(this, &HCCharacterView::CloseRequested);
    _hcCharacterManager->OnHCCharacterLeave.Add(this, &HCCharacterView::CloseRequested);
}

// The card is made in both cases, but its container is shown only while the discount is available;
// otherwise the description and the remaining days take its place. Only the discount case is
// recorded as viewed and logged.
void HCCharacterView::RenderShopPack(const ShopPackManager::ShopPackContent& content) {
    ShopPackViewHCCharacter = _shopPrefabPackViewFactory->Create(
        _shopPackPrefabs->GetCustomShopPackViewBySku(content.PackDetail->id), content, _shopPackContainer);
    ShopPackViewHCCharacter->OnPurchaseRequested.Add(this, &HCCharacterView::HandleOnPurchaseRequested);
    ShopPackViewHCCharacter->SetAvailable(_shopPackManager->HasPurchasesRemaining(*content.PackDetail));
    if (_hcCharacterManager->DiscountShopPackAvailable()) {
        RenderDiscountShopPack();
        _hcCharacterManager->DiscountShopPackViewed();
        _analyticsManager->LogEvent("HCCharacterDiscountPackViewed");
    } else {
        RenderDescription();
    }
}

void HCCharacterView::RenderDescription() {
    _descriptionBacking->SetPivot({0.5f, 1});
    _titleText->SetKeyAndUpdate("HCCHAR_NAME_FULL");
    _descriptionText->SetKeyAndUpdate("HCCHAR_UI_DESCRIPTION", {HIRE_DAYS, DAILY_DIAMONDS});
    SetupTimeRemainingCountdown(false);
    _infoContainer->SetActive(true);
    _shopPackContainer->SetActive(false);
}

void HCCharacterView::RenderDiscountShopPack() {
    _descriptionBacking->SetPivot({0.5f, 0});
    _titleText->SetKeyAndUpdate("HCCHAR_NAME_FULL");
    _descriptionText->SetKeyAndUpdate("HCCHAR_UI_TRIAL_END_DESCRIPTION", {HIRE_DAYS});
    SetupTimeRemainingCountdown(true);
    _infoContainer->SetActive(false);
    _shopPackContainer->SetActive(true);
}

void HCCharacterView::SetupTimeRemainingCountdown(bool discountShopPack) {
    CountDown(discountShopPack).Forget();
}

// The mode is fixed when the loop starts and decides which label is written each second. The loop
// lasts until the view is destroyed.
Task<> HCCharacterView::CountDown(bool discountShopPack) {
    while (true) {
        SetCountdownText(_hcCharacterManager->GetTimeLeft(), discountShopPack);
        co_await Delay(1, DestroyToken());
    }
}

void HCCharacterView::SetCountdownText(int64_t timeRemaining, bool discountShopPack) {
    std::string text;
    // Below 1 she is leaving; from 1 up to and including DAY_SECONDS it is her last day; above
    // that, whole days are shown, rounded down. Two days and five seconds read as two days, and
    // one day plus one second as one.
    if (timeRemaining < 1)
        text = _localisationProvider->GetString("HCCHAR_LEAVING");
    else if (timeRemaining > HCCharacterManager::DAY_SECONDS) {
        const int64_t days = timeRemaining / HCCharacterManager::DAY_SECONDS;
        // In the player's language: "19 days" would stand in the middle of another language's sentence.
        const std::string daysText = _localisationProvider->TimeSpanToLocalisedLongString(
            TimeSpan::FromSeconds(static_cast<double>(days * HCCharacterManager::DAY_SECONDS)));
        text = _localisationProvider->GetString("HCCHAR_DAYS_LEFT", {daysText});
    } else
        text = _localisationProvider->GetString("HCCHAR_LAST_DAY");
    if (discountShopPack) {
        if (ShopPackViewHCCharacter)
            ShopPackViewHCCharacter->SetTimeRemainingText(text);
    } else if (_timeRemainingText)
        _timeRemainingText->SetText(text);
}

void HCCharacterView::OnCloseButtonClick() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_closed");
    CloseRequested();
}

// This can run twice for one view, from CloseRequested and again from CleanupSelf, so it must stay
// harmless to repeat.
void HCCharacterView::Unsubscribe() {
    _hcCharacterManager->OnHCCharacterLastDay.Remove(this, &HCCharacterView::CloseRequested);
    _hcCharacterManager->OnHCCharacterTimeOut.Remove(this, &HCCharacterView::CloseRequested);
    _hcCharacterManager->OnHCCharacterLeave.Remove(this, &HCCharacterView::CloseRequested);
}

void HCCharacterView::CloseRequested() {
    // Unsubscribing first keeps a later manager event from raising a second close request.
    Unsubscribe();
    OnCloseRequested.Raise();
}

Task<> HCCharacterView::CleanupSelf() {
    Unsubscribe();
    return {};
}

void HCCharacterView::HandleOnPurchaseRequested(ShopPackManager::ShopPackContent content,
                                                Ref<ShopPackView> card) {
    Purchase(std::move(content), std::move(card)).Forget();
}

Task<> HCCharacterView::Purchase(ShopPackManager::ShopPackContent content, Ref<ShopPackView> card) {
    const CancellationToken master = _masterCancellation->Token();
    // Both tokens are copied before the wait, so that afterwards the coroutine can tell whether
    // the view is gone before it touches a member.
    const CancellationToken own = DestroyToken();
    const bool result = co_await PurchaseOnCard(_shopPurchaseHandler, content, card, master);
    if (master.IsCancelled() || own.IsCancelled() || !card)
        co_return;
    if (result) {
        // The remaining purchases are asked for again, because the one just made may have been the
        // last.
        card->SetAvailable(_shopPackManager->HasPurchasesRemaining(*content.PackDetail));
        CloseRequested();
    } else {
        card->SetAvailable(true);
    }
}

} // namespace game
