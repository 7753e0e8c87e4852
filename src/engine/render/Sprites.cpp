/*
 * Indexes the SVG files of the art folder by key and makes a sprite of each when it is first
 * looked up. `Get` and both forms of `Find` end in the same lookup, while `Keys` and `HasAtlas`
 * read the index without loading art. Each sprite carries a painter that reads its file again for
 * every painting and goes through the cache if one is set. The lock guards only the cache pointer,
 * so lookups in the index must stay on one thread.
 */
#include "engine/render/Sprites.h"

#include "engine/data/Content.h"
#include "engine/render/ArtCache.h"
#include "engine/render/Svg.h"

#include <mutex>

namespace engine::Sprites {
namespace {

struct Entry {
    std::filesystem::path file;
    /// Null until it is asked for.
    SpritePtr sprite;
};

using Index = std::map<std::string, Entry, std::less<>>;

/// Paintings are fetched on other threads too, so a new folder never pulls the old one from under them.
std::mutex cacheMutex;
std::shared_ptr<const ArtCache> cache;

std::shared_ptr<const ArtCache> CurrentCache() {
    const std::lock_guard lock(cacheMutex);
    return cache;
}

// Rebuilds the index when the content's revision has changed, dropping its sprites; whoever still
// holds one keeps it alive.
Index& CurrentIndex() {
    static Index index;
    static std::optional<int> revision;
    if (revision != Content::Revision()) {
        index.clear();
        for (const std::filesystem::path& file : Content::List("art", ".svg")) {
            // Only the file's own folder goes into the key: `art/Fish/carp.svg` becomes
            // `Fish/carp`. Of two files with the same key, the one listed later wins.
            index[(file.parent_path().filename() / file.stem()).string()] = {file, nullptr};
        }
        // Set last, so that a listing that throws is tried again on the next call.
        revision = Content::Revision();
    }
    return index;
}

} // namespace

SpritePtr Find(std::string_view key) {
    Index& index = CurrentIndex();
    const auto found = index.find(key);
    if (found == index.end()) {
        return nullptr;
    }
    Entry& entry = found->second;
    if (!entry.sprite) {
        // If this throws, the entry stays null and the next lookup reads the file again.
        entry.sprite = LoadSvg(found->first, entry.file);
    }
    return entry.sprite;
}

SpritePtr Find(std::string_view atlas, std::string_view name) {
    return Find(fmt::format("{}/{}", atlas, name));
}

SpritePtr Get(std::string_view key) {
    if (SpritePtr sprite = Find(key)) {
        return sprite;
    }
    throw ContentError(fmt::format("unknown sprite \"{}\"", key));
}

bool HasAtlas(std::string_view atlas) {
    return !atlas.empty() && !Keys(atlas).empty();
}

std::vector<std::string> Keys(std::string_view atlas) {
    const Index& index = CurrentIndex();
    // The slash keeps `Fish` from matching `Fishes/carp` too.
    const std::string prefix = atlas.empty() ? "" : fmt::format("{}/", atlas);
    std::vector<std::string> keys;
    for (auto entry = index.lower_bound(prefix); entry != index.end() && entry->first.starts_with(prefix);
         ++entry) {
        keys.push_back(entry->first);
    }
    return keys;
}

SpritePtr LoadSvg(std::string key, const std::filesystem::path& file) {
    const std::string text = Content::ReadText(file);
    const Sprite::Shape shape = Svg::ReadShape(text, file);
    // Lettering goes through the text system, which belongs to the main thread; shapes and
    // gradients may be painted anywhere.
    const auto paintsOn = Svg::HasText(text) ? Sprite::PaintsOn::MainThread : Sprite::PaintsOn::AnyThread;
    return std::make_shared<Sprite>(
        std::move(key), shape,
        [file, extent = shape.size](Vec2Int pixels) {
            const std::string text = Content::ReadText(file);
            const auto paint = [&] { return Svg::Paint(text, file, extent, pixels); };
            const std::shared_ptr<const ArtCache> stored = CurrentCache();
            return stored ? stored->Fetch(text, pixels, paint) : paint();
        },
        paintsOn);
}

void SetCacheFolder(const std::filesystem::path& folder) {
    // Made before the lock is taken, so that painting threads do not wait for it.
    auto fresh = std::make_shared<const ArtCache>(folder);
    const std::lock_guard lock(cacheMutex);
    cache = std::move(fresh);
}

} // namespace engine::Sprites
