#pragma once

#include "engine/render/Sprite.h"

#include <filesystem>

/// Reads and paints SVG files. Both functions throw a `ContentError` for a file that is wrong.
namespace engine::Svg {

/// From the root element: `width` and `height` or else `viewBox`, `data-pivot`, `data-border` and
/// `data-max-density`.
Sprite::Shape ReadShape(std::string_view text, const std::filesystem::path& file);
/// Whether the drawing has lettering of its own, which needs the text system to paint.
bool HasText(std::string_view text);
/// Paints a drawing that measures `extent` into `pixels`.
Bitmap Paint(std::string_view text, const std::filesystem::path& file, Vec2 extent, Vec2Int pixels);

} // namespace engine::Svg
