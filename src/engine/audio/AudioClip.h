#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

/// A sound under content/sounds. Only its header is read here; a source decodes the rest as it plays.
class AudioClip {
public:
    /// Throws when the file holds no playable sound.
    explicit AudioClip(std::filesystem::path file);

    /// The clip of a key such as "SFX/sfx_tap_card", which is its folder and name; null when there is none.
    static std::shared_ptr<AudioClip> Load(const std::string& key);

    const std::filesystem::path& File() const { return _file; }
    /// In seconds.
    float Length() const { return _length; }

private:
    std::filesystem::path _file;
    float _length;
};

} // namespace engine
