#pragma once

#include "game/shop/ads/IAdService.h"

namespace foundation {
class FoundationCore;
class IAnalyticsService;
} // namespace foundation

namespace game {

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
    void Inject(Injector& inject) override { inject(_foundationCore, _sdk, _analytics); }
    void HandleInitialised();
    void HandleImpression(const std::optional<AdImpressionData>& data);
    void HandleFocus(bool isFocused);

    Ref<FoundationCore> _foundationCore;
    Ref<IRewardedVideoSdk> _sdk;
    Ref<IAnalyticsService> _analytics;
    /// Owns the focus handler and the relays.
    std::shared_ptr<Object> _relays;
};

} // namespace game
