#pragma once

#include "extensions/bundles/AssetBundle.h"

namespace extensions {

/// Why a bundle did not arrive, in the terms of a web request.
struct BundleFailure {
    std::string reason;
    int responseCode = 0;
    std::string error;
};

struct BundleRequest {
    std::string bundleID;
    /// The bundle's folder, as a path or a file:// address.
    std::string url;
    /// With a hash the bundle is kept in the cache, and that version is served from there afterwards.
    std::optional<std::string> hash;
    /// 0 skips the check.
    uint32_t crc = 0;
    /// Called every frame with a fraction of 1.
    std::function<void(float)> onProgress;
};

/// Reads bundles, which on a desktop are folders, at one file a frame, and caches them by version.
class AssetBundleStore final : public Object {
public:
    using Result = std::variant<std::shared_ptr<AssetBundle>, BundleFailure>;

    explicit AssetBundleStore(std::filesystem::path cacheFolder);

    /// The CRC-32 of each file's name and bytes, in the order of the names.
    static uint32_t Checksum(const BundleFiles& files);

    /// A request that is cancelled ends as a failure.
    Task<Result> Fetch(BundleRequest request, CancellationToken abort);
    bool ClearCache(std::string_view bundleID) const;
    bool ClearCache() const;

private:
    std::filesystem::path CacheOf(std::string_view bundleID) const;

    std::filesystem::path _cacheFolder;
};

} // namespace extensions
