/*
 * Moves plain text between storage and memory; parsing is left to the templates in the header. The
 * functions for the persistent path only put the data folder in front of the name and pass on to
 * the file functions, which turn exceptions into a result and log lines.
 */
#include "foundation/data/JsonDataUtility.h"

#include "engine/data/Assets.h"
#include "engine/io/Files.h"
#include "engine/io/Paths.h"

namespace foundation::JsonDataUtility {

std::optional<std::string> LoadFromResources(const std::string& assetName) {
    const auto asset = Assets::Find<TextAsset>(assetName);
    if (!asset) {
        Log::Info("Error loading asset from resources: {}", assetName);
        return std::nullopt;
    }
    Log::Info("{} loaded from resources.", assetName);
    return asset->text;
}

std::optional<std::string> LoadFromPersistentDataPath(const std::string& assetName) {
    return LoadFromFile(Paths::Data() / assetName);
}

// A missing file and a failed read both come back as `nullopt`, so a caller can't tell them apart;
// only the log messages differ.
std::optional<std::string> LoadFromFile(const std::filesystem::path& path) {
    try {
        auto text = Files::Read(path);
        if (!text)
            Log::Info("File does not exist at {}", path.string());
        return text;
    } catch (const std::exception& error) {
        Log::Info("Error loading from file: {}", path.string());
        Log::Info("{}", error.what());
        return std::nullopt;
    }
}

bool SaveToPersistentDataPath(const std::string& assetName, std::string_view contents) {
    return SaveToFile(Paths::Data() / assetName, contents);
}

// True means that the write returned without throwing. The caller has to look at the result, since
// no exception of the standard kind gets out.
bool SaveToFile(const std::filesystem::path& path, std::string_view contents) {
    try {
        Files::Write(path, contents);
        return true;
    } catch (const std::exception& error) {
        Log::Info("Error writing to file: {}", path.string());
        Log::Info("{}", error.what());
        return false;
    }
}

} // namespace foundation::JsonDataUtility
