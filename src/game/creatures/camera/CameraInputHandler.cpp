/*
 * Pointer events only fill and empty two touch slots; the camera moves in Update, which reads the
 * slots once a frame and pans for one touch, or pans and zooms for two. Both movements are
 * measured from the positions that the last Track stored in the slot. Wheel turns gather in a
 * pending count that is spent on the zoom over several frames. A press also starts a coroutine
 * that raises the press-and-hold event, unless a release clears the flag first.
 */
#include "game/creatures/camera/CameraInputHandler.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "game/creatures/camera/CameraController.h"

namespace game {
namespace {

const RegisterComponent<CameraInputHandler> REGISTERED;

/// The share of the pending notches that is used in a second, and the least that is worth easing.
constexpr float WHEEL_EASING = 14;
constexpr float LAST_NOTCHES = 0.02f;

} // namespace

void CameraInputHandler::Describe(Fields<CameraInputHandler>& fields) {
    fields.Optional("holdTime", &CameraInputHandler::_pressHoldTime);
    fields.Optional("wheelStep", &CameraInputHandler::_wheelStep);
}

bool CameraInputHandler::IsPositionOutsideScreen(Vec2 position) {
    return position.x < 0 || position.y < 0 || position.x >= Screen::Size().x ||
           position.y >= Screen::Size().y;
}

int CameraInputHandler::CurrentTouchCount() const {
    return static_cast<int>(std::ranges::count_if(_slots, [](const Slot& slot) { return bool(slot.touch); }));
}

PointerEventPtr CameraInputHandler::FirstActiveTouch() const {
    // The one finger left can sit in either slot, since the first may lift before the second.
    return _slots[0].touch ? _slots[0].touch : _slots[1].touch;
}

void CameraInputHandler::OnPointerDown(const PointerEventPtr& event) {
    _isPressAndHold = true;
    if (event->pointerId >= MAX_TOUCH_COUNT || IsPositionOutsideScreen(event->position))
        return;
    Slot& slot = _slots[GetTouchIndex(*event)];
    slot.touch = event;
    // The returned movement is dropped: the call only sets the starting positions. Without it the
    // first Pan would jump from where the slot's previous touch ended.
    Track(slot);
    _pressAndHoldStartTime = Time::Now();
    TimePressAndHold().Forget();
}

void CameraInputHandler::OnPointerUp(const PointerEventPtr& event) {
    _isPressAndHold = false;
    OnPressAndHoldAction.Raise(false);
    if (event->pointerId < MAX_TOUCH_COUNT)
        _slots[GetTouchIndex(*event)].touch = nullptr;
    // Lifting one finger of two leaves the other to pan on, so the camera is released only with
    // the last.
    if (!IsAnyTouchActive())
        _cameraController->ReleaseFromMoving();
}

void CameraInputHandler::GrabInProgressDrag(const PointerEventPtr& event) {
    OnPointerDown(event);
    event->dragTarget = &GetNode();
}

void CameraInputHandler::Update() {
    const int touches = CurrentTouchCount();
    // A factor of 1 asks for no zoom of its own; the call repeats each frame until the camera
    // reports that it has reached its size.
    if (touches == 0 && !_cameraController->HasReachedZoomSize())
        _cameraController->ZoomByScalar(1);

    // It comes before the blocked check because it has to see the block too: it then drops the
    // pending notches, which would otherwise play out once the block is lifted.
    ZoomByWheel();
    if (_cameraController->IsPlayerInputBlocked())
        return;
    if (touches == 1 && !_cameraController->LockCamera)
        Pan(_slots[GetTouchIndex(*FirstActiveTouch())]);
    else if (touches == 2 && !_cameraController->LockZoom)
        PanAndPinch(_slots[0], _slots[1]);
}

Vec2 CameraInputHandler::Track(Slot& slot) const {
    slot.lastScreenPosition = slot.touch->position;
    // Measured from the camera, so that the camera's own panning does not count as movement of the
    // finger.
    const Vec2 now =
        _cameraController->ScreenToWorldPoint(slot.touch->position) - _cameraController->Position();
    return now - std::exchange(slot.lastWorldPosition, now);
}

void CameraInputHandler::Pan(Slot& slot) {
    // The camera goes against the finger, so that the water follows it. Off the screen nothing is
    // tracked, and the first step after the return covers the whole distance.
    if (!IsPositionOutsideScreen(slot.touch->position))
        _cameraController->PanByDelta(-Track(slot), false);
}

void CameraInputHandler::PanAndPinch(Slot& first, Slot& second) {
    if (IsPositionOutsideScreen(first.touch->position) || IsPositionOutsideScreen(second.touch->position))
        return;
    // Read before the Track calls below, which overwrite the last screen positions.
    const float before = glm::distance(first.lastScreenPosition, second.lastScreenPosition);
    const float now = glm::distance(first.touch->position, second.touch->position);
    // The mean of both movements: fingers that part by equal amounts cancel out, and the view only
    // zooms.
    _cameraController->PanByDelta(-(Track(first) + Track(second)) / 2.0f, true);
    // Fingers that go from 100 to 200 pixels apart give 0.5. The check avoids a division by zero
    // and a factor of zero.
    if (before > 0 && now > 0)
        _cameraController->ZoomByScalar(before / now);
}

bool CameraInputHandler::IsOnAScreen(const Node& node) const {
    // Anything in this handler's own scene counts as the pond, even under a canvas.
    if (node.GetScene() == GetNode().GetScene())
        return false;
    const Ref<Canvas> canvas = node.GetInParents<Canvas>();
    return canvas && !canvas->IsInWorld();
}

void CameraInputHandler::ZoomByWheel() {
    if (_cameraController->LockZoom || _cameraController->IsPlayerInputBlocked()) {
        _pendingNotches = 0;
        return;
    }
    // Over a menu the wheel belongs to the menu; over the pond, and over what swims in it though it belongs
    // to another scene, as a hired character, it zooms the pond: over the otter, the wheel did nothing.
    if (const Ref<Node> hovered = Input::Hovered(); !hovered || !IsOnAScreen(*hovered))
        _pendingNotches += Input::WheelDelta().y;
    if (_pendingNotches == 0)
        return;

    // At 60 frames a second about 0.23 of the rest is used per frame; the clamp keeps a long frame
    // from using more than there is. Below LAST_NOTCHES the rest goes at once, so that the count
    // reaches zero and the early return above can end the easing.
    const float share = std::abs(_pendingNotches) < LAST_NOTCHES ? 1 : Clamp01(Time::Delta() * WHEEL_EASING);
    const float notches = _pendingNotches * share;
    _pendingNotches -= notches;
    _cameraController->InterruptAutoSequence();
    // Powers multiply, so the slices of a notch add up to one whole step: a full notch of 1 gives
    // 1 / 1.15, about 0.87.
    _cameraController->ZoomByScalar(std::pow(_wheelStep, -notches));
}

Task<> CameraInputHandler::TimePressAndHold() {
    while (_isPressAndHold) {
        // Checked once a frame, so the event comes on the first frame at or after the hold time.
        if (Time::Now() - _pressAndHoldStartTime >= _pressHoldTime) {
            Log::Info("Press-and-hold successful!");
            OnPressAndHoldAction.Raise(true);
            _isPressAndHold = false;
            co_return;
        }
        co_await NextFrame(DestroyToken());
    }
}

} // namespace game
