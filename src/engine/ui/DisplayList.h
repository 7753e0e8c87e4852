#pragma once

#include "engine/math/Geometry.h"
#include "engine/render/Sorting.h"

#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace engine {

class DrawQueue;
class Graphic;
class Node;

/// What a node of a canvas inherits from the nodes above it.
struct DisplayState {
    Sorting sorting;
    /// From the nodes' world coordinates to screen pixels.
    Affine toScreen;
    /// Moves the picture on the screen, but neither the nodes nor what can be pressed.
    Affine effect;
    Color tint;
    /// In screen pixels, before the effect.
    std::optional<Rect> clip;
    bool blocksPointer = true;

    /// Adds a scaling about a point of the screen to the effect.
    void ScaleAbout(Vec2 centre, float scale);
};

/// A component that changes how its node, and all below it, are shown.
class IDisplayModifier {
public:
    virtual ~IDisplayModifier() = default;
    virtual void Modify(DisplayState& state) const = 0;
    /// Whether the node's rectangle can be pressed even where nothing is drawn.
    virtual bool CatchesPointer() const { return false; }
};

/// A graphic, or an area that only catches the pointer, as it is placed on the screen.
struct DisplayItem {
    Node* node = nullptr;
    /// Null for an area.
    Graphic* graphic = nullptr;
    DisplayState state;
    /// From `rect` to screen pixels.
    Affine transform;
    Rect rect;

    bool Catches(Vec2 point) const;
};

/// The active graphics of some canvases in the order of their trees, as they are at this moment: a list
/// is for using at once, not for keeping.
class DisplayList {
public:
    /// The part of a canvas from `node` down.
    static DisplayList Of(Node& node);
    /// Every canvas of every scene.
    static DisplayList OfStage();
    /// What `OfStage().HitAt(point, skip)` finds, without listing everything else.
    static std::optional<DisplayItem> TopOnStage(Vec2 point,
                                                 const std::function<bool(const DisplayItem&)>& skip = {});
    static void Draw(std::span<const DisplayItem> items, DrawQueue& queue);

    const std::vector<DisplayItem>& Items() const { return _items; }
    /// The topmost item that takes a press at a screen point, or null; past those that `skip` is true of.
    const DisplayItem* HitAt(Vec2 point, const std::function<bool(const DisplayItem&)>& skip = {}) const;

private:
    void Add(Node& node, DisplayState state);

    std::vector<DisplayItem> _items;
};

} // namespace engine
