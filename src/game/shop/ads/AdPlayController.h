#pragma once

#include "game/shop/ads/IAdService.h"

namespace foundation {
class FoundationCore;
class IAnalyticsService;
} // namespace foundation

namespace game {

/// What the video provider is started with. The key names the game to the provider, as every copy of the
/// game does alike, and so is no secret.
struct AdsSdkSettings {
    static void Describe(Fields<AdsSdkSettings>& fields);

    std::string androidAppKey;
};

/// The game's one rewarded-video service: starts the provider, passes focus changes to it, relays its
/// events and reports every impression.
class AdPlayController final : public Object, public IAdService {
public:
    void ManualStart();
    /// Every listener that the start added, so that a later start adds them only once.
    void Cleanup();

    bool IsRewardedVideoAvailable() const override;
    void ShowRewardedVideo(const std::string& placementID) override;

private:
    void Inject(Injector& inject) override;
    void HandleInitialised();
    void HandleImpression(const std::optional<AdImpressionData>& data);
    void HandleFocus(bool isFocused);

    Ref<FoundationCore> _foundationCore;
    Ref<IRewardedVideoSdk> _sdk;
    Ref<IAnalyticsService> _analytics;
    std::shared_ptr<AdsSdkSettings> _adsSdkSettings;
    /// Owns the focus handler and the relays.
    std::shared_ptr<Object> _relays;
};

} // namespace game
