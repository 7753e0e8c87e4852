#include "game/creatures/camera/TouchHandler.h"

#include "engine/render/Screen.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/CameraInputHandler.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/scenes/FaderSceneController.h"

namespace game {
namespace {

const RegisterComponent<TouchHandler> REGISTERED;

constexpr float STANDARD_DOTS_PER_INCH = 160;
/// In pixels of a screen of the standard density.
constexpr float TAP_MOVE_LIMIT = 50;

} // namespace

bool TouchHandler::IsTapMoveSignificant(const PointerEvent& event) {
    const float density = Screen::DotsPerInch() > 0 ? Screen::DotsPerInch() : STANDARD_DOTS_PER_INCH;
    const float threshold = std::ceil(density * TAP_MOVE_LIMIT / STANDARD_DOTS_PER_INCH);
    const Vec2 moved = event.position - event.pressPosition;
    return glm::dot(moved, moved) >= threshold * threshold;
}

void TouchHandler::Inject(Injector& inject) {
    inject(_globalEntitySpawner);
    inject.Optional(_fader);
}

void TouchHandler::OnCreated() {
    _touchTarget = GetNode().Get<ITouchTarget>();
}

void TouchHandler::OnDestroy() {
    // The release of a finger that is still down would reach nobody.
    while (!_touchesPassedToCamera.empty())
        TakeBackFromCamera(PointerEventPtr(_touchesPassedToCamera.back()));
}

void TouchHandler::OnPointerDown(const PointerEventPtr& event) {
    if (IsFading())
        return;
    _isDragging = false;
    if (_touchTarget && _touchTarget->IsAcceptingDrags(event))
        return;
    _cameraInputHandler = _globalEntitySpawner->GetCameraController()->GetCameraInputHandler();
    _touchesPassedToCamera.push_back(event);
    _cameraInputHandler->OnPointerDown(event);
}

void TouchHandler::OnBeginDrag(const PointerEventPtr& event) {
    // A drag calls the tap off, but one that pans the camera from here can still end in a tap on the thing,
    // if the finger hardly moved. A thing that takes the drag itself, as a decoration that is moved, is not
    // also tapped when it is let go over itself.
    if (std::ranges::count(_touchesPassedToCamera, event) > 0)
        event->clickTarget = Ref(&GetNode());
}

void TouchHandler::OnDrag(const PointerEventPtr& event) {
    if (IsFading() || _isDragging || std::ranges::count(_touchesPassedToCamera, event) > 0)
        return;
    _isDragging = true;
    if (_touchTarget && _touchTarget->IsAcceptingDrags(event)) {
        _wasTouchPassedToTarget = true;
        _touchTarget->OnTouchDown(event);
    }
}

void TouchHandler::OnPointerUp(const PointerEventPtr& event) {
    // The camera hears of the release even during a fade, or it would pan on with no finger down.
    const bool wasWithCamera = TakeBackFromCamera(event);
    if (IsFading())
        return;
    if (!wasWithCamera && std::exchange(_wasTouchPassedToTarget, false) && _touchTarget)
        _touchTarget->OnTouchUp(event);
    _isDragging = false;
}

void TouchHandler::OnPointerClick(const PointerEventPtr& event) {
    if (!IsFading() && !IsTapMoveSignificant(*event) && _touchTarget)
        _touchTarget->OnTap(event);
}

bool TouchHandler::IsFading() const {
    return _fader && _fader->IsActive();
}

bool TouchHandler::TakeBackFromCamera(const PointerEventPtr& event) {
    if (std::erase(_touchesPassedToCamera, event) == 0)
        return false;
    if (_cameraInputHandler)
        _cameraInputHandler->OnPointerUp(event);
    return true;
}

} // namespace game
