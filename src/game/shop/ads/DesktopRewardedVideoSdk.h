#pragma once

#include "game/shop/ads/IAdService.h"

namespace game {

/// The desktop's video provider: a video is always ready, plays for a few seconds and then pays, unless it
/// is closed early or told to fail.
class DesktopRewardedVideoSdk final : public Object, public IRewardedVideoSdk {
public:
    static constexpr float VIDEO_SECONDS = 3;
    static constexpr float TICK = 0.1f;

    void Init(const std::string&) override { OnInitialisationCompleted.Raise(); }
    void SetNetworkTracking(bool) override {}
    void ValidateIntegration() override {}
    void OnApplicationPause(bool paused) override { _paused = paused; }
    bool IsRewardedVideoReady() const override { return !_playing; }
    void ShowRewardedVideo(const std::string& placementID) override;
    std::string PlatformName() const override { return "desktop"; }

    /// The video that plays now ends without its reward.
    void CloseEarly();
    /// The next video fails to show.
    bool failNextShow = false;
    bool IsPlaying() const { return _playing; }
    /// Seconds left of the video that plays.
    float SecondsLeft() const { return _secondsLeft; }

private:
    Task<> Play(std::string placementID);

    bool _playing = false;
    bool _closedEarly = false;
    bool _paused = false;
    float _secondsLeft = 0;
};

} // namespace game
