/*
 * Connects the video provider to the game's ad events. A start subscribes to the provider, then
 * initialises it; from there its events pass through to the game's listeners, impressions go to
 * analytics, and focus changes travel the other way as pauses. Member handlers are registered
 * under the controller and lambdas under a separate owner object, and the cleanup removes both
 * kinds, which makes a restart possible.
 */
#include "game/shop/ads/AdPlayController.h"

#include "engine/data/Content.h"
#include "foundation/FoundationCore.h"
#include "foundation/analytics/IAnalyticsService.h"

namespace game {
namespace {

/// Raises the service's event only when someone listens to it.
template <class... Args>
auto Relay(Event<Args...>& target) {
    // Holds the target by reference, so the event must outlive the relay.
    return [&target](const Args&... arguments) {
        if (target.HasListeners())
            target.Raise(arguments...);
    };
}

} // namespace

void AdsSdkSettings::Describe(Fields<AdsSdkSettings>& fields) {
    fields.Add("AndroidAppKey", &AdsSdkSettings::androidAppKey);
}

void AdPlayController::Inject(Injector& inject) {
    inject(_foundationCore, _sdk, _analytics);
    // Loaded here because the start reads the key from it; injection must therefore come before
    // the start.
    _adsSdkSettings = Content::LoadConfig<AdsSdkSettings>();
}

void AdPlayController::ManualStart() {
    Cleanup();
    _sdk->OnInitialisationCompleted.Add(this, &AdPlayController::HandleInitialised);
    _sdk->OnImpressionData.Add(this, &AdPlayController::HandleImpression);
    // Lambdas cannot be named again for removal, so they share an owner through which they are all
    // removed.
    _relays = std::make_shared<Object>();
    Object* owner = _relays.get();
    _foundationCore->OnAppFocusChange.Add(owner, [this](bool isFocused) { HandleFocus(isFocused); });
    _sdk->OnOpened.Add(owner, Relay(OnAdOpenedEvent));
    _sdk->OnClosed.Add(owner, Relay(OnAdClosedEvent));
    _sdk->OnRewarded.Add(owner, Relay(OnAdRewardedEvent));
    _sdk->OnShowFailed.Add(owner, Relay(OnAdShowFailedEvent));
    _sdk->OnAvailable.Add(owner, Relay(OnAdAvailableEvent));
    _sdk->OnUnavailable.Add(owner, Relay(OnAdUnavailableEvent));
    _sdk->OnClicked.Add(owner, Relay(OnAdClickedEvent));
    // Comes last, so that whatever the provider raises while initialising finds its handlers in
    // place.
    _sdk->Init(_adsSdkSettings->androidAppKey);
}

void AdPlayController::Cleanup() {
    // Also the handlers of the start and of the impressions, or each restart would report an impression once
    // more.
    _sdk->OnInitialisationCompleted.Remove(this, &AdPlayController::HandleInitialised);
    _sdk->OnImpressionData.Remove(this, &AdPlayController::HandleImpression);
    // Empty before the first start and after a cleanup, when there are no relays to remove.
    if (!_relays)
        return;
    const Ref<Object> owner(_relays.get());
    _foundationCore->OnAppFocusChange.RemoveAll(owner);
    // The events differ in their argument types, so the loop reaches them through their common
    // base.
    for (detail::ListenerList* relayed : std::initializer_list<detail::ListenerList*>{
             &_sdk->OnOpened, &_sdk->OnClosed, &_sdk->OnRewarded, &_sdk->OnShowFailed, &_sdk->OnAvailable,
             &_sdk->OnUnavailable, &_sdk->OnClicked})
        relayed->RemoveAll(owner);
    // Released only now, since the removals above still use the owner.
    _relays.reset();
}

bool AdPlayController::IsRewardedVideoAvailable() const {
    return _sdk->IsRewardedVideoReady();
}

void AdPlayController::ShowRewardedVideo(const std::string& placementID) {
    _sdk->ShowRewardedVideo(placementID);
}

void AdPlayController::HandleInitialised() {
    _sdk->SetNetworkTracking(true);
    _sdk->ValidateIntegration();
}

void AdPlayController::HandleImpression(const std::optional<AdImpressionData>& data) {
    if (!data)
        return;
    // An impression without a revenue is still logged, with the value 0.
    _analytics->LogEvent("ad_impression", {
                                              {"ad_platform", _sdk->PlatformName()},
                                              {"ad_source", data->adNetwork},
                                              {"ad_unit_name", data->instanceName},
                                              {"ad_format", data->adFormat},
                                              {"currency", std::string("USD")},
                                              {"value", data->revenue.value_or(0.0)},
                                          });
}

void AdPlayController::HandleFocus(bool isFocused) {
    // Focus and pause are opposites: losing focus (false) reports a pause (true).
    _sdk->OnApplicationPause(!isFocused);
}

} // namespace game
