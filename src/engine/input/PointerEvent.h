#pragma once

#include "engine/math/Geometry.h"
#include "engine/task/Object.h"

namespace engine {

class Component;
class Node;

/// One press of the mouse or of a finger. It is live: whoever keeps it sees the pointer move.
/// Positions are screen pixels from the bottom left.
struct PointerEvent {
    static constexpr int MOUSE = -1;

    /// `MOUSE`, or a finger's number, from 0.
    int pointerId = MOUSE;
    Vec2 position{};
    Vec2 pressPosition{};
    /// The last movement.
    Vec2 delta{};
    /// Notches of the wheel; y is positive away from the player.
    Vec2 scrollDelta{};
    bool dragging = false;

    /// What was under the pointer when it went down.
    Ref<Node> hit;
    /// What a drag from the press begins on, where that is not `hit`: something in front of it that answers
    /// no tap now, but can still be dragged.
    Ref<Node> dragHit;
    /// The node that hears of the release.
    Ref<Node> pressTarget;
    /// The node that hears the rest of the drag. A handler may pass the drag on by setting it.
    Ref<Node> dragTarget;
    /// The node that a release over it would click. A handler may clear it to call the click off. A drag
    /// that something takes clears it as it begins; the drag's handler may set it again, to let the drag
    /// still end in a tap.
    Ref<Node> clickTarget;
    /// What the drag carries under the pointer on its way to where it is dropped, such as a key to its lock;
    /// the drag's handler names it as the drag begins. It hides nothing: what lies under the pointer, for a
    /// press or a drop, is looked for past it.
    Ref<Node> carried;
    /// Set as the pointer is let go: whether that was over a screen laid above the one it was pressed on,
    /// such as a popup that came up while something was carried. A drop then reaches nothing beneath that
    /// screen, neither the world nor another screen.
    bool releasedOverScreen = false;
};

using PointerEventPtr = std::shared_ptr<PointerEvent>;

/// A component that gives its node an area in the world where it can be pressed.
///
/// Each shape is listed from its making to its end, so that finding what lies under the pointer looks at
/// the shapes alone and not at every node of the world.
class IHitShape {
public:
    IHitShape();
    IHitShape(const IHitShape&);
    IHitShape& operator=(const IHitShape&) = default;
    virtual ~IHitShape();
    virtual bool Contains(Vec2 worldPoint) const = 0;
    /// The component that the shape is, or null. Every look under the pointer asks it of every shape, so
    /// the shapes of the world answer without the cast that this falls back on.
    virtual const Component* HitComponent() const;

    /// Every shape there is, live or not, in no particular order.
    static const std::vector<IHitShape*>& All();
};

// A component takes pointer events by implementing these. An event goes to the topmost thing under the
// pointer, or else to its nearest ancestor that can take it, and there to every component that can.

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventPtr& event) = 0;
};

/// Goes to the node that was pressed, wherever the pointer is now, and even if the node was hidden since.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventPtr& event) = 0;
};

/// Follows the release, when press and release were on one node and no drag was taken between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventPtr& event) = 0;
};

/// A drag begins once the pointer has moved a few pixels, and ends after the release and the click.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// False leaves a drag that is about to begin to the handlers further up.
    virtual bool AcceptsDrag(const PointerEvent&) const { return true; }
    virtual void OnBeginDrag(const PointerEventPtr&) {}
    virtual void OnDrag(const PointerEventPtr& event) = 0;
    virtual void OnEndDrag(const PointerEventPtr&) {}
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEventPtr& event) = 0;
};

} // namespace engine
