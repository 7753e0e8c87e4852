#pragma once

#include "engine/render/Sprite.h"

#include <filesystem>

/// The art under content/art. An atlas is a folder of SVG files, and a sprite's key is "Atlas/Name".
namespace engine::Sprites {

/// Null when there is no such sprite. A malformed file throws.
SpritePtr Find(std::string_view key);
SpritePtr Find(std::string_view atlas, std::string_view name);
/// Throws when there is no such sprite.
SpritePtr Get(std::string_view key);

bool HasAtlas(std::string_view atlas);
/// The keys of one atlas, or of all art, in alphabetical order.
std::vector<std::string> Keys(std::string_view atlas = {});

/// Reads size, pivot and border from the root element of an SVG file, and throws with the file and
/// line when they are wrong. Faults in the drawing itself are thrown by `Sprite::Render`.
SpritePtr LoadSvg(std::string key, const std::filesystem::path& file);

/// Where slow paintings are kept between runs. They are not kept until this is called.
void SetCacheFolder(const std::filesystem::path& folder);

} // namespace engine::Sprites
