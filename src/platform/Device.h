#pragma once

#include <string>

namespace platform {

enum class RuntimePlatform { Desktop, Android, IPhone };

/// What the client knows of the machine that it runs on.
struct Device {
    /// Made once and kept through logouts: the server finds a device's guests by it.
    std::string uniqueIdentifier;
    RuntimePlatform platform = RuntimePlatform::Desktop;
    std::string manufacturer;
};

} // namespace platform
