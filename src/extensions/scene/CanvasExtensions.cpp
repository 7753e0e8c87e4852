/*
 * Converts positions and scales between the world, the main camera's view and canvases. The two
 * canvas point functions take a world position through viewport coordinates and share
 * ViewportToCanvas for the last step.
 */
#include "extensions/scene/CanvasExtensions.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace extensions {
namespace {

Vec2 ViewportToCanvas(Vec2 viewportPoint, const Node& canvasNode) {
    // Viewport coordinates run from 0 to 1, so taking off a half puts the origin at the centre: on
    // a canvas 800 wide, 0.75 becomes 200.
    return (viewportPoint - 0.5f) * canvasNode.SizeDelta();
}

} // namespace

Vec2 GetPositionOnCanvas(const Node& node, const Node& canvasNode, bool clamped) {
    const Vec2 point = Camera::Main()->WorldToViewportPoint(node.Position());
    return ViewportToCanvas(clamped ? glm::clamp(point, 0.0f, 1.0f) : point, canvasNode);
}

Vec2 WorldPointToCanvasPoint(const Canvas& canvas, Vec2 worldPoint, const Ref<Node>& canvasNode) {
    return ViewportToCanvas(Camera::Main()->WorldToViewportPoint(worldPoint),
                            canvasNode ? *canvasNode : canvas.GetNode());
}

Vec2 CanvaslessLossyScale(const Node& node) {
    Vec2 scale = node.LocalScale();
    // The walk ends below the nearest ancestor that has a Canvas, or past the root when there is
    // none. A Canvas on the node itself does not stop it.
    for (Ref<Node> above = node.Parent(); above && !above->Get<Canvas>(); above = above->Parent())
        scale *= above->LocalScale();
    return scale;
}

Vec2 TransformPositionToOtherCanvas(const Node& node, Canvas& originalCanvas, Canvas& targetCanvas) {
    const bool startsInWorld = originalCanvas.Root()->IsInWorld();
    if (startsInWorld == targetCanvas.Root()->IsInWorld())
        return node.Position();
    return startsInWorld ? Camera::Main()->WorldToScreenPoint(node.Position())
                         : Camera::Main()->ScreenToWorldPoint(node.Position());
}

} // namespace extensions
