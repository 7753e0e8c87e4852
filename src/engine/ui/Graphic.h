#pragma once

#include "engine/scene/Node.h"

namespace engine {

class DrawQueue;

/// Something that its canvas draws in the node's rectangle.
class Graphic : public Component {
public:
    static void Describe(Fields<Graphic>& fields);

    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { _color.a = alpha; }

    /// Whether a press on the rectangle stops here, however transparent the graphic is.
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool blocks) { _blocksPointer = blocks; }
    Graphic* AsGraphic() final { return this; }

    /// `transform` takes `rect` to the screen. `tint` comes from the nodes above, and is to be
    /// multiplied by the graphic's own colour.
    virtual void Draw(DrawQueue& queue, const Affine& transform, const Rect& rect, Color tint) = 0;
    /// Whether `Draw` needs nothing but the graphic itself, so that it can fade out after its node has gone.
    virtual bool CanLinger() const { return false; }

protected:
    explicit Graphic(bool blocksPointer = false) : _blocksPointer(blocksPointer) {}

private:
    Color _color;
    bool _blocksPointer;
};

/// A rectangle of one colour. A transparent one is a shield against presses.
class Solid final : public Graphic {
public:
    Solid() : Graphic(true) {}

    void Draw(DrawQueue& queue, const Affine& transform, const Rect& rect, Color tint) override;
    bool CanLinger() const override { return true; }
};

} // namespace engine
