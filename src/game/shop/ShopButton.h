#pragma once

#include "game/shell/scenes/SimpleChildControllerButton.h"
#include "game/shop/ShopMenu.h"

namespace engine {
class Animator;
class Label;
} // namespace engine

namespace foundation {
class AnalyticsManager;
class ILocalisationProvider;
class TimeManager;
} // namespace foundation

namespace game {

class DialogPopupController;
class PlayerLevelManager;

/// Whether the shop is open to the player, which it is from level 4; tells once when a level opens it.
class ShopAvailability final : public Object {
public:
    static constexpr int PLAYER_LEVEL_SHOP_UNLOCK = 4;

    bool IsShopUnlocked() const;
    void HandleOnPlayerLevelUp(int level);
    void Dispose();

    Event<> OnShopUnlocked;

private:
    void Inject(Injector& inject) override { inject(_playerLevelManager); }
    void OnCreated() override;
    void OnDestroy() override { Dispose(); }

    Ref<PlayerLevelManager> _playerLevelManager;
    bool _isUnlocked = false;
};

/// The HUD's way into the shop: hidden until the shop opens, with a badge for new or free packs and a
/// short banner when new event packs arrive.
class ShopButton final : public SimpleChildControllerButton<ShopMenuController> {
public:
    static void Describe(Fields<ShopButton>& fields);

    enum class ShopButtonState { None = 0, Free = 1, New = 2 };

    void UpdateVisibility();
    Task<> UpdateVisibilityAsync(CancellationToken token);
    Task<> AutoHideBannerAsync(CancellationToken token);
    ShopButtonState CurrentState() const { return _currentState; }

protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnEnable() override { UpdateVisibility(); }
    void OnDestroy() override;
    void OnClick() override;

private:
    void SetBanner(bool shown);

    Ref<Node> _attentionBadge;
    Ref<Label> _attentionBadgeText;
    bool _showAttentionBadgeForNewFreePacks = true;
    Ref<Node> _banner;
    Ref<Animator> _bannerAnimator;
    Ref<Animator> _iconAnimator;
    int _bannerShowDuration = 3;
    int _bannerMinimumTimeBetweenShows = 10;
    int64_t _bannerShowTimestamp = 0;
    ShopButtonState _currentState = ShopButtonState::None;

    Ref<ShopPackManager> _shopPackManager;
    Ref<ShopAvailability> _shopAvailability;
    Ref<ILocalisationProvider> _localisationProvider;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<TimeManager> _timeManager;
};

/// Marks the HUD's diamond button; the HUD itself opens the shop at the diamonds.
class HardCurrencyShopButton final : public Component {};

/// A visiting fish with a buy button that only ever says the player lacks diamonds, and offers the shop.
class VisitingFishMenuView final : public Component, public IChildSceneView {
public:
    static void Describe(Fields<VisitingFishMenuView>& fields);

    Task<bool> Startup(CancellationToken) override { return Completed(true); }
    Task<> CleanupSelf() override { return {}; }
    void OnHideSelf() override {}

    Ref<Button> CloseButton;
    Ref<Button> BuyButton;

private:
    void Inject(Injector& inject) override { inject(_audioController); }
    void OnCreated() override;

    Ref<IAudioController> _audioController;
};

class VisitingFishMenuController final : public ChildSceneControllerBase<VisitingFishMenuView> {
public:
    std::string SceneName() const override { return "VisitingFishMenuView"; }
    Task<bool> StartController(CancellationToken token) override;
    bool SupportsBackButton() const override { return true; }

private:
    void Inject(Injector& inject) override;
    Task<> Buy();

    Ref<DialogPopupController> _dialogController;
    Ref<ShopMenuController> _shopController;
    Ref<ILocalisationProvider> _localisationProvider;
    CancellationToken _token;
};

/// Opens the visiting fish's screen.
class VisitingFishButton final : public SimpleChildControllerButton<VisitingFishMenuController> {};

} // namespace game
