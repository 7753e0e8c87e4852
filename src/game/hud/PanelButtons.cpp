/*
 * Runs two panel buttons, one that shows a rewarded video and pays out for it, and one that sets a
 * decoration's ability going. The video button hears the ad service only between Init and
 * UnsubscribeFromEvents, so Init has to come before the click for a reward to arrive. The click
 * merely asks for the video; the payout follows from the service's reward event. Both buttons
 * report to their panel through an event of their own.
 */
#include "game/hud/PanelButtons.h"

#include "engine/ui/Button.h"
#include "foundation/TimeManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/shop/ads/IAdService.h"
#include "game/world/decor/DecorDisplay.h"

namespace game {
namespace {

const RegisterComponent<HurryWithAdButton, AbilityButton> REGISTERED;

} // namespace

void HurryWithAdButton::Describe(Fields<HurryWithAdButton>& fields) {
    fields.Add("playButton", &HurryWithAdButton::_videoPlayButtonObject);
    fields.Optional("button", &HurryWithAdButton::_button);
    fields.Add("placement", &HurryWithAdButton::_adPlacementID);
}

void HurryWithAdButton::Inject(Injector& inject) {
    inject(_adService, _peloraGameData, _timeManager, _entityAdHurryManager);
}

void HurryWithAdButton::OnCreated() {
    // Without a configured button, the one on this component's own node is used; if there is none
    // either, no click is heard.
    if (!_button)
        _button = GetNode().Get<Button>();
    if (_button)
        _button->OnClick.Add(this, &HurryWithAdButton::OnHurryWithAdButtonClicked);
}

void HurryWithAdButton::OnDestroy() {
    UnsubscribeFromEvents();
}

void HurryWithAdButton::Init() {
    // exchange sets the flag and returns its old value: the first call sees false and subscribes,
    // a second sees true and leaves. A double subscription would pay twice for one video.
    if (std::exchange(_subscribed, true))
        return;
    _adService->OnAdClosedEvent.Add(this, &HurryWithAdButton::OnAdClosed);
    _adService->OnAdOpenedEvent.Add(this, &HurryWithAdButton::OnAdOpened);
    _adService->OnAdRewardedEvent.Add(this, &HurryWithAdButton::OnAdRewarded);
    _adService->OnAdAvailableEvent.Add(this, &HurryWithAdButton::OnAdAvailable);
    _adService->OnAdUnavailableEvent.Add(this, &HurryWithAdButton::OnAdUnavailable);
    _adService->OnAdShowFailedEvent.Add(this, &HurryWithAdButton::OnAdShowFailed);
    _adService->OnAdClickedEvent.Add(this, &HurryWithAdButton::OnAdClicked);
}

void HurryWithAdButton::UnsubscribeFromEvents() {
    // The same flag makes this call harmless before Init or when repeated, as when the panel has
    // unsubscribed and OnDestroy follows.
    if (!std::exchange(_subscribed, false) || !_adService)
        return;
    _adService->OnAdClosedEvent.RemoveAll(this);
    _adService->OnAdOpenedEvent.RemoveAll(this);
    _adService->OnAdRewardedEvent.RemoveAll(this);
    _adService->OnAdAvailableEvent.RemoveAll(this);
    _adService->OnAdUnavailableEvent.RemoveAll(this);
    _adService->OnAdShowFailedEvent.RemoveAll(this);
    _adService->OnAdClickedEvent.RemoveAll(this);
}

void HurryWithAdButton::OnHurryWithAdButtonClicked() {
    if (IN_EDITOR) {
        Payout();
        return;
    }
    // Availability is asked at the moment of the click; with no video ready the click does
    // nothing.
    if (_adService->IsRewardedVideoAvailable())
        _adService->ShowRewardedVideo(_adPlacementID);
}

void HurryWithAdButton::SetVisible(bool canVisible) {
    // The parent node is the row around the button. A button without a parent still switches its
    // play button.
    if (const Ref<Node> parent = GetNode().Parent())
        parent->SetActive(canVisible);
    _videoPlayButtonObject->SetActive(canVisible);
}

void HurryWithAdButton::OnAdOpened(const AdInfo&) {
    _isAdPlaying = true;
}

void HurryWithAdButton::OnAdShowFailed(const AdError& error, const AdInfo&) {
    _isAdPlaying = false;
    Log::Error("{}{}", error.description, error.ToString());
}

void HurryWithAdButton::OnAdRewarded(const AdPlacement& placement, const AdInfo&) {
    // The service reports rewards to each subscribed button, so the placement decides whose it is:
    // a reward for "a" pays the button set to "a" and passes by one set to "b".
    if (placement.name == _adPlacementID)
        Payout();
}

void HurryWithAdButton::Payout() {
    _isAdPlaying = false;
    // The panel's handlers run before the new time is stored, so during this event the save still
    // holds the previous video's time.
    OnAdWatchSuccess.Raise();
    _peloraGameData->videoAdsDataBucket.UpdateEntityVideoWatchedTimestamp(
        _timeManager->GetCurrentTimestamp());
    // Told only after the timestamp is in the save, so that the manager can find the new time
    // there.
    _entityAdHurryManager->EntityVideoWatchedTimeUpdated();
}

void AbilityButton::Describe(Fields<AbilityButton>& fields) {
    fields.Optional("button", &AbilityButton::_button);
}

void AbilityButton::OnCreated() {
    if (!_button)
        _button = GetNode().Get<Button>();
    if (_button)
        _button->OnClick.Add(this, &AbilityButton::OnAbilityButtonClicked);
}

void AbilityButton::OnAbilityButtonClicked() {
    // The ability starts before the event is raised, so a panel that refreshes on it sees the new
    // state. Before Init there is no decoration to start, yet the event is still raised.
    if (_decorDisplay)
        _decorDisplay->ActivateAbility();
    OnAbilityButtonClickedEvent.Raise();
}

void AbilityButton::DisplayAsInteractable(bool isActive) {
    if (_button)
        _button->SetInteractable(isActive);
}

} // namespace game
