/*
 * Paintings are kept as PNG files, looked up by source and size before anything is painted. Each
 * load renews the file's modification time, and the constructor removes files by that time, so age
 * counts from the last use.
 */
#include "engine/render/ArtCache.h"

#include "engine/io/Files.h"
#include "engine/task/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::chrono::days UNUSED_FOR_TOO_LONG{90};

std::optional<Bitmap> Load(const fs::path& file) {
    std::error_code missing;
    // Setting the time also tests that the file exists, since it fails on a missing one.
    fs::last_write_time(file, fs::file_time_type::clock::now(), missing);
    if (missing) {
        return std::nullopt;
    }
    try {
        return Bitmap::Decode(Files::Read(file).value_or(""));
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

void Store(const fs::path& file, const Bitmap& bitmap) {
    try {
        Files::Write(file, bitmap.EncodePng());
    } catch (const std::runtime_error& error) {
        Log::Info("Painted art is not being kept: {}", error.what());
    }
}

} // namespace

ArtCache::ArtCache(fs::path folder, std::chrono::milliseconds worthKeeping)
    : _folder(std::move(folder)), _worthKeeping(worthKeeping) {
    const auto oldest = fs::file_time_type::clock::now() - UNUSED_FOR_TOO_LONG;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(_folder, ignored)) {
        if (entry.path().extension() == ".png" && entry.last_write_time(ignored) < oldest) {
            fs::remove(entry.path(), ignored);
        }
    }
}

Bitmap ArtCache::Fetch(std::string_view source, Vec2Int size, const std::function<Bitmap()>& paint) const {
    const fs::path file =
        _folder / fmt::format("{:016x}-{}x{}.png", std::hash<std::string_view>()(source), size.x, size.y);
    // The name holds only a hash and the requested size, so the decoded size is compared too.
    if (std::optional<Bitmap> stored = Load(file); stored && stored->Size() == size) {
        return std::move(*stored);
    }
    const auto start = std::chrono::steady_clock::now();
    Bitmap painted = paint();
    // Only the painting itself is timed: with a threshold of 15 ms, one that took 20 ms is stored
    // and one that took 10 ms is not.
    if (std::chrono::steady_clock::now() - start >= _worthKeeping) {
        Store(file, painted);
    }
    return painted;
}

} // namespace engine
