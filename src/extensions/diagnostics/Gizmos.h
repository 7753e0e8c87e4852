#pragma once

#include "engine/math/Geometry.h"

#include <functional>

namespace extensions {

/// A line, or a sphere when it has a radius, in world units.
struct GizmoShape {
    engine::Vec2 from{};
    engine::Vec2 to{};
    float radius = 0;
    engine::Color colour;
};

/// Drawing aids for authoring tools. The game attaches no viewer, so there they draw nothing.
namespace Gizmos {

inline constexpr engine::Color YELLOW{1, 235 / 255.0f, 4 / 255.0f};

void SetViewer(std::function<void(const GizmoShape&)> viewer);
engine::Color Colour();
void SetColour(engine::Color colour);
void DrawLine(engine::Vec2 from, engine::Vec2 to);
void DrawSphere(engine::Vec2 centre, float radius);

} // namespace Gizmos

/// Sets the colour of the gizmos until the end of the scope.
class GizmoColour {
public:
    explicit GizmoColour(engine::Color colour) { Gizmos::SetColour(colour); }
    GizmoColour(const GizmoColour&) = delete;
    GizmoColour& operator=(const GizmoColour&) = delete;
    ~GizmoColour() { Gizmos::SetColour(_previousColour); }

private:
    engine::Color _previousColour = Gizmos::Colour();
};

} // namespace extensions
