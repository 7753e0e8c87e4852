#pragma once

#include "engine/ui/DisplayList.h"

namespace engine {

/// A text that runs into something beside it, drawn by another child of the text's parent (`other`, that
/// child) in the same canvas: another text, or a picture drawn over part of it. A picture behind the text is
/// its backing, and no overlap; nor is one drawn over the whole of it, as a shade is.
struct TextOverlap {
    Ref<Node> text;
    Ref<Node> other;
};

/// The overlaps of the texts of a display list, as it is drawn now.
std::vector<TextOverlap> FindTextOverlaps(const DisplayList& list);

/// Part of the layout check: throws once a text of the canvas at `canvas` has run over something beside it
/// for a while. Passing overlaps, as one part of a panel slides past another, are let be. Each call is one
/// frame's look.
void CheckTextOverlaps(Node& canvas);

} // namespace engine
