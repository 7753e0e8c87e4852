#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/Prelude.h"

namespace engine {
class Button;
class Label;
class TweenPlayer;
} // namespace engine

namespace game {

class CameraController;
class EntityAdHurryManager;
class MainHudController;
class ShopMenuController;
class SoftGuidanceViewController;

/// Switches parts of the HUD while its node is active, and puts them back as they were afterwards.
class HudUIToggler final : public Component {
public:
    /// Which parts of the HUD show.
    struct HudVisibility {
        static void Describe(Fields<HudVisibility>& fields);
        bool operator==(const HudVisibility&) const = default;

        bool ShowXpBar = false;
        bool ShowSettingsButton = false;
        bool ShowShelfButton = false;
        bool ShowHardCurrencyBar = false;
        bool ShowSoftCurrencyBar = false;
    };

    static void Describe(Fields<HudUIToggler>& fields);

private:
    void Inject(Injector& inject) override;
    void OnEnable() override;
    void OnDisable() override;

    HudVisibility _hudVisibility;
    HudVisibility _previousVisibility;
    Ref<MainHudController> _mainHudController;
    Ref<SoftGuidanceViewController> _softGuidanceViewController;
};

/// The currency bar at the top of the HUD, with its buttons into the shop.
class UIInfoView final : public Component {
public:
    static void Describe(Fields<UIInfoView>& fields);

    HudUIToggler::HudVisibility GetVisibility() const;
    /// Ignored once the view is being destroyed.
    void SetVisibility(const HudUIToggler::HudVisibility& visibility);
    void SetSoftCurrency(const std::string& text);
    void SetHardCurrency(const std::string& text);
    Ref<Node> SoftCurrencyTransform() const { return _softCurrencyBar; }
    Ref<Node> HardCurrencyTransform() const { return _hardCurrencyBar; }
    void OnSoftCurrencyShopButtonClicked();
    void OnHardCurrencyShopButtonClicked();

private:
    void Inject(Injector& inject) override;
    Task<> OpenShopAt(int currencyType);

    Ref<Button> _settingsButton;
    Ref<Button> _shelfButton;
    Ref<Node> _hardCurrencyBar;
    Ref<Node> _softCurrencyBar;
    Ref<Label> _hardCurrencyText;
    Ref<Label> _softCurrencyText;
    Ref<IAudioController> _audioController;
    Ref<ShopMenuController> _shopMenuController;
};

/// The HUD's button that offers to hurry something by watching an advert.
class HurryWithAdButtonHud final : public Component {
public:
    static void Describe(Fields<HurryWithAdButtonHud>& fields);

    void OnButtonClicked();
    void DisplayHurryAdButton(bool isAdReady);

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<Node> _hurryAdButton;
    Ref<EntityAdHurryManager> _entityAdHurryManager;
    Ref<IAudioController> _audioController;
};

/// A gleam that runs across a picture: a move, then a fade.
class SheenAnimation final : public Component {
public:
    static void Describe(Fields<SheenAnimation>& fields);

    void PlayAnimations();
    void StopAnimation();

private:
    void Start() override;

    Ref<TweenPlayer> _moveTween;
    Ref<TweenPlayer> _fadeTween;
    bool isAutoPlay = false;
};

/// A layer of the backdrop that moves by a part of the camera's way, so that it seems further off.
class ParallaxLayer final : public Component {
public:
    static void Describe(Fields<ParallaxLayer>& fields);

    Vec2 ParallaxMoveVector{};
};

/// Moves its layers with the camera.
class ParallaxView final : public Component {
public:
    static void Describe(Fields<ParallaxView>& fields);
    ParallaxView() { PlacesOnlyWhatIsDrawn(); }

    std::vector<Ref<ParallaxLayer>> ChildrenParallaxLayers;

private:
    void Inject(Injector& inject) override { inject(_cameraController); }
    void OnCreated() override;
    void Start() override;
    void LateUpdate() override;

    Ref<CameraController> _cameraController;
    Vec2 _lastCameraPosition{};
};

} // namespace game
