#pragma once

#include "engine/render/Bitmap.h"

#include <chrono>
#include <filesystem>
#include <functional>

namespace engine {

/// Keeps paintings on disk between runs. It is only ever a short cut: a missing, damaged or
/// unwritable file means that the drawing is painted again.
class ArtCache {
public:
    /// A painting that took less than `worthKeeping` is quicker made again than stored.
    /// Paintings that no run has used for months are removed here.
    explicit ArtCache(std::filesystem::path folder,
                      std::chrono::milliseconds worthKeeping = std::chrono::milliseconds(15));

    /// The stored painting of exactly this source and size, or else what `paint` gives.
    Bitmap Fetch(std::string_view source, Vec2Int size, const std::function<Bitmap()>& paint) const;

private:
    std::filesystem::path _folder;
    std::chrono::milliseconds _worthKeeping;
};

} // namespace engine
