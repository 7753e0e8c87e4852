#pragma once

#include "engine/math/Geometry.h"

namespace engine {

enum class TextAlign { Left, Center, Right };
enum class VerticalAlign { Top, Middle, Bottom };

/// How a text looks where its tags say nothing. Lengths are in the units of the text's box.
struct TextStyle {
    std::string font = "Quicksand";
    float size = 32;
    /// When above 0, a text that does not fit its box shrinks, down to this size.
    float minSize = 0;
    bool bold = true;
    bool italic = false;
    /// False shows tags as they are written.
    bool rich = true;
    bool wrap = true;
    TextAlign align = TextAlign::Center;
    VerticalAlign verticalAlign = VerticalAlign::Middle;
    /// A factor on the distance between lines.
    float lineSpacing = 1;

    Color color{};
    float outlineWidth = 0;
    Color outlineColor = Color::Black();
    /// y is up, so a shadow below the text has a negative y.
    Vec2 shadowOffset{};
    Color shadowColor = Color::Clear();

    bool operator==(const TextStyle&) const = default;
};

} // namespace engine
