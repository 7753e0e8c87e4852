/*
 * Watches the pointer each frame and calls the owner's callback when a press counts as a tap
 * outside the panel. Enabling turns the blocker off and puts pointer triggers on the panel's
 * buttons and the listed exceptions. Those triggers and Update meet in _touchEnabled: a press on
 * an exception clears it, and Update then passes the press over. Reset returns the press state to
 * idle once a press has been dealt with.
 */
#include "game/hud/TapAnywhereBehaviour.h"

#include "engine/input/Input.h"
#include "engine/input/PointerTrigger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Shade.h"

namespace game {
namespace {

const RegisterComponent<TapAnywhereBehaviour> REGISTERED;

} // namespace

void TapAnywhereBehaviour::Describe(Fields<TapAnywhereBehaviour>& fields) {
    fields.Optional("blocker", &TapAnywhereBehaviour::_blocker);
    fields.Optional("enableTapAnywhere", &TapAnywhereBehaviour::_enableTapAnywhere);
    fields.Optional("enableOnStart", &TapAnywhereBehaviour::_enableOnStart);
    fields.Optional("exceptions", &TapAnywhereBehaviour::_overrideAnywhereTapClose);
    fields.Optional("ignoreDrag", &TapAnywhereBehaviour::_ignoreDrag);
}

void TapAnywhereBehaviour::Start() {
    if (_enableTapAnywhere && _enableOnStart)
        ManualEnable();
}

// Searches from the parent, so buttons beside this node are found as well as those below it.
// Inactive ones count, since they may be shown later. Nodes already listed are skipped, so the
// list does not grow with duplicates when this runs on every enable and disable.
void TapAnywhereBehaviour::CollectPanelButtons() {
    const Ref<Node> parent = GetNode().Parent();
    if (!parent)
        return;
    for (const Ref<Button>& button : parent->GetAllInChildren<Button>(Inactive::Include)) {
        if (button == _blocker)
            continue;
        const Ref<Node> object = &button->GetNode();
        if (std::ranges::find(_overrideAnywhereTapClose, object) == _overrideAnywhereTapClose.end())
            _overrideAnywhereTapClose.push_back(object);
    }
}

void TapAnywhereBehaviour::ManualEnable() {
    if (_enabled)
        return;
    if (_blocker) {
        if (const Ref<Graphic> graphic = _blocker->GetNode().Get<Graphic>())
            graphic->SetBlocksPointer(false);
        _blocker->SetInteractable(false);
        _blocker->GetNode().SetActive(false);
    }
    // Must come before the loop, which goes over the list that this call extends.
    CollectPanelButtons();
    for (const Ref<Node>& object : _overrideAnywhereTapClose)
        AddException(object);
    _enabled = true;
}

void TapAnywhereBehaviour::ManualDisable() {
    if (!_enabled)
        return;
    if (_blocker) {
        if (const Ref<Graphic> graphic = _blocker->GetNode().Get<Graphic>())
            graphic->SetBlocksPointer(true);
        _blocker->SetInteractable(true);
        _blocker->GetNode().SetActive(true);
    }
    // Searches again so that buttons added since enabling are covered too; RemoveException passes
    // over nodes that have no trigger.
    CollectPanelButtons();
    for (const Ref<Node>& object : _overrideAnywhereTapClose)
        RemoveException(object);
    _enabled = false;
}

void TapAnywhereBehaviour::AddException(const Ref<Node>& object) {
    if (!object)
        return;
    Ref<PointerTrigger> trigger = object->Get<PointerTrigger>();
    if (!trigger)
        trigger = object->Add<PointerTrigger>();
    // Clearing first keeps a repeated call for the same node from stacking up handlers.
    trigger->Clear();
    trigger->On(PointerEventType::Down).Add(this, [this] { _touchEnabled = false; });
    trigger->On(PointerEventType::Up).Add(this, [this] { _touchEnabled = true; });
}

void TapAnywhereBehaviour::RemoveException(const Ref<Node>& object) {
    if (!object)
        return;
    if (const Ref<PointerTrigger> trigger = object->Get<PointerTrigger>())
        trigger->Clear();
}

void TapAnywhereBehaviour::Reset() {
    _mouseDown = false;
    _dragging = false;
    _dragHoldTime = 0;
    _dragStartPosition = {};
    _touchEnabled = true;
}

// Pointer-down callbacks are delivered in the input phase, before this runs in the same frame, so that a
// press on an exception is known here.
void TapAnywhereBehaviour::Update() {
    if (!_enableTapAnywhere)
        return;
    // A press that something laid over this panel took, as a popup that came up over it, its dimmer or its
    // button, is that screen's alone: the press that closed a letter also closed the panel beneath it.
    if (_touchEnabled && Input::WasPointerPressed() && PressTakenAbove(GetNode()))
        _touchEnabled = false;
    // The press belongs to something else, so it is ignored until its release, when Reset makes
    // the next press count again.
    if (!_touchEnabled) {
        if (Input::WasPointerReleased())
            Reset();
        return;
    }
    if (Input::WasPointerPressed()) {
        _mouseDown = true;
        _dragStartPosition = Input::PointerPosition();
    }
    if (Input::IsPointerHeld() && _ignoreDrag) {
        // A held press is given 0.1 seconds before it becomes a drag. With frames of 0.03 seconds,
        // four held frames bring the time to 0.12 and the fifth marks the drag, so the later
        // release is no tap.
        if (_dragHoldTime < DRAG_HOLD_MINIMUM) {
            _dragHoldTime += Time::Delta();
            return;
        }
        _dragging = true;
    }
    if (Input::WasPointerReleased()) {
        // Reached when no press was recorded, as when an exception's Up handler has already set
        // _touchEnabled again before this release is looked at.
        if (!_mouseDown)
            return;
        // Catches a quick swipe that ends before the hold time is up. A move from (100, 100) to
        // (160, 180) covers 100 and is a drag; one to (140, 130) covers exactly 50 and is still a
        // tap.
        if (_ignoreDrag &&
            glm::distance(Input::PointerPosition(), _dragStartPosition) > DRAG_MINIMUM_DISTANCE)
            _dragging = true;
        if (!_dragging && OnTapAnywhereAction)
            OnTapAnywhereAction();
        Reset();
        return;
    }
    // When drags are not ignored the tap fires on the press itself, without waiting for the
    // release. The Reset below clears _mouseDown, so it fires once per press.
    if (_mouseDown && !_ignoreDrag) {
        if (!_dragging && OnTapAnywhereAction)
            OnTapAnywhereAction();
        Reset();
    }
}

Task<> TapAnywhereBehaviour::HideDelayAsync(CancellationToken token) {
    co_await NextFrame(token);
    // Tested after the wait, because the node may have been hidden during that frame.
    if (IsActiveAndEnabled())
        GetNode().SetActive(false);
}

} // namespace game
