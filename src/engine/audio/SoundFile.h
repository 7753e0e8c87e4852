#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct sf_private_tag;

namespace engine {

/// An open mono or stereo sound file, decoded a piece at a time.
class SoundFile {
public:
    /// Throws `std::runtime_error`, naming the file, when it holds no playable sound.
    explicit SoundFile(const std::filesystem::path& path);

    int Channels() const { return _channels; }
    int Rate() const { return _rate; }
    int64_t Frames() const { return _frames; }

    /// The next interleaved samples: fewer than asked for near the end, and none after it.
    std::vector<float> Read(int frames);

private:
    std::unique_ptr<sf_private_tag, int (*)(sf_private_tag*)> _file;
    int _channels = 0;
    int _rate = 0;
    int64_t _frames = 0;
};

} // namespace engine
