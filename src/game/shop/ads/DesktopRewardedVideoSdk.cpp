#include "game/shop/ads/DesktopRewardedVideoSdk.h"

#include "engine/task/Waits.h"

namespace game {

void DesktopRewardedVideoSdk::ShowRewardedVideo(const std::string& placementID) {
    if (_playing)
        return;
    _playing = true;
    _closedEarly = false;
    Play(placementID).Forget();
}

void DesktopRewardedVideoSdk::CloseEarly() {
    _closedEarly = true;
}

Task<> DesktopRewardedVideoSdk::Play(std::string placementID) {
    const AdInfo info{.adNetwork = "desktop", .revenue = 0.0};
    co_await NextFrame(DestroyToken());
    if (failNextShow) {
        failNextShow = false;
        _playing = false;
        OnShowFailed.Raise(AdError{.description = "the video could not be shown"}, info);
        co_return;
    }
    OnOpened.Raise(info);
    _secondsLeft = VIDEO_SECONDS;
    while (_secondsLeft > 0 && !_closedEarly) {
        co_await DelayUnscaled(TICK, DestroyToken());
        if (!_paused)
            _secondsLeft -= TICK;
    }
    _playing = false;
    if (!_closedEarly) {
        OnRewarded.Raise(AdPlacement{.name = placementID}, info);
        OnImpressionData.Raise(AdImpressionData{.adNetwork = "desktop",
                                                .instanceName = placementID,
                                                .adFormat = "rewarded_video",
                                                .revenue = 0.0});
    }
    OnClosed.Raise(info);
}

} // namespace game
