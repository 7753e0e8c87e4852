#pragma once

#include "engine/Core.h"
#include "engine/render/Sorting.h"

namespace engine {

class DrawQueue;

/// A component that draws. Renderers that share a place in the sorting are drawn in the order of the
/// scene tree: parents under their children, earlier siblings under later ones.
class Renderer : public Component {
public:
    static void Describe(Fields<Renderer>& fields);

    Sorting GetSorting() const { return {_layer, _order}; }
    void SetSorting(Sorting sorting);
    SortingLayer Layer() const { return _layer; }
    void SetLayer(SortingLayer layer) { _layer = layer; }
    int Order() const { return _order; }
    void SetOrder(int order) { _order = order; }

    /// The upright rectangle around what is drawn, in the world. By default, the node's position.
    virtual Rect Bounds() const;
    Renderer* AsRenderer() final { return this; }
    virtual bool IsSortingGroup() const { return false; }
    /// Called for each drawn frame while enabled, with the queue in world space and at this
    /// renderer's sorting. Frames may go undrawn, so it changes nothing in the game or the tree.
    virtual void Draw(DrawQueue& queue) = 0;
    /// In a crowded scene, called before the frame's `Draw` calls, where `Draw` would be, on any of a few
    /// threads at once, with the queue begun and in world space. It may work out ahead, for `Draw`, what
    /// reads nothing but this renderer, its node and what they alone change; it changes nothing that
    /// `Draw` would not.
    virtual void PrepareDraw(const DrawQueue& /*queue*/) {}
    /// Whether `Draw` reads and changes nothing but the queue, this renderer, its node and what they alone
    /// change, as `PrepareDraw` may: the frame may then queue it while other threads still prepare the
    /// renderers that come after it. Any other waits until all have prepared.
    virtual bool DrawsAlone() const { return false; }

private:
    SortingLayer _layer = SortingLayer::Default;
    int _order = 0;
};

/// Gives everything on and below its node one place in the drawing order. Their own sortings then
/// only order them among themselves.
class SortingGroup final : public Renderer {
public:
    void Draw(DrawQueue&) override {}
    bool DrawsAlone() const override { return true; }
    bool IsSortingGroup() const override { return true; }
};

} // namespace engine
