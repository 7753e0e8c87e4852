#pragma once

#include "engine/input/PointerTrigger.h"
#include "extensions/Prelude.h"

namespace engine {
class Canvas;
}

namespace extensions {

/// For anything that has a colour: an interface graphic, a sprite renderer.
template <class Coloured>
void SetAlpha(Coloured& target, float alpha) {
    target.SetColor(target.GetColor().WithAlpha(alpha));
}

/// Where the main camera shows a node, measured from the centre of a canvas that covers the screen.
/// With `clamped`, never beyond its edges.
Vec2 GetPositionOnCanvas(const Node& node, const Node& canvasNode, bool clamped = false);
/// The same for a point, never clamped. `canvasNode` gives the size, when it is not to be the canvas's own.
Vec2 WorldPointToCanvasPoint(const Canvas& canvas, Vec2 worldPoint, const Ref<Node>& canvasNode = {});
/// The product of the scales from the node up to its canvas, which is left out.
Vec2 CanvaslessLossyScale(const Node& node);
/// The node's position as a node of the other canvas would have it. That differs only when one canvas
/// covers the screen and the other stands in the world.
Vec2 TransformPositionToOtherCanvas(const Node& node, Canvas& originalCanvas, Canvas& targetCanvas);

/// Listens to one type of pointer event for as long as `owner` lives.
template <class Owner, class Action>
void AddTrigger(PointerTrigger& eventTriggers, PointerEventType triggerType, Owner* owner, Action action) {
    eventTriggers.On(triggerType).Add(owner, std::move(action));
}

} // namespace extensions
