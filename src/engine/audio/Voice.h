#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundFile.h"

#include <deque>

namespace engine {

class AudioDevice;

/// One playing of a file on a device. It decodes only a little ahead of what is heard, so a long piece of
/// music costs no more memory than a click.
class Voice {
public:
    struct Settings {
        float gain = 1;
        float pitch = 1;
        float pan = 0;
        float lowPassHz = AudioMixerGroup::OPEN_HZ;

        bool operator==(const Settings&) const = default;
    };

    Voice(std::shared_ptr<AudioDevice> device, const std::filesystem::path& path, const Settings& settings);
    ~Voice();
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    void Apply(const Settings& settings);
    void Pause();
    /// Tops up the decoded sound, and plays if it was paused or had run dry. Call it every frame that the
    /// voice should be heard.
    void Feed();

    bool IsConnected() const;
    /// As of the last `Feed`.
    bool IsFinished() const { return _queued.empty(); }
    /// Seconds into the file.
    double Position() const;

private:
    struct Chunk {
        unsigned buffer;
        int frames;
    };

    void Send(const Settings& settings);
    void QueueChunk();

    std::shared_ptr<AudioDevice> _device;
    SoundFile _file;
    Settings _settings;
    unsigned _source = 0;
    unsigned _filter = 0;
    std::deque<Chunk> _queued;
    int64_t _framesPlayed = 0;
};

} // namespace engine
