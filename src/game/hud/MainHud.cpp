/*
 * Loads and unloads the HUD scene together with its layers, and passes visibility and node lookups
 * on to whichever part holds them. The controller starts its own scene first, then the XP
 * controller, then the list from Children, awaiting each before the next. Cleanup goes through the
 * layers in the same order and ends with the controller's own scene. Visibility is shared between
 * the view and the XP controller, and the lookups go through View(), which may be empty.
 */
#include "game/hud/MainHud.h"

#include "game/hud/CountingIcons.h"
#include "game/hud/FloatingText.h"
#include "game/hud/FlyingWidgets.h"
#include "game/hud/hubs/HudDecorView.h"
#include "game/hud/hubs/HudEggSlotView.h"
#include "game/hud/hubs/HudFishView.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/hud/hubs/HudGiftView.h"
#include "game/hud/hubs/HudUnlockerView.h"
#include "game/hud/hubs/KeyGuidance.h"
#include "game/menus/MainMenu.h"
#include "game/missions/XPController.h"

namespace game {
namespace {

const RegisterComponent<MainHudView> REGISTERED;

} // namespace

void MainHudView::Describe(Fields<MainHudView>& fields) {
    fields.Include<ChildSceneView>();
    fields.Add("infoView", &MainHudView::_uiInfoView);
    fields.Optional("gameButtons", &MainHudView::_gameButtons);
}

Task<> MainHudView::CleanupSelf() {
    // The button bar is an optional field, so a scene without one has nothing to clean up.
    if (_gameButtons)
        _gameButtons->Cleanup();
    return {};
}

void MainHudView::SetVisibility(const HudVisibility& visibility) {
    _uiInfoView->SetVisibility(visibility);
}

MainHudView::HudVisibility MainHudView::GetVisiblity() const {
    return _uiInfoView->GetVisibility();
}

Ref<Node> MainHudView::HardCurrencyTransform() const {
    return _uiInfoView->HardCurrencyTransform();
}

Ref<Node> MainHudView::SoftCurrencyTransform() const {
    return _uiInfoView->SoftCurrencyTransform();
}

void MainHudController::Inject(Injector& inject) {
    // This override replaces the base's Inject, so without this call the base's own injection
    // would be skipped.
    ChildSceneController::Inject(inject);
    inject(_xpController, _countingIconViewController, _hudFlyingWidgetViewController,
           _floatingTextController, _hudFishViewController, _hudDecorViewController,
           _hudEggSlotViewController, _hudUnlockerViewController, _hudFoodPotViewController,
           _hudGiftViewController, _keyGuidanceController);
}

std::vector<Ref<ChildSceneController>> MainHudController::Children() const {
    // This list drives both loading and unloading. A new layer needs a place here as well as in
    // Inject; with the injection alone it would be neither loaded nor unloaded by this controller.
    return {_countingIconViewController,    _hudFishViewController,     _hudDecorViewController,
            _hudEggSlotViewController,      _hudUnlockerViewController, _hudFoodPotViewController,
            _hudFlyingWidgetViewController, _hudGiftViewController,     _floatingTextController,
            _keyGuidanceController};
}

Task<bool> MainHudController::StartController(CancellationToken token) {
    // When the HUD's own scene does not start, no layer is loaded.
    if (!co_await ChildSceneController::StartController(token))
        co_return false;
    // One after the other, whether or not each ends up loaded; only an error stops the chain.
    co_await _xpController->LoadView(token);
    // The loop keeps the returned vector alive until it ends, so the references hold across each
    // await.
    for (const Ref<ChildSceneController>& child : Children())
        co_await child->LoadView(token);
    // The layers' own outcomes are not looked at; the result is false only if the token was
    // cancelled by now.
    co_return !token.IsCancelled();
}

Task<> MainHudController::Cleanup() {
    co_await _xpController->UnloadView();
    for (const Ref<ChildSceneController>& child : Children())
        co_await child->UnloadView();
    // The base comes last, so the layers are gone before the controller cleans up its own scene.
    co_await ChildSceneController::Cleanup();
}

void MainHudController::SetVisibility(const HudVisibility& visibility) {
    const Ref<MainHudView> view = View();
    if (!view)
        return;
    view->SetVisibility(visibility);
    // Both get the whole structure, because the XP bar belongs to another controller than the rest
    // of the HUD.
    _xpController->SetVisibility(visibility);
}

MainHudController::HudVisibility MainHudController::GetVisibility() const {
    const Ref<MainHudView> view = View();
    if (!view)
        return {};
    HudVisibility visibility = view->GetVisiblity();
    // The XP controller has the last word on its bar: if the view reports false and the controller
    // true, the result is true.
    visibility.ShowXpBar = _xpController->GetVisibility();
    return visibility;
}

Ref<Node> MainHudController::HardCurrencyTransform() const {
    const Ref<MainHudView> view = View();
    return view ? view->HardCurrencyTransform() : Ref<Node>();
}

Ref<Node> MainHudController::SoftCurrencyTransform() const {
    const Ref<MainHudView> view = View();
    return view ? view->SoftCurrencyTransform() : Ref<Node>();
}

Ref<Node> MainHudController::DecorMenuButton() const {
    const Ref<MainHudView> view = View();
    // Two things can be absent here, the view and its optional button bar; either way the caller
    // gets an empty reference and must test for it.
    return view && view->GameButtons() ? view->GameButtons()->DecorMenuButton() : Ref<Node>();
}

Ref<Node> MainHudController::AquapediaButton() const {
    const Ref<MainHudView> view = View();
    return view && view->GameButtons() ? view->GameButtons()->AquapediaButton() : Ref<Node>();
}

} // namespace game
