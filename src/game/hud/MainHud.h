#pragma once

#include "game/shell/map/main/HudParts.h"
#include "game/shell/scenes/ChildSceneController.h"
#include "game/shell/scenes/ChildSceneView.h"

namespace game {

class CountingIconViewController;
class FloatingTextController;
class HudDecorViewController;
class HudEggSlotViewController;
class HudFishViewController;
class HudFlyingWidgetViewController;
class HudFoodPotViewController;
class HudGiftViewController;
class HudUnlockerViewController;
class KeyGuidanceController;
class MainGameButtonsView;
class XPController;

/// The buttons and the currency bar over the pond.
class MainHudView final : public ChildSceneView {
public:
    static void Describe(Fields<MainHudView>& fields);

    using HudVisibility = HudUIToggler::HudVisibility;

    void SetVisibility(const HudVisibility& visibility);
    HudVisibility GetVisiblity() const;
    Ref<Node> HardCurrencyTransform() const;
    Ref<Node> SoftCurrencyTransform() const;
    /// The bar of the book, missions, friends, shop, shelf, decorating and the main menu.
    const Ref<MainGameButtonsView>& GameButtons() const { return _gameButtons; }
    Task<> CleanupSelf() override;

private:
    Ref<UIInfoView> _uiInfoView;
    Ref<MainGameButtonsView> _gameButtons;
};

/// Loads the HUD over the pond, and with it each of the HUD's layers in turn; unloads them in the same order.
class MainHudController final : public ChildSceneControllerBase<MainHudView> {
public:
    using HudVisibility = HudUIToggler::HudVisibility;

    std::string SceneName() const override { return "MainHudView"; }
    bool ShouldHideMenu() const override { return false; }
    Task<bool> StartController(CancellationToken token) override;
    Task<> Cleanup() override;

    /// Nothing while the HUD is not loaded.
    void SetVisibility(const HudVisibility& visibility);
    /// All false while the HUD is not loaded.
    HudVisibility GetVisibility() const;

    // Empty while the HUD is not loaded.
    Ref<Node> HardCurrencyTransform() const;
    Ref<Node> SoftCurrencyTransform() const;
    Ref<Node> DecorMenuButton() const;
    Ref<Node> AquapediaButton() const;

private:
    void Inject(Injector& inject) override;
    /// In the order in which they load and unload.
    std::vector<Ref<ChildSceneController>> Children() const;

    /// Loaded first, and unloaded first.
    Ref<XPController> _xpController;
    Ref<CountingIconViewController> _countingIconViewController;
    Ref<HudFlyingWidgetViewController> _hudFlyingWidgetViewController;
    Ref<FloatingTextController> _floatingTextController;
    Ref<HudFishViewController> _hudFishViewController;
    Ref<HudDecorViewController> _hudDecorViewController;
    Ref<HudEggSlotViewController> _hudEggSlotViewController;
    Ref<HudUnlockerViewController> _hudUnlockerViewController;
    Ref<HudFoodPotViewController> _hudFoodPotViewController;
    Ref<HudGiftViewController> _hudGiftViewController;
    Ref<KeyGuidanceController> _keyGuidanceController;
};

} // namespace game
