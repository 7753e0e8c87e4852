#pragma once

#include "engine/input/PointerEvent.h"

#include <map>

namespace engine {

class DisplayList;

/// Turns the presses and movements of pointers into calls on the handlers of PointerEvent.h.
class PointerRouter {
public:
    /// What a press at a screen point would land on: the topmost graphic that blocks the pointer, or
    /// else the topmost shape in the world that has a handler. Empty when there is neither. A canvas on
    /// the `Backdrop` layer comes after the world, and so catches what nothing else does; one on a layer of
    /// the world's, below `UI`, comes after a shape whose owner is drawn above it. A shape whose owner
    /// answers no tap now (`IPressThrough`) leaves the point to the shape drawn beneath it; a drag that
    /// begins there still goes to the owner, where it takes drags.
    static Ref<Node> HitAt(Vec2 point);
    /// The same, over canvases that were listed already: for many points of one frame.
    static Ref<Node> HitAt(Vec2 point, const DisplayList& interface);
    /// Whether a drag carries the node now (`PointerEvent::carried`), or what holds it: such a thing
    /// covers nothing, and presses and drops land on what lies beneath it.
    static bool IsCarried(const Node& node);

    void Press(int pointerId, Vec2 position);
    /// What the pointer's press that is still held landed on; nothing when it is not held, or landed on
    /// nothing.
    Ref<Node> PressedOn(int pointerId) const;
    void Move(int pointerId, Vec2 position);
    void Release(int pointerId, Vec2 position);
    void Scroll(Vec2 position, Vec2 notches);
    /// Ends every press without a click.
    void CancelAll();

private:
    std::map<int, PointerEventPtr> _presses;
};

} // namespace engine
