#include "engine/io/KeyFile.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"

namespace engine {

KeyFile::KeyFile(std::filesystem::path file) : _file(std::move(file)) {
    const std::optional<std::string> text = Files::Read(_file);
    try {
        _values = Json::MakeObject(Json::Parse(text.value_or("{}")).Entries());
    } catch (const JsonError&) {
        Files::SetAside(_file);
    }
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
        Files::Write(_file, _values.Dump(true) + "\n");
    }
    return _values.At(name).AsString();
}

} // namespace engine
