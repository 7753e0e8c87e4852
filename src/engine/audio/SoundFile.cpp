/*
 * Opens a sound through libsndfile, refuses what is not a whole mono or stereo one, and hands out
 * its samples as floats from front to back.
 */
#include "engine/audio/SoundFile.h"

#include <fmt/format.h>
#include <sndfile.h>

#include <stdexcept>

namespace engine {

SoundFile::SoundFile(const std::filesystem::path& path) : _file(nullptr, sf_close) {
    SF_INFO info{};
    _file.reset(sf_open(path.c_str(), SFM_READ, &info));
    if (!_file)
        throw std::runtime_error(fmt::format("{}: {}", path.string(), sf_strerror(nullptr)));
    // A stream that was cut off reports the largest possible length.
    if (info.frames <= 0 || info.frames == SF_COUNT_MAX || info.channels > 2)
        throw std::runtime_error(fmt::format("{}: not a whole mono or stereo sound", path.string()));
    _channels = info.channels;
    _rate = info.samplerate;
    _frames = info.frames;
}

std::vector<float> SoundFile::Read(int frames) {
    std::vector<float> samples(static_cast<size_t>(frames * _channels));
    // Cut to what was really read: 1000 stereo frames need room for 2000 floats, but with 100
    // frames left only 200 remain.
    samples.resize(static_cast<size_t>(sf_readf_float(_file.get(), samples.data(), frames) * _channels));
    return samples;
}

} // namespace engine
