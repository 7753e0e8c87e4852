#pragma once

#include <memory>
#include <vector>

namespace engine {

/// Where sound goes. Sources play through the device that is open when they start; with none open they
/// keep time in silence. A device stays open for as long as somebody holds it, and only one may be open.
class AudioDevice {
public:
    static constexpr int LOOPBACK_RATE = 44100;

    /// The system's default output, or null when it has none.
    static std::shared_ptr<AudioDevice> OpenSpeakers();
    /// A device that plays only as fast as `Listen` is called.
    static std::shared_ptr<AudioDevice> OpenLoopback();
    static std::shared_ptr<AudioDevice> Current();

    virtual ~AudioDevice() = default;

    /// False once the output has been unplugged.
    virtual bool IsConnected() const = 0;
    /// Mixes the next stretch of a loopback device's sound, as interleaved left and right samples.
    virtual std::vector<float> Listen(float seconds) = 0;
};

} // namespace engine
