/*
 * Places nodes by their anchors and offsets, and works out where they lie on the screen or on
 * another canvas. The Expand functions share Stretch and differ only in the anchor heights and
 * offsets they pass to it.
 */
#include "extensions/scene/RectTransformExtensions.h"

#include "engine/render/Screen.h"

namespace extensions {
namespace {

// The horizontal anchors are fixed at 0 and 1, so the width follows the parent. Equal anchor
// heights leave the node's height to the offsets alone.
Node& Stretch(Node& node, float lowAnchor, float highAnchor, Vec2 offsetMin, Vec2 offsetMax) {
    node.SetLocalScale(1);
    node.SetAnchors({0, lowAnchor}, {1, highAnchor});
    node.SetOffsets(offsetMin, offsetMax);
    return node;
}

Rect BoundsWithin(const Affine& worldToCanvas, const Node& node) {
    Rect bounds = (worldToCanvas * node.ToWorld()).Bounds(node.LocalRect());
    // An inactive child is left out with everything below it, but the node that the call starts
    // from counts even when it is inactive.
    for (const Ref<Node>& child : node.Children()) {
        if (child->IsActive())
            bounds = bounds.Including(BoundsWithin(worldToCanvas, *child));
    }
    return bounds;
}

} // namespace

void Resize(Node& node, const Rect& area) {
    // Pixels become fractions of the screen: on one 1000 wide, edges at 250 and 500 give anchors
    // of 0.25 and 0.5.
    node.SetAnchors(area.min / Screen::Size(), area.max / Screen::Size());
}

Rect ToScreenSpaceRect(const Node& node) {
    return Rect::FromCentre(node.Position(), node.Size() * node.WorldScale());
}

Vec2 TransformAnchoredPositionOnSameCanvas(const Node& to, const Node& from) {
    // A node's position is its pivot, so neither pivot needs allowing for.
    return to.AnchoredPosition() + to.WorldToLocal(from.Position());
}

Vec2 GetPositionOnOtherCanvas(const Node& node, const Node& parentCanvas, const Node& targetCanvas) {
    const Vec2 centre = BoundsWithin(parentCanvas.ToWorld().Inverse(), node).Centre();
    return centre / parentCanvas.Size() * targetCanvas.Size();
}

Node& SetPivot(Node& node, float x, float y) {
    node.SetAnchoredPosition({x, y});
    return node;
}

Node& ExpandRectFull(Node& node, float bottom, float left, float top, float right) {
    return Stretch(node, 0, 1, {left, bottom}, {right, -top});
}

Node& ExpandRectTop(Node& node, float left, float top, float right, float height) {
    // Offsets count upwards, so distances down from the top are negated: a top of 10 and a height
    // of 50 give -60 and -10.
    return Stretch(node, 1, 1, {left, -top - height}, {right, -top});
}

Node& ExpandRectBottom(Node& node, float left, float height, float right) {
    return Stretch(node, 0, 0, {left, 0}, {right, height});
}

Node& ExpandRectMiddle(Node& node, float left, float right) {
    // The old vertical offsets are read as arguments, before Stretch changes the anchors.
    return Stretch(node, 0.5f, 0.5f, {left, node.OffsetMin().y}, {right, node.OffsetMax().y});
}

} // namespace extensions
