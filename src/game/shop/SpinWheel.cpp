/*
 * Runs a prize wheel whose spins are earned by watching rewarded videos. The controller owns the
 * rules and the saved pool, the screen holds the buttons and the lock, the wheel turns, and the
 * cards show the prizes. A claim travels down from screen to wheel, up by events to the
 * controller, which draws a slot, and down again to start the turn; the end of the turn comes back
 * up to unlock the screen. The spin count lives both in the screen and in the saved bucket, so
 * each change has to be made in both.
 */
#include "game/shop/SpinWheel.h"

#include "engine/animation/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/TimeManager.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/SpinWheelRewardItem.h"
#include "game/hud/RewardItem.h"
#include "game/hud/hubs/TimerView.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shop/ads/IAdService.h"
#include "platform/attribution/AttributionController.h"

namespace game {
namespace {

const RegisterComponent<SpinWheelRewardItemView, SpinWheelView, AdsVideoMenuView> REGISTERED;

} // namespace

// ---------------------------------------------------------------- a prize's card

void SpinWheelRewardItemView::Describe(Fields<SpinWheelRewardItemView>& fields) {
    fields.Add("rewardItem", &SpinWheelRewardItemView::_rewardItem);
    fields.Add("canvasGroup", &SpinWheelRewardItemView::_canvasGroup);
    fields.Add("itemImage", &SpinWheelRewardItemView::_itemImage);
    fields.Add("rewardInfoImage", &SpinWheelRewardItemView::_rewardInfoImage);
    fields.Optional("fillAmount", &SpinWheelRewardItemView::_fillAmount);
    fields.Optional("fillDuration", &SpinWheelRewardItemView::_fillDuration);
    fields.Optional("retiredAlpha", &SpinWheelRewardItemView::_retiredAlpha);
    // The mark may be missing from a card, which is why SetActive tests it before use.
    fields.Optional("wonMark", &SpinWheelRewardItemView::_wonMark);
}

Task<> SpinWheelRewardItemView::Init(std::shared_ptr<PlayerSpinWheelReward> reward, CancellationToken token) {
    _playerSpinWheelReward = std::move(reward);
    _itemInfo = ItemInfo(_playerSpinWheelReward->item, _playerSpinWheelReward->quantity);
    // Passing true leaves the saved flag as it is, so a card won before the screen was opened
    // still comes up retired.
    co_await UpdateRewardInfo(token, true);
}

// Redraws the card and plays its filling sweep. The `isActive` argument can only retire a prize:
// false clears the flag, while true does not bring a retired one back.
Task<> SpinWheelRewardItemView::UpdateRewardInfo(CancellationToken token, bool isActive) {
    token.ThrowIfCancelled();
    if (!isActive)
        _playerSpinWheelReward->isActive = false;
    Reset();
    SetActive(_playerSpinWheelReward->isActive);
    _rewardItem->ShowRewardWithNameAsync(*_itemInfo, false, token).Forget();
    token.ThrowIfCancelled();
    // The sweep starts from empty each time, and the info image and the amount are switched on
    // only after it has finished.
    _itemImage->SetFillAmount(0);
    co_await Tweens::Field(_itemImage, "fillAmount", _fillAmount, _fillDuration)
        .With(Ease::Linear)
        .Unscaled()
        .Until(token)
        .AsTask();
    // The wait may have ended through cancellation, and then the rest of the card must not be
    // touched.
    token.ThrowIfCancelled();
    _rewardInfoImage->SetActive(true);
    if (const Ref<Node> amount = _rewardItem->ItemAmountText())
        amount->SetActive(true);
}

Task<> SpinWheelRewardItemView::ClaimReward(CancellationToken token) {
    token.ThrowIfCancelled();
    // The claim is started and not waited for, so awaiting this method tells nothing about when
    // the reward has finished showing.
    _rewardItem->ClaimReward().Forget();
    co_return;
}

void SpinWheelRewardItemView::Reset() {
    _rewardItem->ResetVisibility();
}

void SpinWheelRewardItemView::SetActive(bool isActive) {
    // A retired card stays in its place, dimmed to `_retiredAlpha`, because the slots must keep
    // matching the pool's indices.
    _canvasGroup->SetAlpha(isActive ? 1 : _retiredAlpha);
    if (_wonMark)
        _wonMark->SetActive(!isActive);
}

// ---------------------------------------------------------------- the wheel

void SpinWheelView::Describe(Fields<SpinWheelView>& fields) {
    fields.Add("wheel", &SpinWheelView::_spinWheelTrans);
    fields.Add("cards", &SpinWheelView::_spinWheelRewardItemViews);
    fields.Add("rewardPopupPanel", &SpinWheelView::_rewardPopupPanel);
    fields.Add("rewardPopupBacking", &SpinWheelView::_rewardPopupBacking);
    fields.Optional("totalSpins", &SpinWheelView::_totalSpins);
    fields.Optional("duration", &SpinWheelView::_duration);
    fields.Optional("ease", &SpinWheelView::_easeType);
    fields.Optional("rewardScaleDuration", &SpinWheelView::_rewardScaleDuration);
    fields.Optional("rewardScale", &SpinWheelView::_rewardScale);
    fields.Optional("rewardBackingAlpha", &SpinWheelView::_rewardBackingAlpha);
}

// Gives the angle at which the wheel rests on an item, with `share` choosing the spot inside its
// sector and the whole turns taken off so that it spins downwards. With sectors of 60 degrees, a
// DEGREE of 360 and five spins, item 2 at share 0.5 gives 120 + 30 - 1800 = -1650, which looks the
// same as 150.
float SpinWheelView::TargetAngle(int itemNumber, float share) const {
    return ItemAngle() * static_cast<float>(itemNumber) + share * ItemAngle() -
           DEGREE * static_cast<float>(_totalSpins);
}

Task<> SpinWheelView::TurnTo(float angle, float seconds, Ease ease, CancellationToken token) {
    // The wheel looks the same a whole turn on, so the turn starts from where it stands within one.
    const float from = std::fmod(_spinWheelTrans->LocalRotation(), DEGREE);
    _spinWheelTrans->SetLocalRotation(from);
    // Shifts the goal by whole turns to suit the starting point without changing where the wheel
    // rests. From 30 to an angle of -340, floor(370 / 360) is 1, so the target is -340 - 360 =
    // -700, which looks the same as 20; from 0 the floor is 0 and the target stays -340.
    const float target = std::fmod(angle, DEGREE) - DEGREE * std::floor((from - angle) / DEGREE);
    co_await Tweens::Value(Ref<Object>(this), from, target, seconds,
                           [wheel = _spinWheelTrans](float value) { wheel->SetLocalRotation(value); })
        .With(ease)
        .Unscaled()
        .Until(token)
        .AsTask();
}

Task<> SpinWheelView::SpinOnStartup(CancellationToken token) {
    _audioController->PlayAudioEvent("SFX/sfx_rotate_gacha_wheel_start");
    // With six sectors of 60 degrees this is 360 plus up to 60, less 720: between -360 and -300.
    // The wheel therefore comes to rest somewhere in the sector of item 0, whatever was won
    // before.
    const float angle = ItemAngle() * static_cast<float>(_spinWheelRewardItemViews.size()) +
                        Random::Range(0.0f, ItemAngle()) - 2 * DEGREE;
    co_await TurnTo(angle, 3, Ease::Flash, token);
}

// Fills the cards one after another, each waiting for the sweep of the one before it. Rewards
// beyond the number of cards are dropped.
Task<> SpinWheelView::SetupRewardInfoAsync(RecordList<PlayerSpinWheelReward> rewards,
                                           CancellationToken token) {
    // Numbers this fill so that an overlapping one can be told apart. If fill 1 is still waiting
    // when a time reset starts fill 2, fill 1 finds 1 against 2 at its end and does not declare
    // the cards current.
    const int filling = ++_filling;
    // Cleared before the first wait, so that no claim is accepted while the cards are half old and
    // half new. A cancelled fill throws and leaves it false.
    _cardsShowCurrentPool = false;
    if (rewards.size() > _spinWheelRewardItemViews.size())
        rewards.resize(_spinWheelRewardItemViews.size());
    token.ThrowIfCancelled();
    const RecordList<PlayerSpinWheelReward> pool = rewards;
    for (size_t i = 0; i < pool.size(); ++i)
        co_await _spinWheelRewardItemViews[i]->Init(pool[i], token);
    // A pool shorter than the wheel, an empty one included, leaves the flag false, and the screen
    // then refuses to spin.
    if (filling == _filling)
        _cardsShowCurrentPool = pool.size() == _spinWheelRewardItemViews.size();
}

// Only asks for a prize number. The turn begins when the answer arrives through
// UpdateCurrentItemAndSpinWheel; when nothing can be drawn, the answer is the screen's ReturnSpin
// instead.
void SpinWheelView::SpinWheel() {
    ResetAllWheelItems();
    OnGetNewItemNumber.Raise();
}

void SpinWheelView::ResetAllWheelItems() {
    for (const Ref<SpinWheelRewardItemView>& card : _spinWheelRewardItemViews)
        card->Reset();
}

// Settles the prize first and animates it afterwards. By the time the wheel moves, the reward has
// been handed up and a limited prize retired, so neither depends on the animation reaching its
// end.
void SpinWheelView::UpdateCurrentItemAndSpinWheel(int itemNumber) {
    _currentItem = itemNumber;
    // `at` throws for a number with no card; a negative one turns into a huge index and throws as
    // well.
    const Ref<SpinWheelRewardItemView>& card = _spinWheelRewardItemViews.at(static_cast<size_t>(itemNumber));
    const float angle = TargetAngle(itemNumber, Random::Range(0.0f, 1.0f));
    OnAddRewardToPlayer.Raise(*card->CurrentItemInfo());
    // Retires the prize in the saved pool now; the card itself is dimmed only when ShowPrize puts
    // it back. An unlimited prize stays in the draw.
    if (!card->IsRewardUnlimited())
        OnSpinWheelItemStatusUpdated.Raise(itemNumber, false);
    // Runs on the wheel's own token, so the animation ends with the wheel and not with whoever
    // asked for the spin.
    SpinEffect(angle, DestroyToken()).Forget();
}

Task<> SpinWheelView::SpinEffect(float angle, CancellationToken token) {
    _audioController->PlayAudioEvent("SFX/sfx_rotate_gacha_wheel_full");
    // Drops whole turns left from earlier spins, so the distance stays about the same each time.
    // Starting at 20 and ending at -1650, the wheel travels 1670 degrees.
    _spinWheelTrans->SetLocalRotation(std::fmod(_spinWheelTrans->LocalRotation(), DEGREE));
    co_await Tweens::Value(Ref<Object>(this), _spinWheelTrans->LocalRotation(), angle, _duration,
                           [wheel = _spinWheelTrans](float value) { wheel->SetLocalRotation(value); })
        .With(_easeType)
        .Unscaled()
        .Until(token)
        .AsTask();
    co_await ShowPrize(token);
}

// Lifts the won card out of the wheel into the popup, enlarges it, claims it, and puts it back.
// The steps are timed by waits, and the last one unlocks the screen through OnResetSpinwheelUI.
Task<> SpinWheelView::ShowPrize(CancellationToken token) {
    const Ref<SpinWheelRewardItemView> card = _spinWheelRewardItemViews.at(static_cast<size_t>(_currentItem));
    Node& node = card->GetNode();
    // Parent and sibling index are noted before the card is moved, since afterwards they would
    // describe the popup panel.
    const Ref<Node> home = node.Parent();
    const int sibling = node.SiblingIndex();
    co_await DelayUnscaled(MILLISEC_500 / 1000.0f, token);
    node.SetParent(_rewardPopupPanel, Keep::World);
    _audioController->PlayAudioEvent("SFX/sfx_com_receive_reward");
    Node& backing = _rewardPopupBacking->GetNode();
    // The backing is hidden and made fully clear before its fade starts, so that it does not flash
    // up at an earlier alpha when it is switched on.
    backing.SetActive(false);
    _rewardPopupBacking->SetColor(_rewardPopupBacking->GetColor().WithAlpha(0));
    Tweens::Fade(_rewardPopupBacking, _rewardBackingAlpha, _rewardScaleDuration).Unscaled().Until(token);
    backing.SetActive(true);
    // Read after the move, because a local scale is relative to the parent, and the shrink below
    // also happens under the popup panel.
    const Vec2 restScale = node.LocalScale();
    co_await Tweens::Scale(Ref<Node>(&node), restScale * _rewardScale, _rewardScaleDuration)
        .With(Ease::OutBack)
        .Unscaled()
        .Until(token)
        .AsTask();
    co_await DelayUnscaled(MILLISEC_1000 / 1000.0f, token);
    OnSpinWheelRewardCollected.Raise();
    card->ClaimReward(token).Forget();
    co_await DelayUnscaled(MILLISEC_500 / 1000.0f, token);
    // Not awaited: the fade takes the same second as the shrinking of the card below.
    Tweens::Fade(_rewardPopupBacking, 0, 1).Unscaled().Until(token);
    co_await Tweens::Scale(Ref<Node>(&node), restScale, 1)
        .With(Ease::InBack)
        .Unscaled()
        .Until(token)
        .AsTask();
    node.SetParent(home, Keep::World);
    // The index counts among the children of `home`, so it can be set only once the card is back
    // there.
    node.SetSiblingIndex(sibling);
    // Passes false for a limited prize, which retires its card. The sweep is not waited for and
    // plays while the wheel turns back to its start.
    card->UpdateRewardInfo(token, card->IsRewardUnlimited()).Forget();
    backing.SetActive(false);
    co_await SpinOnStartup(token);
    OnResetSpinwheelUI.Raise();
}

// ---------------------------------------------------------------- the screen

void AdsVideoMenuView::Describe(Fields<AdsVideoMenuView>& fields) {
    fields.Add("closeButton", &AdsVideoMenuView::_closeButton);
    fields.Add("blocker", &AdsVideoMenuView::_blocker);
    fields.Add("spinWheelView", &AdsVideoMenuView::_spinWheelView);
    fields.Add("timerView", &AdsVideoMenuView::_timerView);
    fields.Add("videoButton", &AdsVideoMenuView::_videoButton);
    fields.Add("claimButton", &AdsVideoMenuView::_claimButton);
    fields.Add("spinner", &AdsVideoMenuView::_spinner);
    fields.Optional("spinsText", &AdsVideoMenuView::_spinsText);
}

// Joins the buttons and the wheel to this screen. Most of the wheel's events are passed straight
// on to the controller, so the wheel needs no knowledge of it.
Task<bool> AdsVideoMenuView::Startup(CancellationToken) {
    _closeButton->OnClick.Add(this, &AdsVideoMenuView::OnCloseHandler);
    _blocker->OnClick.Add(this, &AdsVideoMenuView::OnCloseHandler);
    _videoButton->OnClick.Add(this, &AdsVideoMenuView::OnVideoButtonClicked);
    _claimButton->OnClick.Add(this, &AdsVideoMenuView::OnClaimButtonClicked);
    _spinWheelView->OnAddRewardToPlayer.Add(
        this, [this](ItemInfo item) { OnAddRewardToPlayerInventory.Raise(item); });
    _spinWheelView->OnSpinWheelRewardCollected.Add(this, [this] { OnSpinWheelRewardCollected.Raise(); });
    // Unlike its neighbours this event is not merely forwarded: EndOfSpin raises the screen's own
    // reset event and then lifts the lock.
    _spinWheelView->OnResetSpinwheelUI.Add(this, &AdsVideoMenuView::EndOfSpin);
    _spinWheelView->OnGetNewItemNumber.Add(this, [this] { OnGetRewardItemNumber.Raise(); });
    _spinWheelView->OnSpinWheelItemStatusUpdated.Add(this, [this](int itemNumber, bool isActive) {
        OnSpinWheelItemStatusUpdate.Raise(itemNumber, isActive);
    });
    _timerView->OnTimeResetRequest.Add(this, [this] { OnTimeResetRequested.Raise(); });
    _spinner->SetActive(false);
    return Completed(true);
}

void AdsVideoMenuView::OnCloseHandler() {
    // Holds from an accepted claim until EndOfSpin, and covers both the close button and the
    // blocker.
    if (_blockViewClose)
        return;
    OnCloseRequested.Raise();
    _audioController->PlayAudioEvent("SFX/sfx_ui_context_closed");
}

void AdsVideoMenuView::OnVideoButtonClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    OnPlayVideoAdsAction.Raise();
}

void AdsVideoMenuView::OnClaimButtonClicked() {
    // The prize is read from a card: until the cards show the pool that is saved, a spin could pay the
    // wrong one, or none.
    if (_blockViewClose || _totalPlayerSpins < 1 || !_spinWheelView->CardsShowCurrentPool())
        return;
    // Locked before anything else happens, so a second click during the spin is turned away by the
    // test above.
    _blockViewClose = true;
    _closeButton->GetNode().SetActive(false);
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    // Lowers the screen's copy of the count; the event on the next line makes the controller lower
    // the saved one. The two must stay paired.
    --_totalPlayerSpins;
    OnSpinSpendAction.Raise();
    UpdateButtonVisiblity();
    DisplaySpinner(true);
    // Comes last because a failed draw answers with ReturnSpin, which clears the lock and the
    // spinner; setting them after this call would leave the screen stuck.
    _spinWheelView->SpinWheel();
}

// Gives back only the screen's copy of the spin, as the controller restores the saved one. With
// one spin left, a claim takes it to 0 and this brings it to 1, so the claim button returns.
void AdsVideoMenuView::ReturnSpin() {
    ++_totalPlayerSpins;
    EndOfSpin();
}

void AdsVideoMenuView::EndOfSpin() {
    DisplaySpinner(false);
    // Raised while the lock is still on: the controller answers by refreshing the ad availability,
    // and the last line here then shows the buttons from that fresh value.
    OnResetSpinwheelUI.Raise();
    _blockViewClose = false;
    _closeButton->GetNode().SetActive(true);
    UpdateButtonVisiblity();
}

// Takes the saved count as it stands rather than a change to it, and picks the animation: dancing
// with no spin left, anticipation with one or more.
void AdsVideoMenuView::UpdateTotalPlayerSpins(int totalSpins) {
    _totalPlayerSpins = totalSpins;
    UpdateButtonVisiblity();
    if (_totalPlayerSpins < 1)
        OnPlayDanceAntAnimation.Raise();
    else
        OnPlayAnticipationAnimation.Raise();
}

void AdsVideoMenuView::UpdateButtonVisiblity() {
    _isRewardClaimable = _totalPlayerSpins > 0;
    // While the wheel turns, neither button is there: the spinner shows instead.
    _claimButton->GetNode().SetActive(_isRewardClaimable && !_blockViewClose);
    // The two buttons exclude each other. With 2 spins only the claim button shows, even if a
    // video is ready; with 0 spins only the video button can show, and only if one is available.
    _videoButton->GetNode().SetActive(_totalPlayerSpins < 1 && isVideoAdAvailable && !_blockViewClose);
    if (_spinsText)
        _spinsText->SetText(std::to_string(_totalPlayerSpins));
}

Task<> AdsVideoMenuView::UpdateSpinWheelRewardsAsync(RecordList<PlayerSpinWheelReward> rewards,
                                                     CancellationToken token) {
    // Stops the work when either the caller's token or this screen's own is cancelled.
    CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    linked.Token().ThrowIfCancelled();
    // The opening turn is not waited for, so it plays while the cards are being filled.
    _spinWheelView->SpinOnStartup(linked.Token()).Forget();
    co_await _spinWheelView->SetupRewardInfoAsync(rewards, linked.Token());
}

// Refills the cards without the opening turn, for a screen that is already open.
Task<> AdsVideoMenuView::UpdateSpinWheelRewardsOnTimeReset(RecordList<PlayerSpinWheelReward> rewards) {
    co_await _spinWheelView->SetupRewardInfoAsync(rewards, DestroyToken());
}

void AdsVideoMenuView::DisplaySpinner(bool show) {
    _spinner->SetActive(show);
}

void AdsVideoMenuView::UpdateRewardItemNumber(int itemNumber) {
    _spinWheelView->UpdateCurrentItemAndSpinWheel(itemNumber);
}

void AdsVideoMenuView::OnAdsSuccess() {
    // Raises the screen's copy only; OnRewarded has already added the spin to the saved bucket.
    ++_totalPlayerSpins;
    UpdateButtonVisiblity();
}

void AdsVideoMenuView::DisplayVideoAdsButtonOnAvailable(bool isAvailable) {
    isVideoAdAvailable = isAvailable;
    UpdateButtonVisiblity();
}

void AdsVideoMenuView::UpdateVideoRefreshTime(int64_t refreshTime) {
    _timerView->StartTimer(refreshTime);
}

// ---------------------------------------------------------------- the rules

void AdsVideoMenuController::Inject(Injector& inject) {
    ChildSceneController::Inject(inject);
    inject(_spinWheelRewardItemDataBase, _inventoryManager, _adService, _peloraGameData, _timeManager,
           _itemManager, _playerLevelManager, _audioController);
    inject.Optional(_attributionController);
}

// Hands out the live bucket, even from a const method, so what callers write goes straight into
// the game data.
VideoAdsDataBucket& AdsVideoMenuController::Bucket() const {
    return _peloraGameData->videoAdsDataBucket;
}

int64_t AdsVideoMenuController::VideoAdsRefreshTime() const {
    return Bucket().lastPoolRefreshTimestamp;
}

const RecordList<PlayerSpinWheelReward>& AdsVideoMenuController::PlayerSpinWheelRewards() const {
    return Bucket().playerSpinWheelRewards;
}

Task<bool> AdsVideoMenuController::PreStartController(CancellationToken token) {
    // The time reset reads this table synchronously, so the rows have to be loaded before the
    // controller starts.
    co_await _spinWheelRewardItemDataBase->PreloadData(token);
    co_return !token.IsCancelled();
}

Task<> AdsVideoMenuController::ShowVideoAdsAsync() {
    const CancellationToken token = MasterCancellationToken();
    co_await LoadView(token);
    const Ref<AdsVideoMenuView> view = View();
    // Loading may end without a view, and then nothing has been subscribed that would need
    // undoing.
    if (!view)
        co_return;
    SubscribeToAds();
    view->OnAddRewardToPlayerInventory.Add(this, &AdsVideoMenuController::AddRewardToInventory);
    view->OnPlayVideoAdsAction.Add(this, &AdsVideoMenuController::PlayVideo);
    view->OnGetRewardItemNumber.Add(this, &AdsVideoMenuController::OnGetRewardItemNumber);
    view->OnTimeResetRequested.Add(this, &AdsVideoMenuController::UpdateSpinWheelRewardsOnTimeReset);
    view->OnSpinWheelItemStatusUpdate.Add(this, [this](int itemNumber, bool isActive) {
        auto& pool = Bucket().playerSpinWheelRewards;
        // The item number is the slot index, which is also the position in the pool; a number
        // outside the pool is ignored.
        if (itemNumber >= 0 && static_cast<size_t>(itemNumber) < pool.size())
            pool[static_cast<size_t>(itemNumber)]->isActive = isActive;
    });
    view->OnSpinWheelRewardCollected.Add(this, [this] { OnPlayExcitedAnimationRequested.Raise(); });
    view->OnSpinSpendAction.Add(this, [this] { Bucket().UpdatePlayerWheelSpins(-1); });
    view->OnPlayAnticipationAnimation.Add(this, [this] { OnPlayAnticipationAnimationRequested.Raise(); });
    view->OnPlayDanceAntAnimation.Add(this, [this] { OnPlayDanceAnimationRequested.Raise(); });
    view->OnResetSpinwheelUI.Add(this, &AdsVideoMenuController::RefreshAvailability);
    // From here the screen is given its state. The handlers above must be in place first, because
    // UpdateTotalPlayerSpins raises an animation event at once.
    RefreshAvailability();
    view->UpdateTotalPlayerSpins(Bucket().playerWheelSpins);
    view->UpdateVideoRefreshTime(VideoAdsRefreshTime());
    // The wheel has six cards; a longer saved pool is cut to them.
    auto& pool = Bucket().playerSpinWheelRewards;
    // The saved pool itself is shortened, not a copy, so that the draw cannot pick a slot that has
    // no card.
    if (pool.size() > static_cast<size_t>(TOTAL_NUMBER_OF_SPIN_REWARDS))
        pool.resize(TOTAL_NUMBER_OF_SPIN_REWARDS);
    co_await view->UpdateSpinWheelRewardsAsync(pool, token);
}

void AdsVideoMenuController::SubscribeToAds() {
    // A fresh owner replaces the last one, which drops any earlier listeners; showing the screen
    // again does not double the handlers. The member keeps the owner alive for as long as the
    // events are wanted.
    _adListeners = std::make_shared<Object>();
    Object* owner = _adListeners.get();
    _adService->OnAdClosedEvent.Add(owner, [this](AdInfo info) { OnClosed(info); });
    _adService->OnAdOpenedEvent.Add(owner, [](AdInfo) {});
    _adService->OnAdShowFailedEvent.Add(owner,
                                        [this](AdError error, AdInfo info) { OnShowFailed(error, info); });
    _adService->OnAdRewardedEvent.Add(
        owner, [this](AdPlacement placement, AdInfo info) { OnRewarded(placement, info); });
    _adService->OnAdAvailableEvent.Add(owner, [this](AdInfo) { RefreshAvailability(); });
    _adService->OnAdClickedEvent.Add(owner, [](AdPlacement, AdInfo) {});
}

void AdsVideoMenuController::UnsubscribeFromAds() {
    // The listeners are held weakly: letting their owner go removes all six.
    _adListeners.reset();
}

void AdsVideoMenuController::RefreshAvailability() {
    const bool available = _adService->IsRewardedVideoAvailable();
    if (const Ref<AdsVideoMenuView> view = View())
        view->DisplayVideoAdsButtonOnAvailable(available);
}

void AdsVideoMenuController::PlayVideo() {
    // Asked again at the click, since availability may have changed after the button was shown.
    if (!_adService->IsRewardedVideoAvailable()) {
        if (const Ref<AdsVideoMenuView> view = View())
            view->UpdateButtonVisiblity();
        return;
    }
    OnPlayAnticipationAnimationRequested.Raise();
    // Muted for the length of the video; the rewarded, failed and closed handlers each turn the
    // sound back on.
    _audioController->MuteAudio(true);
    _adService->ShowRewardedVideo(AD_PLACEMENT_ID);
}

void AdsVideoMenuController::OnRewarded(const AdPlacement&, const AdInfo& info) {
    VideoAdsDataBucket& bucket = Bucket();
    // The spin is saved before the screen hears of it, so the reward counts even when the view is
    // gone.
    bucket.UpdatePlayerWheelSpins(1);
    ++bucket.numberOfVideosWatchedToday;
    ++bucket.totalVideosWatched;
    const int64_t now = _timeManager->GetCurrentTimestamp();
    bucket.timeLastVideoWatched = now;
    // The day is taken in the player's local time, so it changes at their midnight. It is written
    // month first: 7 March 2025 becomes "03/07/25".
    const DateTime today = DateTime::FromUnixSeconds(now).ToLocalTime();
    bucket.dayLastVideoWatched =
        fmt::format("{:02}/{:02}/{:02}", today.Month(), today.Day(), today.Year() % 100);
    if (const Ref<AdsVideoMenuView> view = View())
        view->OnAdsSuccess();
    if (_attributionController)
        _attributionController->SendAdRevenueEvent(info.adNetwork, info.revenue.value_or(0));
    _audioController->UnmuteAudio(true);
}

void AdsVideoMenuController::OnShowFailed(const AdError& error, const AdInfo&) {
    Log::Error("{}{}", error.description, error.ToString());
    if (const Ref<AdsVideoMenuView> view = View())
        view->OnAdsFail();
    // Muted for the video that did not come: the game must not stay silent.
    _audioController->UnmuteAudio(true);
}

void AdsVideoMenuController::OnClosed(const AdInfo&) {
    // Also after a video closed before its reward; unmuting twice does no harm.
    _audioController->UnmuteAudio(true);
}

// Draws a slot by weight among the prizes still active. If slots 0, 2 and 3 remain with chances
// 50, 30 and 20, a draw of 60 passes the running sum 50 and falls below 80, so slot 2 wins. The
// chances need not add up to 100, because the total is taken from what is left.
std::optional<int> AdsVideoMenuController::DrawSlot() const {
    std::vector<std::shared_ptr<PlayerSpinWheelReward>> active;
    for (const auto& reward : Bucket().playerSpinWheelRewards)
        if (reward->isActive)
            active.push_back(reward);
    if (active.empty())
        return std::nullopt;
    int total = 0;
    for (const auto& reward : active)
        total += reward->chance;
    // With no weight at all the draw is 0, no running sum exceeds it, and the result is empty,
    // just as for a pool with nothing active.
    const int a = total > 0 ? Random::Range(0, total) : 0;
    int sum = 0;
    for (const auto& reward : active) {
        sum += reward->chance;
        if (a < sum)
            return reward->index;
    }
    return std::nullopt;
}

void AdsVideoMenuController::OnGetRewardItemNumber() {
    const Ref<AdsVideoMenuView> view = View();
    if (!view)
        return;
    const std::optional<int> slot = DrawSlot();
    // The cast turns a negative slot into a huge number, so the one comparison rejects both ends.
    if (!slot || static_cast<size_t>(*slot) >= view->Wheel()->Cards().size()) {
        // Nothing can be won: the spin is given back, and the screen can be closed again.
        Log::Warning("The spin wheel has no prize left to draw; the spin is given back.");
        // The claim took the spin from both counts, so both are restored: the saved one here, the
        // screen's in ReturnSpin.
        Bucket().UpdatePlayerWheelSpins(1);
        view->ReturnSpin();
        return;
    }
    view->UpdateRewardItemNumber(*slot);
}

void AdsVideoMenuController::AddRewardToInventory(const ItemInfo& item) {
    // The true is the `ignoreUpdate` that a shop gift passes as false: here the prize is booked
    // before the wheel turns, and its card is claimed later in ShowPrize.
    if (!_inventoryManager->TryModifyAmount(item, "Ads Video Spinwheel reward", true))
        Log::Error("Adding item ({}) to inventory failed.", item.ToString());
}

// Turns a table row into a concrete prize. Crafting items are picked at random, soft currency
// grows with the player's level, and any other type is paid as HC in the row's quantity.
ItemInfo AdsVideoMenuController::PrizeOf(const SpinRewardItem& entry) const {
    if (entry.ItemType() == ItemType::CraftingItem) {
        const OrderedMap<std::string, ItemInfo> items =
            _itemManager->GetCraftingItemsForUnlockedSpecies("", entry.Rarity(), true);
        // Guards the random pick below, which needs at least one item to choose from.
        if (items.empty())
            return ItemInfo(DEFAULT_ITEM, 1);
        return items.Values()[Random::Index(items.size())];
    }
    if (entry.ItemType() == ItemType::SoftCurrency) {
        const float r = Random::Range(0.9f, 1.1f);
        const float level = static_cast<float>(_playerLevelManager->PlayerLevel());
        const float scaled = r * (level * static_cast<float>(entry.scaleFactor)) / 10.0f;
        // Rounds down to a multiple of ten, and never below 10. At level 7 with a scale factor of
        // 25 and r of 1.0, 17.5 becomes 17 and pays 170; at level 1 with a factor of 5, 0.5
        // becomes 0 and pays 10.
        const int amount = std::max(10, static_cast<int>(std::floor(scaled)) * 10);
        return ItemInfo(fmt::format("SC_{}", amount));
    }
    return ItemInfo(fmt::format("HC_{}", entry.quantity));
}

// Builds a new pool for the next day and restarts the daily video count. Spins the player has not
// used are left alone.
void AdsVideoMenuController::UpdateSpinWheelRewardsOnTimeReset() {
    VideoAdsDataBucket& bucket = Bucket();
    // One day of 86400 seconds, counted from now and not from the previous refresh, so a long
    // absence does not lead to a run of resets.
    bucket.UpdateRefreshTime(_timeManager->GetCurrentTimestamp() + 86400);
    bucket.ClearPlayerSpinWheelRewards();
    bucket.numberOfVideosWatchedToday = 0;
    const auto& rows = _spinWheelRewardItemDataBase->GetAllItemsSynchronous();
    for (int i = 0; i < TOTAL_NUMBER_OF_SPIN_REWARDS; ++i) {
        // Slot i takes row i of the table: rows past the last slot are unused, and a table with
        // too few rows makes `at` throw.
        const SpinRewardItem& entry = rows.at(static_cast<size_t>(i))->GetSpinRewardItem();
        const ItemInfo prize = PrizeOf(entry);
        auto reward = std::make_shared<PlayerSpinWheelReward>();
        reward->item = prize.ID();
        reward->quantity = prize.Amount();
        reward->isActive = true;
        // DrawSlot returns this index and the wheel uses it to find the card, so it has to equal
        // the position in the pool.
        reward->index = i;
        reward->tier = fmt::format("tier{}", i);
        reward->chance = entry.chance;
        reward->unlimited = entry.unlimited;
        bucket.UpdatePlayerSpinWheelReward(std::move(reward));
    }
    // The saved pool is renewed whether or not the screen is open; only the timer and the cards
    // need a view.
    if (const Ref<AdsVideoMenuView> view = View()) {
        view->UpdateVideoRefreshTime(VideoAdsRefreshTime());
        view->UpdateSpinWheelRewardsOnTimeReset(bucket.playerSpinWheelRewards).Forget();
    }
}

void AdsVideoMenuController::HandleCloseButton() {
    // The ad listeners go first, so that no late ad event reaches the screen while it is being
    // unloaded. The unloading is not waited for before the closing event is raised.
    UnsubscribeFromAds();
    UnloadView().Forget();
    UpdateSnailEntityOnClose.Raise();
}

} // namespace game
