#pragma once

#include <string>

namespace engine {

/// From back to front. The world and the screen share these, so a canvas can lie between two sprites.
enum class SortingLayer {
    Backdrop,
    Background,
    Midground,
    Default,
    Actors,
    Foreground,
    Effects,
    UI,
    Overlay,
};

std::string SortingLayerName(SortingLayer layer);
/// Throws for an unknown name.
SortingLayer SortingLayerNamed(std::string_view name);

/// A place in the drawing order. What shares a place is drawn in the order in which it was queued.
struct Sorting {
    SortingLayer layer = SortingLayer::Default;
    int order = 0;

    auto operator<=>(const Sorting&) const = default;
};

} // namespace engine
