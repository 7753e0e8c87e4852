/*
 * Works out per-user folders from environment variables, each with a usual place under the home
 * folder to fall back on; only the data folder can be moved while the program runs.
 */
#include "engine/io/Paths.h"

#include <pwd.h>
#include <unistd.h>

namespace engine::Paths {
namespace {

namespace fs = std::filesystem;

fs::path movedData;

fs::path Home() {
    if (const char* home = std::getenv("HOME"); home && *home) {
        return home;
    }
    if (const passwd* user = getpwuid(getuid())) {
        return user->pw_dir;
    }
    throw std::runtime_error("There is no home folder: set HOME");
}

// By the desktop's convention a relative path in the variable does not count.
fs::path Under(const char* variable, const char* usualPlace) {
    const char* given = std::getenv(variable);
    return (given && *given == '/' ? fs::path(given) : Home() / usualPlace) / "reedmere";
}

} // namespace

fs::path Data() {
    return movedData.empty() ? Under("XDG_DATA_HOME", ".local/share") : movedData;
}

void SetData(const fs::path& folder) {
    // Made absolute at once, so that a later change of working directory does not move the folder.
    // Empty stays empty, which Data() takes as not moved.
    movedData = folder.empty() ? folder : absolute(folder);
}

fs::path Cache() {
    return Under("XDG_CACHE_HOME", ".cache");
}

fs::path Config() {
    return Under("XDG_CONFIG_HOME", ".config");
}

} // namespace engine::Paths
