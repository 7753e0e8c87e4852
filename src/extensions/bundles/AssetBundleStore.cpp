/*
 * Serves bundles as maps from relative file name to bytes, read from a source folder or from a
 * cached copy of the requested version. A fetch reads the folder, compares the checksum, builds
 * the bundle and only then writes the cache, so content that fails an earlier step is not stored.
 * Cached versions lie at cache folder, bundle, hash, which lets one bundle or the whole cache be
 * cleared by removing one folder. Exceptions raised while fetching come back as failure values.
 */
#include "extensions/bundles/AssetBundleStore.h"

#include "engine/io/Files.h"

namespace extensions {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view FILE_SCHEME = "file://";

/// Identifiers and hashes come from manifests, so they are never used in a path as they stand.
std::string FolderName(std::string_view text) {
    // The leading underscore gives even an empty text a folder of its own. Other bytes than
    // letters and digits turn into hex, so "a/b" becomes "_a%2fb" and cannot add a path level; the
    // percent sign is escaped too, which keeps different texts apart.
    std::string name = "_";
    for (const unsigned char c : text)
        name += std::isalnum(c) ? std::string(1, static_cast<char>(c)) : fmt::format("%{:02x}", c);
    return name;
}

Task<BundleFiles> ReadFolder(fs::path folder, std::function<void(float)> onProgress,
                             CancellationToken abort) {
    std::vector<fs::path> paths;
    // The paths are collected before any file is read because the progress fraction needs the
    // final count.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            paths.push_back(entry.path());
    }

    BundleFiles files;
    for (const fs::path& path : paths) {
        co_await NextFrame(abort);
        files[path.lexically_relative(folder)] = Content::ReadText(path);
        if (onProgress)
            onProgress(static_cast<float>(files.size()) / static_cast<float>(paths.size()));
    }
    co_return files;
}

/// The folder appears whole or not at all. A cache that cannot be written only costs time.
void WriteFolder(const fs::path& folder, const BundleFiles& files) {
    // FolderName escapes dots, so no cached version can have this name. As a sibling of the target
    // it can be put in place by a plain rename.
    const fs::path partial = folder.string() + ".partial";
    try {
        // Files left by an interrupted write would otherwise move into the finished folder with
        // the new ones.
        fs::remove_all(partial);
        for (const auto& [name, bytes] : files)
            Files::Write(partial / name, bytes);
        // Fetch takes an existing folder as a complete version, so the rename has to come after
        // the last write.
        fs::rename(partial, folder);
    } catch (const std::exception& error) {
        Log::Warning("Could not cache a bundle: {}", error.what());
    }
}

bool RemoveFolder(const fs::path& folder) {
    std::error_code error;
    // A folder that does not exist is no error here, so clearing an empty cache reports success.
    fs::remove_all(folder, error);
    return !error;
}

} // namespace

AssetBundleStore::AssetBundleStore(fs::path cacheFolder) : _cacheFolder(std::move(cacheFolder)) {
    try {
        Files::CreateFolder(_cacheFolder);
    } catch (const std::exception&) {
        Log::Info("Cache path is invalid {0}", _cacheFolder.string());
    }
}

uint32_t AssetBundleStore::Checksum(const BundleFiles& files) {
    constexpr uint32_t POLYNOMIAL = 0xEDB88320;
    // The running value carries over from one file to the next, so their order matters. No files
    // at all give 0.
    uint32_t crc = ~0u;
    for (const auto& [name, bytes] : files) {
        for (const unsigned char byte : name + bytes) {
            crc ^= byte;
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (crc & 1 ? POLYNOMIAL : 0);
        }
    }
    return ~crc;
}

Task<AssetBundleStore::Result> AssetBundleStore::Fetch(BundleRequest request, CancellationToken abort) {
    // Without a hash this path goes unused, since both the lookup and the write test the hash
    // first.
    const fs::path cached = CacheOf(request.bundleID) / FolderName(request.hash.value_or(""));
    const std::string source =
        request.url.substr(request.url.starts_with(FILE_SCHEME) ? FILE_SCHEME.size() : 0);
    try {
        co_await NextFrame(abort);
        const bool isCached = request.hash && fs::is_directory(cached);
        // A cached version skips both source checks, so it is served even when its source is
        // remote or gone.
        if (!isCached && source.find("://") != std::string::npos)
            co_return BundleFailure{"Network Error", 0, "Bundles are read from folders only"};
        if (!isCached && !fs::is_directory(source))
            co_return BundleFailure{"Http Error", 404, "Not found"};

        const BundleFiles files =
            co_await ReadFolder(isCached ? cached : fs::path(source), request.onProgress, abort);
        // Cached copies are checked as well, not just fresh reads.
        if (request.crc != 0 && request.crc != Checksum(files))
            co_return BundleFailure{"Unknown Error", 0, "The checksum does not match"};
        auto bundle = std::make_shared<AssetBundle>(files);
        if (request.hash && !isCached)
            WriteFolder(cached, files);
        co_return bundle;
    } catch (const Cancelled&) {
        co_return BundleFailure{"Network Error", 0, "Request aborted"};
    } catch (const std::exception& error) {
        co_return BundleFailure{"Unknown Error", 0, error.what()};
    }
}

bool AssetBundleStore::ClearCache(std::string_view bundleID) const {
    return RemoveFolder(CacheOf(bundleID));
}

bool AssetBundleStore::ClearCache() const {
    return RemoveFolder(_cacheFolder);
}

fs::path AssetBundleStore::CacheOf(std::string_view bundleID) const {
    return _cacheFolder / FolderName(bundleID);
}

} // namespace extensions
