/*
 * Plays a countdown in place of a rewarded video and raises the provider events that go with it.
 * Showing one marks videos unavailable and starts a coroutine, which opens the view, counts down
 * and then reports the outcome. The view polls the seconds left each update and hands its close
 * button back as a flag that the coroutine checks.
 */
#include "game/shop/ads/DesktopRewardedVideoSdk.h"

#include "engine/io/Http.h"
#include "engine/task/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace game {
namespace {

const RegisterComponent<DesktopVideoView> REGISTERED;

} // namespace

void DesktopVideoView::Describe(Fields<DesktopVideoView>& fields) {
    fields.Add("countdown", &DesktopVideoView::_countdown);
    fields.Add("closeButton", &DesktopVideoView::_closeButton);
}

void DesktopVideoView::OnCreated() {
    _closeButton->OnClick.Add(this, &DesktopVideoView::CloseEarly);
}

void DesktopVideoView::CloseEarly() {
    _sdk->CloseEarly();
}

void DesktopVideoView::Update() {
    // Rounded up, so 0.2 s left still reads 1 and 0 appears only when the time is over.
    const int left = static_cast<int>(std::ceil(_sdk->SecondsLeft()));
    if (left != _shown)
        _countdown->SetText(std::to_string(_shown = left));
}

void DesktopRewardedVideoSdk::ShowRewardedVideo(const std::string& placementID) {
    if (_playing)
        return;
    // A flag left from the last video would end the countdown at once.
    _closedEarly = false;
    SetPlaying(true);
    Play(placementID).Forget();
}

void DesktopRewardedVideoSdk::SetPlaying(bool playing) {
    // Raises an availability event only on a real change.
    if (_playing == playing)
        return;
    _playing = playing;
    // One video at a time: while it plays, no other can be shown.
    if (playing)
        OnUnavailable.Raise();
    else
        OnAvailable.Raise(AdInfo{.adNetwork = "desktop", .revenue = 0.0});
}

void DesktopRewardedVideoSdk::CloseEarly() {
    _closedEarly = true;
}

Task<> DesktopRewardedVideoSdk::Play(std::string placementID) {
    const AdInfo info{.adNetwork = "desktop", .revenue = 0.0};
    // Lets the caller return before the opened or failed event is raised.
    co_await NextFrame(DestroyToken());
    if (failNextShow || !Http::IsNetworkAvailable()) {
        // The forced failure counts for one show. A failed show ends without a closed event.
        failNextShow = false;
        SetPlaying(false);
        OnShowFailed.Raise(AdError{.description = "the video could not be shown"}, info);
        co_return;
    }
    OnOpened.Raise(info);
    _secondsLeft = VIDEO_SECONDS;
    if (_videoController)
        _videoController->LoadView(DestroyToken()).Forget();
    // Ticks pass during a pause without being counted, and an early close takes effect after the
    // current tick.
    while (_secondsLeft > 0 && !_closedEarly) {
        co_await DelayUnscaled(TICK, DestroyToken());
        if (!_paused)
            _secondsLeft -= TICK;
    }
    SetPlaying(false);
    if (_videoController)
        _videoController->UnloadView().Forget();
    // Closing early forfeits the reward and the impression, even if the countdown reaches 0 in the
    // same tick; the closed event follows either way.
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
