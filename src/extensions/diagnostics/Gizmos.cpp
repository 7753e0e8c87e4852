/*
 * Hands each shape, in the colour set last, to the one viewer shared by the whole program.
 */
#include "extensions/diagnostics/Gizmos.h"

namespace extensions::Gizmos {
namespace {

std::function<void(const GizmoShape&)> currentViewer;
engine::Color currentColour;

void Show(const GizmoShape& shape) {
    // Calling an empty `std::function` would throw, so without a viewer the shape is dropped.
    if (currentViewer)
        currentViewer(shape);
}

} // namespace

void SetViewer(std::function<void(const GizmoShape&)> viewer) {
    currentViewer = std::move(viewer);
}

engine::Color Colour() {
    return currentColour;
}

void SetColour(engine::Color colour) {
    currentColour = colour;
}

void DrawLine(engine::Vec2 from, engine::Vec2 to) {
    Show({from, to, 0, currentColour});
}

void DrawSphere(engine::Vec2 centre, float radius) {
    // Both ends are the centre; the radius marks it as a sphere.
    Show({centre, centre, radius, currentColour});
}

} // namespace extensions::Gizmos
