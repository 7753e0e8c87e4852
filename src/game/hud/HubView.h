#pragma once

#include "engine/scene/Factory.h"
#include "engine/ui/DisplayList.h"
#include "foundation/audio/IAudioController.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/pools/EntityPoolBase.h"

#include <span>

namespace engine {
class Button;
class Collider;
class Renderer;
class Camera;
class KeepClear;
} // namespace engine

namespace guidance {
class GuidanceTargetController;
} // namespace guidance

namespace game {

class CameraController;
class CameraInputHandler;
class NeedMoreCashController;
class PeloraGameData;
class TapAnywhereBehaviour;
class TutorialViewController;

/// A panel of the HUD that is bound to one thing in the pond and follows it across the screen: status
/// panels, quick tips, bubble tips and flying rewards.
class EntityStatusPanel : public Component, public IDisplayModifier {
public:
    using Pool = engine::Pool<EntityStatusPanel>;
    /// As the thought bubbles have it: full size over the room in view, and small enough that a tip's words
    /// are still read.
    static constexpr float TIP_FULL_SIZE_VIEW = 8;
    static constexpr float TIP_SMALLEST_SCALE = 0.7f;

    EntityStatusPanel() { PlacesOnlyWhatIsDrawn(); }

    /// A panel accepts only its own kind of entity, then follows it and fills itself.
    virtual bool TryBindEntity(const Ref<IHudTarget>&) { return false; }
    virtual void OnCameraZoomedHandle(float) {}
    virtual void ShowCountdownWidget() {}

    void FollowEntity(const Ref<IHudTarget>& target);
    /// The node of the thing that it follows, if any.
    const Ref<Node>& FollowedNode() const { return _followingTransform; }
    /// Hurrying with hard currency is open once the tutorial of the first hurry has been done, or while it
    /// runs.
    bool HurryUnlocked() const;
    bool HurryTutorialIsActive() const;
    bool CanDisplayHurry() const { return HurryUnlocked() || HurryTutorialIsActive(); }
    /// Unseen while it stands aside, having found no place clear of the others.
    void Modify(DisplayState& state) const override;
    const IDisplayModifier* AsDisplayModifier() const final { return this; }

    /// The world outline of the thing that it tells of: where the thing is pressed, which holds still, or
    /// else what it draws. The node that it follows may be only a point above the thing, as an egg's panel
    /// anchor.
    std::optional<Rect> ThingOutline() const;

    /// What of the HUD stands along the edges of `screen`, as `KeepClear::EdgeAreas` has it, less what lies
    /// within a panel that follows a thing of the pond. Many ask it in a frame, and it is kept while neither
    /// the areas shown, the tree nor the screen have changed. `lasting`, less what only passes too, as a
    /// toast or an arrow at the edge: what stays there while the view moves, which the view's framing keeps
    /// clear of.
    static const std::vector<Rect>& InterfaceAlongEdges(const Rect& screen, bool lasting = false);
    /// Where in the world the things of the pond that take a press are pressed, as a pot, a chest, an egg or
    /// a decoration, but not the fish, which swim under what floats over them and out again. Looked for once
    /// a frame, as every tip and hint asks.
    static const std::vector<Rect>& PressableThings();

    /// The panel's action has completed; its hub closes.
    Event<> OnWorkFinishedAction;
    /// Its hub has hidden it.
    Event<> OnHudHidden;
    /// Its quick-tip hub has taken it away.
    Event<> OnStatusPanelHidden;

protected:
    void Inject(Injector& inject) override;
    void LateUpdate() override;
    /// Stands over the entity that it follows. One that floats over the pond, a tip or a bubble, also goes
    /// with the camera's zoom, as its entity does: smaller once the camera is farther out than
    /// `FullSizeView`, though never below `SmallestScale`, and nearer its entity by as much as the entity
    /// has shrunk, so that it does not float far above it.
    void FollowOnScreen();
    /// Half the height of the pond in view, in world units, up to which a floating panel shows at full size.
    virtual float FullSizeView() const { return TIP_FULL_SIZE_VIEW; }
    virtual float SmallestScale() const { return TIP_SMALLEST_SCALE; }
    /// A panel that floats over the pond, such as a tip or a thought bubble, makes way for the HUD's buttons,
    /// open panels and the floating things that were there before it, within `bounds` where they are given
    /// (in screen pixels), else within the screen and as far again beyond it.
    void KeepClearOfOthers(std::optional<Rect> bounds = std::nullopt);

    Ref<PeloraGameData> _peloraGameData;
    Ref<TutorialViewController> _tutorialViewController;
    Ref<guidance::GuidanceTargetController> _guidanceTargetController;
    Ref<Camera> _camera;
    Ref<Node> _followingTransform;
    Ref<IHudTarget> _followedTarget;
    /// The same, as the component that it is, if it is one.
    Ref<Component> _followedEntity;

    /// The world outline of what stands below a node: where it is pressed, or where something is dropped onto
    /// it, or else its drawing.
    static std::optional<Rect> OutlineBelow(const Node& node);
    /// Of that, what is drawn below a node that has no shape below it.
    static std::optional<Rect> DrawnBelow(const Node& node);

    /// The part of it that floats over the pond and keeps clear of the others, if any.
    const Ref<KeepClear>& FloatingArea();

private:
    /// The renderer below the node that it follows, if any.
    const Ref<Renderer>& FollowedRenderer();

    Ref<KeepClear> _floatingArea;
    bool _lookedForFloatingArea = false;
    Ref<Renderer> _followedRenderer;
    const void* _rendererFor = nullptr;
    uint64_t _rendererTree = ~uint64_t{0};
    uint64_t _rendererActivity = ~uint64_t{0};
    /// The shape below the thing that it tells of, as `OutlineBelow` finds it, while the tree stands.
    mutable Ref<Collider> _thingShape;
    mutable const Node* _thingShapeFor = nullptr;
    mutable uint64_t _thingShapeTree = ~uint64_t{0};
};

/// The view of a hub: the layer of the HUD that belongs to one kind of entity. It shows the panel of the
/// entity that was tapped, over a blocker that closes it again. A target that no panel takes shows the
/// blocker alone, which the back button closes as a tap does; a panel's own back press is the panel's.
class BaseHudView : public Component, public IChildSceneView, public IBackButtonConsumer {
public:
    static void Describe(Fields<BaseHudView>& fields);

    bool IsVisible() const { return static_cast<bool>(_currentActiveHUD); }
    const Ref<EntityStatusPanel>& CurrentActiveHUD() const { return _currentActiveHUD; }
    /// Whether a press on `node` lands on the blocker, which only closes the panel.
    bool IsBlocker(const Node& node) const;

    Task<bool> Startup(CancellationToken token) override;
    virtual void ShowHUD(const Ref<IHudTarget>& target);
    virtual void HideHUD();
    void OnTapAnywhereHandle();
    void EnableTapAnywhere(bool enable);
    virtual void OnPressAndHoldHandle(bool) {}
    void OnCameraMovedHandle(Vec2 posOffset, float sizeRatio);
    Task<> CleanupSelf() override;
    /// Hubs are never hidden as a whole.
    void OnHideSelf() override;
    /// The tips that were shown all at once for a mode, such as decorating or a press held on the pond, and
    /// still show though the mode has ended. None, but for a fault.
    virtual std::vector<Ref<Node>> LeftOverTips() const { return {}; }
    /// Only while the blocker shows without a panel.
    void HandleBackButtonPressed() override { HideHUD(); }
    /// Whether the camera moves on its own now, to look at something or to follow it, rather than as the
    /// player pans it.
    bool CameraMovesOnItsOwn() const;

    /// Raised by every hide.
    Event<> OnEntityHudClose;

protected:
    void Inject(Injector& inject) override;
    void Update() override;

    std::vector<Ref<EntityStatusPanel>> _entityHudList;
    Ref<Button> _blocker;
    Ref<TapAnywhereBehaviour> _tapAnywhereBehaviour;
    Ref<CameraController> _cameraController;
    Ref<CameraInputHandler> _cameraInputHandler;
    Ref<IAudioController> _audioController;
    Ref<EntityStatusPanel> _currentActiveHUD;
    /// Its popup keeps a tap anywhere from closing the hub.
    Ref<NeedMoreCashController> _needMoreCashController;
    Ref<BackButtonProvider> _backButtonProvider;
    /// Whether the hub holds the back button for a blocker that shows without a panel.
    bool _holdsBackButton = false;
};

/// The controller of a hub, which the entities of its kind call to show their panels.
class BaseHudViewControllerBase : public ChildSceneController {
public:
    /// Shows the hub's panel for the target; only remembers it while the view is not loaded.
    void ShowHUD(const Ref<IHudTarget>& target);
    void HideHUD();
    bool IsVisible() const;
    bool ShouldHideMenu() const override { return false; }
    const Ref<IHudTarget>& HudTarget() const { return _hudTarget; }

    /// After every show that reached a loaded view.
    Event<Ref<IHudTarget>> OnEntityHudShown;
    /// When the view closes, with the target of the last show; once for every show before it.
    Event<Ref<IHudTarget>> OnEntityHudHidden;

protected:
    virtual Ref<BaseHudView> HubView() const = 0;
    /// False, after logging which operation found the view missing.
    bool CheckLoaded(std::string_view operation) const;

private:
    void HandleOnEntityHudClose();

    Ref<IHudTarget> _hudTarget;
};

template <class TView>
class BaseHudViewController : public ControllerOf<TView, BaseHudViewControllerBase> {
protected:
    Ref<BaseHudView> HubView() const final { return this->View(); }
};

/// A hub that also shows a small tip over many entities of its kind at once: while the player presses and
/// holds on the pond, or when asked. An entity holds at most one tip, and tips come from a pool.
template <class T, class U>
class QuickTipView : public BaseHudView {
public:
    void ManualInit(Ref<EntityPoolBase<T>> entityPool, Ref<engine::Pool<U>> entityTipHUDPool,
                    CancellationSource cancellationTokenSource) {
        _entityPool = std::move(entityPool);
        _entityTipHUDPool = std::move(entityTipHUDPool);
        _autoHideCancellationTokenSource = std::move(cancellationTokenSource);
    }

    virtual bool CanShowAllQuicktips() const = 0;
    virtual bool CanHideQuicktips() const = 0;

    void ShowQuickTipForEntity(const Ref<T>& entity, bool autoHide, float autoHideDelay) {
        if (!entity || entity->QuickTipHUD() || !entity->CanShowQuickTip() ||
            entity->ForceQuickTipToStayShown() || !CanShowAllQuicktips() || !_entityTipHUDPool)
            return;
        const Ref<U> panel = _entityTipHUDPool->Spawn();
        panel->GetNode().SetActive(true);
        (void)panel->TryBindEntity(Ref<IHudTarget>(entity));
        if (_quickTipContainer)
            panel->GetNode().SetParent(_quickTipContainer, Keep::World);
        _entityTipHUDList.push_back(panel);
        // What shows while a mode lasts, and does not hide by itself, is the mode's.
        if (_showingAll || (!autoHide && ModeLasts()))
            _modeTips.push_back(panel);
        if (autoHide)
            AutoHideQuickTipAfterDelay(entity, autoHideDelay).Forget();
    }

    void HideQuickTipForEntity(const Ref<T>& entity, bool forceHide, bool ignoreHideRule) {
        if (_tapHoldPressed || !entity || !entity->QuickTipHUD())
            return;
        if (entity->ForceQuickTipToStayShown() && !forceHide)
            return;
        if (!CanHideQuicktips() && !forceHide && !ignoreHideRule)
            return;
        const Ref<EntityStatusPanel> tip = entity->QuickTipHUD();
        tip->GetNode().SetActive(false);
        tip->OnStatusPanelHidden.Raise();
        const Ref<U> panel = tip.template As<U>();
        if (panel && _entityTipHUDPool && !_entityTipHUDPool->IsIdle(panel))
            _entityTipHUDPool->Despawn(panel);
        std::erase(_entityTipHUDList, panel);
        std::erase(_modeTips, panel);
        entity->AssignQuickTipHUD({});
    }

    /// Holds the tip shown for the delay, in game time; ends with the entity.
    Task<> AutoHideQuickTipAfterDelay(Ref<T> entity, float autoHideDelay) {
        entity->SetForceQuickTipToStayShown(true);
        const int milliseconds = static_cast<int>(autoHideDelay * 1000);
        co_await Delay(static_cast<float>(milliseconds) / 1000, entity->DestroyToken());
        entity->SetForceQuickTipToStayShown(false);
        HideQuickTipForEntity(entity, false, false);
    }

    void ShowAllQuickTips(bool autoHide, float autoHideDelay) {
        _showingAll = !autoHide;
        const ScopeExit done([this] { _showingAll = false; });
        if (_entityPool)
            for (const Ref<T>& entity : _entityPool->Entities())
                ShowQuickTipForEntity(entity, autoHide, autoHideDelay);
    }

    /// Whether a mode that shows every tip lasts, as the hub itself sees it rather than as it was told.
    virtual bool ModeLasts() const { return !CanHideQuicktips(); }

    std::vector<Ref<Node>> LeftOverTips() const override {
        std::vector<Ref<Node>> left;
        // While the mode lasts, its tips are held.
        if (_tapHoldPressed || ModeLasts())
            return left;
        for (const Ref<U>& panel : _modeTips)
            if (panel && panel->GetNode().IsActiveInHierarchy())
                left.push_back(&panel->GetNode());
        return left;
    }

    void TryHideAllQuickTips(bool ignoreHideRule) {
        _autoHideCancellationTokenSource.Cancel();
        if (_entityPool)
            for (const Ref<T>& entity : _entityPool->Entities())
                if (!entity->ForceQuickTipToStayShown())
                    HideQuickTipForEntity(entity, false, ignoreHideRule);
    }

    void ForceHideAllQuickTips() {
        _autoHideCancellationTokenSource.Cancel();
        if (_entityPool)
            for (const Ref<T>& entity : _entityPool->Entities())
                HideQuickTipForEntity(entity, true, false);
    }

    void OnPressAndHoldHandle(bool pressed) override {
        _tapHoldPressed = pressed;
        if (pressed)
            ShowAllQuickTips(false, 10);
        else if (!_entityTipHUDList.empty())
            TryHideAllQuickTips(false);
    }

    Task<> CleanupSelf() override {
        for (const Ref<U>& panel : _entityTipHUDList)
            if (panel)
                panel->GetNode().Destroy();
        _entityTipHUDList.clear();
        _modeTips.clear();
        _entityTipHUDPool = {};
        return BaseHudView::CleanupSelf();
    }

    static void Describe(Fields<QuickTipView>& fields) {
        fields.template Include<BaseHudView>();
        fields.Optional("quickTipContainer", &QuickTipView::_quickTipContainer);
    }

    const std::vector<Ref<U>>& ShownTips() const { return _entityTipHUDList; }
    bool TapHoldPressed() const { return _tapHoldPressed; }

protected:
    Ref<EntityPoolBase<T>> _entityPool;
    Ref<engine::Pool<U>> _entityTipHUDPool;
    std::vector<Ref<U>> _entityTipHUDList;
    CancellationSource _autoHideCancellationTokenSource;
    Ref<Node> _quickTipContainer;
    bool _tapHoldPressed = false;
    /// Those shown all at once, for a mode, that still show: each goes when the mode ends.
    std::vector<Ref<U>> _modeTips;
    bool _showingAll = false;
};

/// The button of a panel that asks for an upgrade. It sits on the button that it listens to.
class UpgradeWidget final : public Component {
public:
    void Upgrade() { OnUpgradeButtonPressed.Raise(); }

    Event<> OnUpgradeButtonPressed;

private:
    void OnCreated() override;
};

/// Marks the part of a panel's template that offers a hurry.
class HurryWidget final : public Component {};

} // namespace game
