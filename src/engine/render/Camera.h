#pragma once

#include "engine/Core.h"

namespace engine {

/// Looks straight at the world from its node's position, and fills the screen with it.
class Camera final : public Component {
public:
    /// Shows one pixel of art on one pixel of a screen that is 1080 high.
    static constexpr float DEFAULT_SIZE = 5.4f;

    static void Describe(Fields<Camera>& fields);
    /// The camera that frames are drawn with: of those that are enabled, the last to become so.
    static Ref<Camera> Main();
    /// From the world to the screen, for a camera of `size` at `position`.
    static Affine Projection(Vec2 position, float size);

    /// Half the height of what is seen, in world units.
    float OrthographicSize() const { return _size; }
    void SetOrthographicSize(float size) { _size = size; }
    /// Width over height.
    float Aspect() const;
    Color Background() const { return _background; }
    void SetBackground(Color color) { _background = color; }

    Affine WorldToScreen() const;
    Vec2 WorldToScreenPoint(Vec2 point) const;
    Vec2 ScreenToWorldPoint(Vec2 point) const;
    /// The viewport runs from (0, 0) at the bottom left to (1, 1) at the top right.
    Vec2 WorldToViewportPoint(Vec2 point) const;
    Vec2 ViewportToWorldPoint(Vec2 point) const;
    Vec2 ScreenToViewportPoint(Vec2 point) const;
    /// The part of the world that is on the screen.
    Rect VisibleRect() const;

private:
    void OnEnable() override;
    void OnDisable() override;

    float _size = DEFAULT_SIZE;
    Color _background = Color::Black();
};

} // namespace engine
