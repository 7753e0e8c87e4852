#pragma once

#include "engine/input/PointerEvent.h"
#include "game/Prelude.h"

namespace game {

/// Something in the pond that can be tapped or dragged. Its node needs a `TouchHandler`, and a collider on
/// it or below it.
class ITouchTarget {
public:
    virtual ~ITouchTarget() = default;

    /// Whether the object keeps this touch for a drag of its own. Otherwise the touch moves the camera.
    virtual bool IsAcceptingDrags(const PointerEventPtr& event) = 0;
    virtual void OnTap(const PointerEventPtr& event) = 0;
    /// Comes with the first step of an accepted drag, not with the press.
    virtual void OnTouchDown(const PointerEventPtr&) {}
    /// The dragging finger has lifted.
    virtual void OnTouchUp(const PointerEventPtr&) {}
};

} // namespace game
