#pragma once

#include "engine/data/Json.h"
#include "engine/task/Object.h"

#include <filesystem>

namespace engine {

/// Small settings of this device, by name, in a file of the data folder. Changes last once they are saved.
class Preferences final : public Object {
public:
    /// A damaged file is set aside, and the preferences start empty.
    Preferences();

    bool HasKey(std::string_view key) const { return _values.Find(key) != nullptr; }
    void DeleteKey(std::string_view key) { _values.Erase(key); }

    // A value of another kind counts as absent.
    int GetInt(std::string_view key, int fallback = 0) const;
    float GetFloat(std::string_view key, float fallback = 0) const;
    std::string GetString(std::string_view key, std::string fallback = {}) const;

    void SetInt(std::string_view key, int value) { _values[key] = value; }
    void SetFloat(std::string_view key, float value) { _values[key] = value; }
    void SetString(std::string_view key, std::string value) { _values[key] = std::move(value); }

    /// Writes the file if anything has changed. A failure is logged.
    void Save();

private:
    void OnDestroy() override { Save(); }

    std::filesystem::path _file;
    Json _values = Json::MakeObject();
    Json _saved = _values;
};

} // namespace engine
