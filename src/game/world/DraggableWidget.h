#pragma once

#include "engine/input/PointerEvent.h"
#include "game/Prelude.h"

namespace game {

/// A piece of the HUD that follows the pointer while it is dragged.
class DraggableWidget final : public Component, public IDragHandler {
public:
    static void Describe(Fields<DraggableWidget>& fields);

    /// Changes where the widget goes back to, in its parent's space.
    void OverrideInitPosition(Vec2 position) {
        _initPos = position;
        _restKnown = true;
    }
    /// Puts the widget back where it rests, which is not its parent's origin when that lies on an edge, as
    /// in a well anchored to the right of its card.
    void ReturnToRest();

    void OnBeginDrag(const PointerEventPtr& event) override;
    void OnDrag(const PointerEventPtr& event) override;
    void OnEndDrag(const PointerEventPtr& event) override;

    /// Gives the point of the screen where it was dropped. Let go over a screen that came up over its own,
    /// such as a popup, it is dropped nowhere: it goes back, and this is not raised.
    Event<Vec2> OnEndDragAction;

private:
    bool _resetToInitialPositionOnEndDrag = true;

    Vec2 _initPos{};
    /// Until its first drag the widget stands where it rests, and `_initPos` is not yet known.
    bool _restKnown = false;
    bool _isDragging = false;
};

} // namespace game
