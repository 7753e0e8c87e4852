#pragma once

#include "game/shell/scenes/ChildSceneController.h"
#include "game/shop/ads/IAdService.h"

namespace engine {
class Button;
class Label;
} // namespace engine

namespace game {

class DesktopRewardedVideoSdk;

/// What the desktop shows while its video plays: a short film of the pond, which its scene draws and its
/// clip plays, under the seconds left and a button that closes the video early.
class DesktopVideoView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<DesktopVideoView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}
    /// Stops the video before its end, which pays nothing.
    void CloseEarly();

private:
    void Inject(Injector& inject) override { inject(_sdk); }
    void OnCreated() override;
    void Update() override;

    Ref<Label> _countdown;
    Ref<Button> _closeButton;
    Ref<DesktopRewardedVideoSdk> _sdk;
    int _shown = -1;
};

class DesktopVideoController final : public ChildSceneControllerBase<DesktopVideoView> {
public:
    std::string SceneName() const override { return "DesktopVideoView"; }
    bool ShouldHideMenu() const override { return false; }
    /// The back button stops the video early, as its own button does, and does not reach the screen beneath,
    /// whose reward the video is for.
    bool SupportsBackButton() const override { return true; }
    void HandleBackButtonPressed() override {
        if (const Ref<DesktopVideoView> view = View())
            view->CloseEarly();
    }
};

/// The desktop's video provider: a video is ready whenever none plays, plays for as long as its film and
/// then pays, unless it is closed early, or fails because it was told to or because there is no network to
/// fetch it over.
class DesktopRewardedVideoSdk final : public Object, public IRewardedVideoSdk {
public:
    static constexpr float VIDEO_SECONDS = 20;
    static constexpr float TICK = 0.1f;

    /// The desktop's provider keeps the key that it is started with, and needs it for nothing.
    void Init(const std::string& appKey) override {
        _appKey = appKey;
        OnInitialisationCompleted.Raise();
    }
    const std::string& AppKey() const { return _appKey; }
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
    void Inject(Injector& inject) override { inject.Optional(_videoController); }
    Task<> Play(std::string placementID);
    /// Raises the unavailable event as a video begins and the available one as it ends.
    void SetPlaying(bool playing);

    /// Absent where the game runs without its screens.
    Ref<DesktopVideoController> _videoController;
    bool _playing = false;
    bool _closedEarly = false;
    bool _paused = false;
    float _secondsLeft = 0;
    std::string _appKey;
};

} // namespace game
