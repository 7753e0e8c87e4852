#pragma once

#include "engine/render/Renderer.h"
#include "engine/ui/DisplayList.h"

namespace engine {

/// Draws the graphics of its node and of those below it, parents before children.
///
/// The outermost canvas covers the screen and scales its node, so that below it the units are those of
/// the design, while world positions are screen pixels. A canvas within another only gives its part a
/// sorting of its own and frees it from masks. One with `inWorld` stays where it is put, among the sprites.
class Canvas final : public Renderer, public IDisplayModifier {
public:
    /// Screens are designed for this size, turned on its side when the window is upright.
    static constexpr Vec2 REFERENCE_SIZE{1920, 1080};

    static void Describe(Fields<Canvas>& fields);
    Canvas();
    ~Canvas() override;
    /// Every canvas there is, live or not, in no particular order: what is on the screen is found from
    /// these and not from a walk of the whole world.
    static const std::vector<Canvas*>& All();

    bool IsRoot() const;
    bool IsInWorld() const { return _inWorld; }
    /// The outermost canvas above this one, or itself.
    Ref<Canvas> Root();
    /// Screen pixels per unit of the design.
    float ScaleFactor() const;
    /// What `ScaleFactor` is for an outermost canvas of the given settings on a screen of this size.
    static float ScaleFor(Vec2 screen, float match, Vec2 minSize);
    /// The scale of an outermost canvas as the scenes have it unless they say otherwise, for what is sized
    /// with the screens but lies outside them, such as the area in the world that a fingertip covers.
    static float DefaultScale();
    /// 0 scales the design to the screen's width, and 1 to its height.
    float Match() const { return _match; }
    void SetMatch(float match);
    /// Lays a root canvas over the whole screen, as each layout pass does; for laying out a scene whose
    /// code has not run.
    void CoverScreen();

    void Draw(DrawQueue& queue) override;
    Rect Bounds() const override;
    void Modify(DisplayState& state) const override;
    const IDisplayModifier* AsDisplayModifier() const final { return this; }

private:
    void OnCreated() override;
    void OnEnable() override;
    void LayOut();

    static constexpr float DEFAULT_MATCH = 1;
    static constexpr Vec2 DEFAULT_MIN_SIZE{1440, 1080};

    float _match = DEFAULT_MATCH;
    /// The scale is lowered where less than this much of the design would fit on the screen.
    Vec2 _minSize = DEFAULT_MIN_SIZE;
    bool _inWorld = false;
};

} // namespace engine
