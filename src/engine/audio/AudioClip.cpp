/*
 * Finds a sound by its key and works out its length from the frame count and rate.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/SoundFile.h"
#include "engine/data/Content.h"

namespace engine {

AudioClip::AudioClip(std::filesystem::path file) : _file(std::move(file)) {
    const SoundFile sound(_file);
    _length = static_cast<float>(sound.Frames()) / static_cast<float>(sound.Rate());
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& key) {
    const std::filesystem::path parts(key);
    const auto file = Content::Find("sounds", parts.filename(), ".ogg");
    // The search gets only the name, so the folder is checked here. A key must give exactly the
    // folder that directly holds the file; a bare name yields null.
    if (!file || file->parent_path().filename() != parts.parent_path())
        return nullptr;
    return std::make_shared<AudioClip>(*file);
}

} // namespace engine
