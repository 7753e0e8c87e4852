#pragma once

#include "game/shell/map/main/HudParts.h"
#include "game/shell/scenes/SceneController.h"

namespace game {

class CameraInputHandler;
class HudFlyingWidgetViewController;
class LevelUpViewController;
class MilestoneController;
class PlayerEventHudController;
class PlayerLevelManager;
class XPLevelBar;

/// The HUD's layer with the experience bar, which shows the level while the player presses on the pond.
class XPView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<XPView>& fields);
    using HudVisibility = HudUIToggler::HudVisibility;

    const Ref<XPLevelBar>& LevelBar() const { return _xpLevelBar; }
    void OnPressAndHoldHandle(bool pressed);
    void SetVisibility(const HudVisibility& visibility);
    bool GetVisibility() const;

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override;
    void OnHideSelf() override {}

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<XPLevelBar> _xpLevelBar;
    Ref<CameraInputHandler> _cameraInputHandler;
};

/// Where experience earned in play is shown: it gives the points to the level manager and fills the bar by
/// as much, after the points have flown to the bar when they come from the pond. It also turns levels,
/// discoveries and milestones into the popups that celebrate them.
class XPController final : public ControllerOf<XPView, SceneController> {
public:
    using HudVisibility = HudUIToggler::HudVisibility;

    std::string SceneName() const override { return "XPView"; }
    bool ShouldHideMenu() const override { return false; }
    Task<bool> StartController(CancellationToken token) override;
    Task<> StopController() override;

    /// Empty while the view is not loaded.
    Ref<Node> XPBarTransform() const;
    void AddXP(int xpReward);
    /// The points count at once; the bar fills when they have flown there from the screen position.
    Task<> AddXPFromPositionAsync(int xpReward, Vec2 screenPosition);
    /// Nothing before the start or after the stop.
    void SetVisibility(const HudVisibility& visibility);
    bool GetVisibility() const;
    bool IsStarted() const { return _started; }

private:
    void Inject(Injector& inject) override;
    void HandleOnXpBarLevelReached(int level);
    void HandleSpeciesDiscovered(const std::string& id);
    void HandleSpeciesMilestone(const std::string& id);
    void HandleSetMilestoneReached(const std::string& id);
    void HandleDecorDiscovered(const std::string& id);
    void HandleItemDiscovered(const std::string& id);
    void HandleEventMilestoneReached(int level);
    void AddToBar(int xpReward);

    Ref<LevelUpViewController> _levelUpViewController;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<HudFlyingWidgetViewController> _hudFlyingWidgetViewController;
    Ref<MilestoneController> _milestoneController;
    /// Its event bar follows the HUD as this one does.
    Ref<PlayerEventHudController> _playerEventHudController;
    bool _started = false;
};

} // namespace game
