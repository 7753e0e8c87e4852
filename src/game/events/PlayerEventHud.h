#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/missions/XPLevelBar.h"
#include "game/shell/map/main/HudParts.h"
#include "game/shell/scenes/ChildSceneController.h"

namespace engine {
class Button;
class ClipPlayer;
class Label;
} // namespace engine

namespace foundation {
class ILocalisationProvider;
class TimeManager;
} // namespace foundation

namespace game {

class CameraInputHandler;
class CountdownWidget;
class ILevelProvider;
class ItemLocalizer;
class PlayerEventLoader;
class PlayerEventMilestoneViewController;
class PlayerEventStrategy;
struct PlayerEventProgress;

/// The festival's experience bar. Its levels are the milestones of the running event, and its star calls
/// for attention while a reached milestone waits to be claimed.
class XPEventBar final : public XPLevelBar {
public:
    static void Describe(Fields<XPEventBar>& fields);

    /// Reads the given track from now on, and starts listening for milestones reached and claimed.
    void ManualStart(std::shared_ptr<ILevelProvider> levelProvider);
    /// The badge shows while the player has begun the event and a milestone waits; the milestone's
    /// number does not matter.
    void CheckAttentionBadge(int milestoneID);
    bool IsAttentionBadgeShown() const;

private:
    void Inject(Injector& inject) override;
    void OnEnable() override;
    void OnDestroy() override;

    Ref<ClipPlayer> _levelStarAnimation;
    Ref<PlayerEventLoader> _playerEventLoader;
    /// Kept alive while the bar reads it.
    std::shared_ptr<ILevelProvider> _levelProvider;
    bool _isStarted = false;
};

/// The festival's strip on the HUD: its experience bar, the time left until it ends, and the way into its
/// track of rewards. It belongs to the event that was running when it was loaded.
class PlayerEventHudView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<PlayerEventHudView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override;
    void OnHideSelf() override {}

    void ManualStart(std::shared_ptr<ILevelProvider> levelProvider);
    void SetScore(int xpForLevel, int level);
    void AddXP(int xp);
    /// Only the bar follows the HUD; the countdown stays.
    void SetVisibility(const HudUIToggler::HudVisibility& visibility);
    void ShowMilestoneView();
    /// Empty while the bar is hidden or gone.
    Ref<Node> EventXpLevelBar() const;
    const Ref<XPEventBar>& Bar() const { return _xpBar; }

    /// The milestone screen has been opened from the strip.
    Event<> OnMilestoneViewed;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnPressAndHoldHandle(bool pressed);
    int GetCountdownTime() const;
    void OnTimeUpAction();
    Task<> OpenMilestoneView();

    Ref<XPEventBar> _xpBar;
    Ref<CountdownWidget> _countdownWidget;
    Ref<Node> _timeUpText;
    Ref<Button> _openButton;

    Ref<TimeManager> _timeManager;
    Ref<PlayerEventMilestoneViewController> _milestoneViewController;
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<CameraInputHandler> _cameraInputHandler;
    Ref<IAudioController> _audioController;
    std::shared_ptr<PlayerEventStrategy> _eventStrategy;
};

/// Loads and feeds the festival's strip on the HUD while a full event runs. Every call does nothing while
/// the strip is not loaded.
class PlayerEventHudController final : public ChildSceneControllerBase<PlayerEventHudView> {
public:
    std::string SceneName() const override { return "PlayerEventHudView"; }
    bool ShouldHideMenu() const override { return false; }

    /// Loads the strip and starts its bar on the given track.
    Task<> ShowUIForEvent(std::shared_ptr<ILevelProvider> levelProvider, CancellationToken token);
    /// Where event experience flies to; empty while the strip is not loaded.
    Ref<Node> EventXPBarTransform() const;
    void SetScore(int xpForLevel, int level);
    void SetScore(const PlayerEventProgress& progress);
    void AddXP(int xp);
    void SetVisibility(const HudUIToggler::HudVisibility& visibility);
    void ShowMilestoneView();
};

/// The festival's three rules, each naming its set of fish. A button in the scene shows and hides it.
class PlayerEventInfoView final : public Component {
public:
    static void Describe(Fields<PlayerEventInfoView>& fields);

    /// Hides the panel when it shows, and shows it otherwise.
    void ActivateView();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Start() override;

    Ref<Label> _infoText1;
    Ref<Label> _infoText2;
    Ref<Label> _infoText3;
    std::vector<Ref<Button>> _toggleButtons;
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<ItemLocalizer> _itemLocalizer;
    Ref<IAudioController> _audioController;
};

} // namespace game
