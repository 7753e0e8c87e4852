#pragma once

#include "engine/data/Json.h"

#include <filesystem>
#include <functional>

namespace engine {

/// Settings that are made at random when first asked for, and then kept: a JSON object of texts. They are
/// kept twice, in the file and in a copy beside it ("device.json" and "device_backup.json"), since a lost key
/// cannot be made again: whichever of the two is whole brings the other back.
class KeyFile {
public:
    /// A file that is not such an object, or a folder in its place, is set aside. One that cannot be read
    /// throws, saying which and what to do.
    explicit KeyFile(std::filesystem::path file);

    /// Where the copy of a file's keys is kept.
    static std::filesystem::path BackupOf(const std::filesystem::path& file);

    /// A secret of that many characters. Throws when the file holds one of another length.
    std::string Secret(const std::string& name, size_t length);
    /// An identifier; one that is made here is a UUID.
    std::string Identifier(const std::string& name);

private:
    std::string Get(const std::string& name, const std::function<std::string()>& make);
    void Keep();

    std::filesystem::path _file;
    std::filesystem::path _backup;
    Json _values = Json::MakeObject();
};

} // namespace engine
