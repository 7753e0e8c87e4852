#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

/// What tables and texts need of the downloaded files that may replace them.
class IDownloadedContent {
public:
    virtual ~IDownloadedContent() = default;

    virtual bool ManifestContains(std::string_view blobName) const = 0;
    /// Nothing for a file that is missing or empty.
    virtual std::optional<std::string> LoadAndDecrypt(const std::string& assetName) const = 0;
};

} // namespace foundation
