/*
 * Holds the settings as one JSON object in memory, read once on construction and written back
 * whole. A second object remembers what the file last held, and saving compares the two to skip
 * needless writes. Changes stay in memory until Save() runs, which destruction also does.
 */
#include "engine/io/Preferences.h"

#include "engine/io/Files.h"
#include "engine/io/Paths.h"
#include "engine/task/Log.h"

namespace engine {

Preferences::Preferences() : _file(Paths::Data() / "preferences.json") {
    try {
        if (const auto text = Files::Read(_file))
            _saved = _values = Json::MakeObject(Json::Parse(*text).Entries());
    } catch (const std::exception& error) {
        Log::Warning("The preferences cannot be read and are set aside: {}", error.what());
        Files::SetAside(_file);
    }
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Json& value = _values.At(key);
    return value.IsInteger() ? static_cast<int>(value.AsInteger()) : fallback;
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Json& value = _values.At(key);
    return value.IsNumber() ? static_cast<float>(value.AsNumber()) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string fallback) const {
    const Json& value = _values.At(key);
    return value.IsString() ? value.AsString() : std::move(fallback);
}

void Preferences::Save() {
    if (_values == _saved)
        return;
    try {
        Files::Write(_file, _values.Dump(true));
        // Reached only when the write has not thrown, so after a failure the two still differ and
        // the next Save() tries again.
        _saved = _values;
    } catch (const std::exception& error) {
        Log::Error("The preferences cannot be saved: {}", error.what());
    }
}

} // namespace engine
