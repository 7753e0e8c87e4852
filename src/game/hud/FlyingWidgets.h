#pragma once

#include "engine/render/Sprite.h"
#include "game/data/items/ItemInfo.h"
#include "game/hud/HubView.h"

namespace engine {
class Label;
}

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class MainHudController;
class PeloraItemSpriteLoader;
class PlayerEventHudController;
class XPController;

/// The icon of a reward that pops up where it was earned, rises, holds, and flies along a bent path to the
/// HUD counter it belongs to. Positions are screen pixels. Builders return the widget, so that calls chain.
class FlyingWidget final : public EntityStatusPanel {
public:
    static void Describe(Fields<FlyingWidget>& fields);

    FlyingWidget& WithSprite(SpritePtr sprite);
    /// Sets the target and the amount for the item, and loads its icon; the name is left alone.
    Task<Ref<FlyingWidget>> WithItem(ItemInfo item, CancellationToken token);
    FlyingWidget& WithQuantityText(const std::string& text);
    FlyingWidget& WithNameText(const std::string& text);
    FlyingWidget& From(Vec2 origin);
    FlyingWidget& To(Vec2 targetPos);
    /// Keeps the local placement.
    FlyingWidget& UnderTransform(const Ref<Node>& parent);
    FlyingWidget& SetTextToItemValue(const ItemInfo& item);
    /// Leaves the target as it was when the item's counter is not loaded.
    FlyingWidget& SetDestinationForItem(const ItemInfo& item);
    Ref<Node> GetTargetTransformForItem(const ItemInfo& item) const;

    /// The flight; it does not go back to the pool.
    Task<> Animate(CancellationToken token);
    void Validate() const;
    void RegisterRelease(std::function<void(Ref<FlyingWidget>)> action) {
        _releaseAction = std::move(action);
    }
    /// Empties the labels, tells the counters that the item has arrived, and goes back to the pool.
    void ReleaseWidget();
    void ReleaseForItem(const std::optional<ItemInfo>& item);

    std::optional<Vec2> TargetPos() const { return _targetPos; }
    const Ref<Label>& QuantityLabel() const { return _itemQuantity; }

private:
    void Inject(Injector& inject) override;
    void SetColours(Color color, bool withName);
    /// How far to move from `hold`, where it would hold after its rise, to hold clear of the HUD's buttons
    /// and bars rather than over one of them, which would hide it for the whole of the hold.
    Vec2 HoldClearOfHud(Vec2 hold) const;
    std::string DurationText(int64_t seconds, int maxDigits) const;

    Ref<PeloraItemSpriteLoader> _itemImage;
    Ref<Label> _itemName;
    Ref<Label> _itemQuantity;
    float _raiseSeconds = 0.2f;
    float _waitSeconds = 0.5f;
    float _flySeconds = 1;
    float _fadeOutSeconds = 0.25f;
    float _curveAmount = 0.25f;
    Vec2 _raiseUpOffset{0, 50};
    Color _hiddenColor{0, 0, 0, 0};
    Color _showingColor{1, 1, 1, 1};
    std::optional<Vec2> _targetPos;
    double _startTime = 0;
    std::optional<ItemInfo> _item;
    Ref<MainHudController> _mainHudController;
    Ref<ILocalisationProvider> _localisationProvider;
    std::function<void(Ref<FlyingWidget>)> _releaseAction;
    /// Its bar is the target of experience.
    Ref<XPController> _xpController;
    /// Its bar is the target of event experience.
    Ref<PlayerEventHudController> _playerEventHudController;
};

/// The flying widgets that are not in the air, for the next flight.
class HudFlyingWidgetPool final : public Object {
public:
    Ref<FlyingWidget> Create();
    void ReleaseWidget(const Ref<FlyingWidget>& widget);
    /// Destroys every idle widget.
    void Cleanup();

private:
    void Inject(Injector& inject) override { inject(_flyingWidgetPool); }

    Ref<engine::Pool<FlyingWidget>> _flyingWidgetPool;
    std::vector<Ref<FlyingWidget>> _made;
};

/// The layer of the HUD in which rewards fly to their counters.
class HudFlyingWidgetView final : public BaseHudView {
public:
    static void Describe(Fields<HudFlyingWidgetView>& fields);

    Task<Ref<FlyingWidget>> CreateFlyingWidgetAsync(ItemInfo item, Vec2 startScreenPos,
                                                    CancellationToken token);
    Task<> AnimateFlyingWidgetAsync(ItemInfo item, Vec2 startScreenPos, CancellationToken token);
    Task<> AnimateFlyingWidgetAsync(ItemInfo item, std::string itemText, Vec2 startScreenPos,
                                    CancellationToken token);
    Task<> AnimateFlyingWidgetAsync(SpritePtr sprite, std::string itemText, Vec2 startScreenPos,
                                    Vec2 targetScreenPos, CancellationToken token);

private:
    void Inject(Injector& inject) override;
    void OnDestroy() override;
    /// Where a reward earned at a point of the screen flies.
    Ref<Node> LayerFor(Vec2 origin) const;
    /// Flies a widget that has been filled, and releases it however the flight ends.
    Task<> FlyAndRelease(Ref<FlyingWidget> widget, CancellationToken token);

    Ref<HudFlyingWidgetPool> _flyingWidgetPool;
    /// The layer over every screen, for rewards earned on one.
    Ref<Node> _overScreens;
};

/// Flies rewards from where they were earned to their counters. Each call fails while the view is not loaded.
class HudFlyingWidgetViewController final : public BaseHudViewController<HudFlyingWidgetView> {
public:
    std::string SceneName() const override { return "HudFlyingWidgetView"; }

    /// Placed and filled, not flying; the caller animates and releases it.
    Task<Ref<FlyingWidget>> CreateFlyingWidgetAsync(ItemInfo item, Vec2 startScreenPos,
                                                    CancellationToken token = {});
    Task<> AnimateFlyingWidgetAsync(ItemInfo item, Vec2 startScreenPos, CancellationToken token = {});
    Task<> AnimateFlyingWidgetAsync(ItemInfo item, std::string itemText, Vec2 startScreenPos,
                                    CancellationToken token = {});
    Task<> AnimateFlyingWidgetAsync(SpritePtr sprite, std::string itemText, Vec2 startScreenPos,
                                    Vec2 targetScreenPos, CancellationToken token = {});

private:
    Ref<HudFlyingWidgetView> RequireView() const;
};

/// Binds the widgets' pool in the flying widgets' own scene.
class HudFlyingWidgetViewInstaller final : public Installer {
public:
    static void Describe(Fields<HudFlyingWidgetViewInstaller>& fields);
    void InstallBindings(Context& context) override;

private:
    Template<FlyingWidget> _flyingWidgetObject;
};

} // namespace game
