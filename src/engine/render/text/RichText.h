#pragma once

#include "engine/math/Geometry.h"

#include <vector>

namespace engine {

/// What the open tags ask of a stretch of text.
struct TextFormat {
    std::optional<Color> color;
    /// A factor on the style's size.
    float scale = 1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    std::optional<std::string> link;
};

/// A stretch of one format, as byte offsets into the plain text.
struct TextSpan {
    size_t begin = 0;
    size_t end = 0;
    TextFormat format;
    /// When not empty, the span is one placeholder character that stands for this picture.
    std::string sprite;
};

/// A text with its tags taken out: `<b>`, `<i>`, `<u>`, `<s>`, `<color=#RRGGBB>`, `<size=40>`,
/// `<size=80%>`, `<link=id>`, `<noparse>`, `<br>` and `<sprite name="HC">`. Whatever is not one of
/// these stays as it is written, so parsing never fails.
struct RichText {
    /// Always valid UTF-8.
    std::string plain;
    /// In order, and covering all of `plain`.
    std::vector<TextSpan> spans;

    /// `baseSize` is what an absolute `<size>` is measured against.
    static RichText Parse(std::string_view markup, float baseSize = 32);
    static RichText Literal(std::string_view text);
    /// Makes text from a player or a server safe to put inside markup.
    static std::string Escape(std::string_view text);
};

} // namespace engine
