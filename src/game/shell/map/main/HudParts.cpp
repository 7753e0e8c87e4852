/*
 * Small parts of the map's interface: a toggler that changes the HUD while it is enabled, a
 * currency and button view, the button for hurrying with an ad, a sheen and a parallax background.
 * They are largely independent of one another; the toggler and the info view share the
 * HudVisibility record, which one saves and applies and the other reads from and writes to its
 * nodes. Outside services are reached through injection, and those injected as optional are tested
 * before use.
 */
#include "game/shell/map/main/HudParts.h"

#include "engine/animation/TweenPlayer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/creatures/camera/CameraController.h"
#include "game/hud/MainHud.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/shop/ShopMenu.h"
#include "game/tutorial/SoftGuidanceView.h"

namespace game {
namespace {

const RegisterComponent<HudUIToggler, UIInfoView, HurryWithAdButtonHud, SheenAnimation, ParallaxLayer,
                        ParallaxView>
    REGISTERED;

// Accepts an empty reference, so views can leave out optional nodes without a test at each call.
void SetActive(const Ref<Node>& node, bool active) {
    if (node)
        node->SetActive(active);
}

bool IsActive(const Ref<Node>& node) {
    return node && node->IsActive();
}

} // namespace

void HudUIToggler::HudVisibility::Describe(Fields<HudVisibility>& fields) {
    fields.Optional("xpBar", &HudVisibility::ShowXpBar);
    fields.Optional("settingsButton", &HudVisibility::ShowSettingsButton);
    fields.Optional("shelfButton", &HudVisibility::ShowShelfButton);
    fields.Optional("hardCurrencyBar", &HudVisibility::ShowHardCurrencyBar);
    fields.Optional("softCurrencyBar", &HudVisibility::ShowSoftCurrencyBar);
}

void HudUIToggler::Describe(Fields<HudUIToggler>& fields) {
    fields.Optional("visibility", &HudUIToggler::_hudVisibility);
}

// Both are optional, so the toggler can also sit in a scene that has no HUD or no guidance; each
// is then skipped.
void HudUIToggler::Inject(Injector& inject) {
    inject.Optional(_mainHudController);
    inject.Optional(_softGuidanceViewController);
}

void HudUIToggler::OnEnable() {
    if (_mainHudController) {
        // Must be read before the new setting is applied, or the toggler would later restore its
        // own setting.
        _previousVisibility = _mainHudController->GetVisibility();
        _mainHudController->SetVisibility(_hudVisibility);
    }
    // Also while no hint shows, so that one that comes meanwhile stays hidden.
    if (_softGuidanceViewController)
        _softGuidanceViewController->SetVisibility(false);
}

// Puts back what OnEnable saved. Togglers that overlap have to close in reverse order: if A opens
// and then B, B holds A's setting and must restore it before A restores the first one.
void HudUIToggler::OnDisable() {
    if (_mainHudController)
        _mainHudController->SetVisibility(_previousVisibility);
    if (_softGuidanceViewController)
        _softGuidanceViewController->SetVisibility(true);
}

void UIInfoView::Describe(Fields<UIInfoView>& fields) {
    fields.Optional("settingsButton", &UIInfoView::_settingsButton);
    fields.Optional("shelfButton", &UIInfoView::_shelfButton);
    fields.Optional("hardCurrencyBar", &UIInfoView::_hardCurrencyBar);
    fields.Optional("softCurrencyBar", &UIInfoView::_softCurrencyBar);
    fields.Optional("hardCurrencyText", &UIInfoView::_hardCurrencyText);
    fields.Optional("softCurrencyText", &UIInfoView::_softCurrencyText);
}

void UIInfoView::Inject(Injector& inject) {
    inject(_audioController);
    inject.Optional(_shopMenuController);
}

HudUIToggler::HudVisibility UIInfoView::GetVisibility() const {
    // This view has no experience bar, so it reports that as hidden and SetVisibility leaves the
    // value unread.
    return {.ShowXpBar = false,
            .ShowSettingsButton = _settingsButton && IsActive(&_settingsButton->GetNode()),
            .ShowShelfButton = _shelfButton && IsActive(&_shelfButton->GetNode()),
            .ShowHardCurrencyBar = IsActive(_hardCurrencyBar),
            .ShowSoftCurrencyBar = IsActive(_softCurrencyBar)};
}

void UIInfoView::SetVisibility(const HudUIToggler::HudVisibility& visibility) {
    // The view may be destroyed while a caller still holds it, and its nodes must not be touched
    // then.
    if (IsDestroyed())
        return;
    if (_settingsButton)
        _settingsButton->GetNode().SetActive(visibility.ShowSettingsButton);
    if (_shelfButton)
        _shelfButton->GetNode().SetActive(visibility.ShowShelfButton);
    SetActive(_hardCurrencyBar, visibility.ShowHardCurrencyBar);
    SetActive(_softCurrencyBar, visibility.ShowSoftCurrencyBar);
}

void UIInfoView::SetSoftCurrency(const std::string& text) {
    _softCurrencyText->SetText(text);
}

void UIInfoView::SetHardCurrency(const std::string& text) {
    _hardCurrencyText->SetText(text);
}

void UIInfoView::OnSoftCurrencyShopButtonClicked() {
    // The click does not wait for the shop: Forget lets the task run on by itself. The number
    // becomes an ItemType in OpenShopAt.
    OpenShopAt(7).Forget();
}

void UIInfoView::OnHardCurrencyShopButtonClicked() {
    OpenShopAt(6).Forget();
}

// Both sounds play even when there is no shop menu to open.
Task<> UIInfoView::OpenShopAt(int currencyType) {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
    if (!_shopMenuController)
        co_return;
    // The scroll has to wait until the menu is shown. The token ties that wait to this view's
    // life.
    co_await _shopMenuController->ShowUI(DestroyToken());
    _shopMenuController->ScrollToCurrencyPack(static_cast<ItemType>(currencyType));
}

void HurryWithAdButtonHud::Describe(Fields<HurryWithAdButtonHud>& fields) {
    fields.Add("button", &HurryWithAdButtonHud::_hurryAdButton);
}

void HurryWithAdButtonHud::Inject(Injector& inject) {
    inject(_entityAdHurryManager, _audioController);
}

void HurryWithAdButtonHud::OnCreated() {
    _entityAdHurryManager->OnDisplayHurryAdHurryButton.Add(this, &HurryWithAdButtonHud::DisplayHurryAdButton);
    // The node is required but its Button is looked up at run time; without one the node can still
    // be shown and hidden, only clicks do nothing.
    if (const Ref<Button> button = _hurryAdButton->Get<Button>())
        button->OnClick.Add(this, &HurryWithAdButtonHud::OnButtonClicked);
}

void HurryWithAdButtonHud::DisplayHurryAdButton(bool isAdReady) {
    _hurryAdButton->SetActive(isAdReady);
}

void HurryWithAdButtonHud::OnButtonClicked() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    // Which entity is meant is left to the manager; the button passes nothing along.
    _entityAdHurryManager->SelectEntity();
}

void SheenAnimation::Describe(Fields<SheenAnimation>& fields) {
    fields.Add("move", &SheenAnimation::_moveTween);
    fields.Add("fade", &SheenAnimation::_fadeTween);
    fields.Optional("autoPlay", &SheenAnimation::isAutoPlay);
}

void SheenAnimation::Start() {
    if (isAutoPlay)
        PlayAnimations();
}

void SheenAnimation::PlayAnimations() {
    _moveTween->Play();
    _fadeTween->Play();
}

// Pauses both tweens and does not rewind them, so the sheen halts where it is.
void SheenAnimation::StopAnimation() {
    _moveTween->Pause();
    _fadeTween->Pause();
}

void ParallaxLayer::Describe(Fields<ParallaxLayer>& fields) {
    fields.Add("move", &ParallaxLayer::ParallaxMoveVector);
}

void ParallaxView::Describe(Fields<ParallaxView>& fields) {
    fields.Optional("layers", &ParallaxView::ChildrenParallaxLayers);
}

// Lets layers be stored switched off in the scene. Only direct children are switched on here.
void ParallaxView::OnCreated() {
    for (const Ref<Node>& child : GetNode().Children())
        child->SetActive(true);
}

void ParallaxView::Start() {
    // A list given in the data wins. Otherwise layers are gathered at any depth, including
    // inactive ones.
    if (ChildrenParallaxLayers.empty())
        ChildrenParallaxLayers = GetNode().GetAllInChildren<ParallaxLayer>(Inactive::Include);
}

void ParallaxView::LateUpdate() {
    const Vec2 position = _cameraController->RelativePosition();
    const Vec2 moved = position - _lastCameraPosition;
    // Compares squared lengths, so moves shorter than 0.00001 are skipped. The last position is
    // kept on a skip, which lets a slow drift add up until it counts.
    if (glm::dot(moved, moved) < 1e-10f)
        return;
    _lastCameraPosition = position;
    // Set from the camera's position and not added to the old place, so no error builds up. A
    // camera at (10, 4) and a move of (0.5, 0.25) put the layer at (5, 1).
    for (const Ref<ParallaxLayer>& layer : ChildrenParallaxLayers)
        layer->GetNode().SetPosition(position * layer->ParallaxMoveVector);
}

} // namespace game
