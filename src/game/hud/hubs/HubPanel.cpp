#include "game/hud/hubs/HubPanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/TimeManager.h"
#include "foundation/assets/AsyncImage.h"
#include "game/data/save/PeloraGameData.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/shop/ads/IAdService.h"
#include "game/world/decor/DecorDisplay.h"

namespace game {
namespace {

const RegisterComponent<HurryWithAdButton, AbilityButton, DepletableAsyncImage> REGISTERED;

} // namespace

void BackButtonPanel::Inject(Injector& inject) {
    EntityStatusPanel::Inject(inject);
    inject.Optional(_backButtonProvider);
    inject.Optional(_audioController);
}

void BackButtonPanel::OnEnable() {
    if (_backButtonProvider && !_registered) {
        _backButtonProvider->RegisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
        _registered = true;
    }
}

void BackButtonPanel::OnDisable() {
    if (_backButtonProvider && _registered) {
        _backButtonProvider->UnregisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
        _registered = false;
    }
}

void BackButtonPanel::HandleBackButtonPressed() {
    PlayBackSounds();
    // Through the hub, so that its blocker goes too and the entity hears that its panel has closed.
    if (const Ref<BaseHudView> hub = GetNode().GetInParents<BaseHudView>())
        hub->HideHUD();
    else
        GetNode().SetActive(false);
}

void BackButtonRegistration::Enable(const Ref<BackButtonProvider>& provider,
                                    const Ref<IBackButtonConsumer>& consumer) {
    if (provider && !_registered) {
        provider->RegisterForBackbuttonCalls(consumer);
        _registered = true;
    }
}

void BackButtonRegistration::Disable(const Ref<BackButtonProvider>& provider,
                                     const Ref<IBackButtonConsumer>& consumer) {
    if (provider && _registered) {
        provider->UnregisterForBackbuttonCalls(consumer);
        _registered = false;
    }
}

void HurryWithAdButton::Describe(Fields<HurryWithAdButton>& fields) {
    fields.Add("videoPlayButton", &HurryWithAdButton::_videoPlayButtonObject);
    fields.Optional("button", &HurryWithAdButton::_button);
    fields.Optional("placement", &HurryWithAdButton::_adPlacementID);
}

void HurryWithAdButton::Inject(Injector& inject) {
    inject.Optional(_adService);
    inject.Optional(_peloraGameData);
    inject.Optional(_timeManager);
    inject.Optional(_entityAdHurryManager);
}

void HurryWithAdButton::OnCreated() {
    if (!_button)
        _button = GetNode().Get<Button>();
    if (_button)
        _button->OnClick.Add(this, &HurryWithAdButton::OnHurryWithAdButtonClicked);
}

void HurryWithAdButton::OnDestroy() {
    UnsubscribeFromEvents();
}

void HurryWithAdButton::Init() {
    if (_subscribed || !_adService)
        return;
    _subscribed = true;
    _adService->OnAdOpenedEvent.Add(this, &HurryWithAdButton::OnAdOpened);
    _adService->OnAdRewardedEvent.Add(this, &HurryWithAdButton::OnAdRewarded);
    _adService->OnAdShowFailedEvent.Add(this, &HurryWithAdButton::OnAdShowFailed);
}

void HurryWithAdButton::UnsubscribeFromEvents() {
    if (!_subscribed || !_adService)
        return;
    _subscribed = false;
    _adService->OnAdOpenedEvent.Remove(this, &HurryWithAdButton::OnAdOpened);
    _adService->OnAdRewardedEvent.Remove(this, &HurryWithAdButton::OnAdRewarded);
    _adService->OnAdShowFailedEvent.Remove(this, &HurryWithAdButton::OnAdShowFailed);
}

void HurryWithAdButton::OnHurryWithAdButtonClicked() {
    if (IN_EDITOR) {
        PayOut();
        return;
    }
    if (_adService && _adService->IsRewardedVideoAvailable())
        _adService->ShowRewardedVideo(_adPlacementID);
}

void HurryWithAdButton::SetVisible(bool canVisible) {
    if (const Ref<Node> parent = GetNode().Parent())
        parent->SetActive(canVisible);
    _videoPlayButtonObject->SetActive(canVisible);
}

void HurryWithAdButton::OnAdOpened(const AdInfo&) {
    _isAdPlaying = true;
}

void HurryWithAdButton::OnAdRewarded(const AdPlacement&, const AdInfo&) {
    PayOut();
}

void HurryWithAdButton::OnAdShowFailed(const AdError& error, const AdInfo&) {
    _isAdPlaying = false;
    Log::Error("{}{}", error.description, error.ToString());
}

void HurryWithAdButton::PayOut() {
    _isAdPlaying = false;
    OnAdWatchSuccess.Raise();
    if (_peloraGameData && _timeManager)
        _peloraGameData->videoAdsDataBucket.lastEntityVideoWatchedTimestamp =
            _timeManager->GetCurrentTimestamp();
    if (_entityAdHurryManager)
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
    if (_decorDisplay)
        _decorDisplay->ActivateAbility();
    OnAbilityButtonClickedEvent.Raise();
}

void AbilityButton::DisplayAsInteractable(bool isActive) {
    if (_button)
        _button->SetInteractable(isActive);
}

void DepletableAsyncImage::Describe(Fields<DepletableAsyncImage>& fields) {
    fields.Include<DepletableElement>();
    fields.Add("image", &DepletableAsyncImage::_asyncImage);
}

void DepletableAsyncImage::UpdateAsyncImageTransparency(bool isValid) {
    if (_allowTransparencyChanges)
        _asyncImage->GetImage()->SetAlpha(Transparency(isValid));
}

} // namespace game
