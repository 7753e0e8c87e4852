#pragma once

#include "engine/input/PointerEvent.h"
#include "game/Prelude.h"

namespace game {

class CameraController;

/// Turns one finger into a pan, two into a pan and a pinch, and the wheel into a zoom. It hears the touches
/// that land on open water, and those that a `TouchHandler` passes on.
class CameraInputHandler final : public Component,
                                 public IHitShape,
                                 public IPointerDownHandler,
                                 public IPointerUpHandler {
public:
    static constexpr int MAX_TOUCH_COUNT = 2;

    static void Describe(Fields<CameraInputHandler>& fields);
    /// The mouse shares the first finger's slot.
    static int GetTouchIndex(const PointerEvent& event) { return std::max(event.pointerId, 0); }
    static bool IsPositionOutsideScreen(Vec2 position);

    int CurrentTouchCount() const;
    bool IsAnyTouchActive() const { return CurrentTouchCount() > 0; }
    /// Null when no finger is down.
    PointerEventPtr FirstActiveTouch() const;

    /// It lies behind the whole world.
    bool Contains(Vec2) const override { return true; }
    const Component* HitComponent() const override { return this; }
    void OnPointerDown(const PointerEventPtr& event) override;
    void OnPointerUp(const PointerEventPtr& event) override;
    /// Takes over a drag that began on something else.
    void GrabInProgressDrag(const PointerEventPtr& event);
    void DragEnded(const PointerEventPtr& event) { OnPointerUp(event); }

    /// True once a finger has stayed down for a while, and false at every release.
    Event<bool> OnPressAndHoldAction;

private:
    struct Slot {
        PointerEventPtr touch;
        /// Where the finger was at the last step: in the world, from the camera; and on the screen.
        Vec2 lastWorldPosition{};
        Vec2 lastScreenPosition{};
    };

    void Inject(Injector& inject) override { inject(_cameraController); }
    void Update() override;

    /// Brings a slot up to date, and gives how far its finger has moved through the world.
    Vec2 Track(Slot& slot) const;
    void Pan(Slot& slot);
    void PanAndPinch(Slot& first, Slot& second);
    void ZoomByWheel();
    /// Whether a node that the pointer rests over is part of a screen over the pond, whose the wheel is.
    bool IsOnAScreen(const Node& node) const;
    Task<> TimePressAndHold();

    Ref<CameraController> _cameraController;
    float _pressHoldTime = 1;
    /// What one notch of the wheel multiplies the zoom by.
    float _wheelStep = 1.15f;

    std::array<Slot, MAX_TOUCH_COUNT> _slots;
    bool _isPressAndHold = false;
    double _pressAndHoldStartTime = 0;
    /// Notches that have been turned and not yet eased into the zoom.
    float _pendingNotches = 0;
};

} // namespace game
