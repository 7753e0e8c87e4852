#pragma once

#include "extensions/Prelude.h"

namespace extensions {

/// Anchors a node, whose parent fills the screen, to an area given in screen pixels.
void Resize(Node& node, const Rect& area);
/// The node's scaled size, centred on its position.
Rect ToScreenSpaceRect(const Node& node);
/// The anchored position that puts `to` over `from`.
Vec2 TransformAnchoredPositionOnSameCanvas(const Node& to, const Node& from);
/// Where the centre of the node and its active descendants would lie on a canvas of another size.
Vec2 GetPositionOnOtherCanvas(const Node& node, const Node& parentCanvas, const Node& targetCanvas);

/// Moves the pivot to an anchored position; its place within the rectangle stays.
Node& SetPivot(Node& node, float x, float y);

// These stretch a node across its parent and reset its scale. `left` and `right` are the offsets of those
// edges, positive to the right; `top` is a distance down from the top edge.
Node& ExpandRectFull(Node& node, float bottom = 0, float left = 0, float top = 0, float right = 0);
Node& ExpandRectTop(Node& node, float left, float top, float right, float height);
Node& ExpandRectBottom(Node& node, float left, float height, float right);
/// Keeps the vertical offsets.
Node& ExpandRectMiddle(Node& node, float left, float right);

} // namespace extensions
