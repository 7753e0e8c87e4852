/*
 * Holds small interface components, most of which set themselves up once when they are created or
 * started. The two safe-area fitters share one Start and differ in Apply, which decides the
 * anchors that are written. The saving indicator is the one that keeps running, polling its
 * service from a coroutine. Injected services are used without null tests, so injection must come
 * before Start.
 */
#include "game/hud/hubs/BuildInformation.h"

#include "engine/io/Format.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "foundation/config/ApplicationVersion.h"
#include "foundation/config/BuildConfiguration.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "login/persistence/IAccountProvider.h"
#include "login/persistence/IPersistenceManager.h"

namespace game {

const RegisterComponent<SafeAreaFitter, SafeAreaFitterHorizontal, ScreenSpaceCanvasCameraHandler,
                        AppVersionDisplay, UserIDDisplay, EnableWhenSavingBlocked, DebugCrashButton>
    REGISTERED;

Rect SafeAreaAnchors(Rect safe, Vec2 screen) {
    // Avoids dividing by zero for a screen without a size, and falls back to anchors that fill the
    // whole parent.
    if (screen.x <= 0 || screen.y <= 0)
        return {{0, 0}, {1, 1}};
    const Vec2 size = safe.max - safe.min;
    // Turns pixels into fractions of the screen. For a screen of 1000 by 2000 with a safe area
    // from (0, 100) to (1000, 1900), the centre is (0.5, 0.5) and the half size (0.5, 0.45), which
    // gives anchors from (0, 0.05) to (1, 0.95).
    const Vec2 centre = (safe.min + size * 0.5f) / screen;
    const Vec2 half = size / screen * 0.5f;
    return {centre - half, centre + half};
}

void ScreenSpaceCanvasCameraHandler::Describe(Fields<ScreenSpaceCanvasCameraHandler>& fields) {
    fields.Optional("canvas", &ScreenSpaceCanvasCameraHandler::_canvas);
}

void ScreenSpaceCanvasCameraHandler::OnCreated() {
    // A canvas that covers the screen needs no camera to draw; the one it keeps is the pond's, through which
    // its screen finds where the pond's things are.
    _mainCamera = Camera::Main();
    if (!_canvas)
        _canvas = GetNode().Get<Canvas>();
    if (_canvas)
        _canvas->SetLayer(SortingLayerNamed(SORTING_LAYER_NAME));
}

void SafeAreaFitter::Describe(Fields<SafeAreaFitter>& fields) {
    fields.Optional("rectangle", &SafeAreaFitter::_rectangle);
}

void SafeAreaFitter::Start() {
    if (!_rectangle)
        _rectangle = &GetNode();
    // The desktop has no notch or rounded corners: the safe area is the whole window.
    const Vec2 screen{1, 1};
    // Safe area and screen are the same unit square here, so the anchors come out as (0, 0) to (1,
    // 1). Apply is virtual, so a derived fitter may use only part of them.
    Apply(SafeAreaAnchors({{0, 0}, screen}, screen));
}

void SafeAreaFitter::Apply(Rect anchors) {
    _rectangle->SetAnchors(anchors.min, anchors.max);
}

void SafeAreaFitterHorizontal::Describe(Fields<SafeAreaFitterHorizontal>& fields) {
    fields.Optional("rectangle", &SafeAreaFitterHorizontal::_rectangle);
}

void SafeAreaFitterHorizontal::Apply(Rect anchors) {
    // The vertical anchors are read back from the rectangle and written again unchanged, because
    // SetAnchors takes both axes at once.
    _rectangle->SetAnchors({anchors.min.x, _rectangle->AnchorMin().y},
                           {anchors.max.x, _rectangle->AnchorMax().y});
}

void AppVersionDisplay::Describe(Fields<AppVersionDisplay>& fields) {
    fields.Optional("versionText", &AppVersionDisplay::_versionText);
}

void AppVersionDisplay::Start() {
    if (!_versionText)
        _versionText = GetNode().Get<Label>();
    _versionText->SetText(Format("{0} ({1})", ApplicationVersion(), _buildConfiguration->BuildNumber()));
}

void UserIDDisplay::Describe(Fields<UserIDDisplay>& fields) {
    fields.Optional("userIDText", &UserIDDisplay::_userIDText);
}

void UserIDDisplay::Start() {
    if (!_userIDText)
        _userIDText = GetNode().Get<Label>();
    _userIDText->SetText(Format("{0} {1}", _localisationProvider->GetString("ACCOUNT_USERID"),
                                _accountProvider->GetLocalSaveUserGameID()));
}

void EnableWhenSavingBlocked::Start() {
    // Watch is never started in this case, so nothing here turns the object on again.
    if (!_buildConfiguration->ShowBuildInformation()) {
        GetNode().SetActive(false);
        return;
    }
    Watch().Forget();
}

Task<> EnableWhenSavingBlocked::Watch() {
    const CancellationToken destroyed = DestroyToken();
    while (true) {
        // Set before the first wait, so the object is right from the start; later changes show
        // within about five frames. The loop has no exit of its own and relies on the token given
        // to the wait to end it.
        GetNode().SetActive(_persistenceManager->IsSavingBlocked());
        co_await DelayFrames(5, destroyed);
    }
}

void DebugCrashButton::OnCreated() {
    // On a node without a Button nothing is bound, and the component does nothing.
    if (const Ref<Button> button = GetNode().Get<Button>())
        button->OnClick.Add(this, &DebugCrashButton::Crash);
}

void DebugCrashButton::Crash() {
    // Not caught here, so the exception passes out to whatever raised the click.
    throw std::runtime_error("Debug Crash");
}

} // namespace game
