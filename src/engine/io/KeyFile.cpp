#include "engine/io/KeyFile.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"

namespace engine {

namespace {

/// The file's text, nothing when it is missing. A folder or anything else that stands where the file belongs
/// holds no keys, and is set aside as a damaged file is; a file that cannot be read is not the game's to
/// replace, so the player is told which it is.
std::optional<std::string> ReadKeys(const std::filesystem::path& file) {
    try {
        return Files::Read(file);
    } catch (const std::filesystem::filesystem_error& error) {
        std::error_code unknown;
        const std::filesystem::file_status status = std::filesystem::symlink_status(file, unknown);
        if (!unknown && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
            Files::SetAside(file)) {
            return std::nullopt;
        }
        throw std::runtime_error(
            fmt::format("The file {} cannot be read: {}. Make it readable, or move it and "
                        "its folder's other files elsewhere, and start again.",
                        file.string(), error.code().message()));
    }
}

/// The keys of one of the two files, nothing when it is missing or damaged (and then set aside).
std::optional<Json> ReadObject(const std::filesystem::path& file) {
    const std::optional<std::string> text = ReadKeys(file);
    if (!text) {
        return std::nullopt;
    }
    try {
        return Json::MakeObject(Json::Parse(*text).Entries());
    } catch (const JsonError&) {
        Files::SetAside(file);
        return std::nullopt;
    }
}

} // namespace

KeyFile::KeyFile(std::filesystem::path file) : _file(std::move(file)), _backup(BackupOf(_file)) {
    const std::optional<Json> kept = ReadObject(_file);
    const std::optional<Json> copy = ReadObject(_backup);
    // The file's own keys win; the copy fills in what the file lost.
    if (copy) {
        _values = *copy;
    }
    if (kept) {
        for (const auto& [name, value] : kept->Entries()) {
            _values[name] = value;
        }
    }
    if (!_values.Entries().empty() && (!kept || !copy || *kept != _values || *copy != _values)) {
        Keep();
    }
}

std::filesystem::path KeyFile::BackupOf(const std::filesystem::path& file) {
    return file.parent_path() / (file.stem().string() + "_backup" + file.extension().string());
}

std::string KeyFile::Secret(const std::string& name, size_t length) {
    std::string secret =
        Get(name, [length] { return Crypto::Base64Encode(Crypto::RandomBytes(length)).substr(0, length); });
    if (secret.size() != length) {
        throw std::runtime_error(
            fmt::format("{}: \"{}\" must have {} characters", _file.string(), name, length));
    }
    return secret;
}

std::string KeyFile::Identifier(const std::string& name) {
    return Get(name, Crypto::NewUuid);
}

std::string KeyFile::Get(const std::string& name, const std::function<std::string()>& make) {
    if (!_values.At(name).IsString()) {
        _values[name] = make();
        Keep();
    }
    return _values.At(name).AsString();
}

void KeyFile::Keep() {
    const std::string text = _values.Dump(true) + "\n";
    Files::Write(_file, text);
    Files::Write(_backup, text);
}

} // namespace engine
