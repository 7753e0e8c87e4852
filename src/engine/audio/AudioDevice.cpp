/*
 * Opens an OpenAL device with its context, either for the speakers or as a loopback that is mixed
 * on request. Both ways go through `Open`, which lets only one device exist at a time and makes
 * its context current. Callers own the device, and letting go of the last reference closes it.
 */
#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Weak, so that it does not itself keep the device open.
std::weak_ptr<AudioDevice> current;

class OpenAlDevice final : public AudioDevice {
public:
    OpenAlDevice(ALCdevice* device, const ALCint* attributes)
        : _device(device, alcCloseDevice),
          _context(device ? alcCreateContext(device, attributes) : nullptr, DestroyContext) {}

    bool MakeCurrent() { return _context && alcMakeContextCurrent(_context.get()); }

    bool IsConnected() const override {
        // Counts as connected if the query writes nothing.
        ALCint connected = ALC_TRUE;
        alcGetIntegerv(_device.get(), ALC_CONNECTED, 1, &connected);
        return connected;
    }

    std::vector<float> Listen(float seconds) override {
        const auto frames = static_cast<ALCsizei>(std::lround(seconds * LOOPBACK_RATE));
        // Two samples to a frame: half a second is 22050 frames and 44100 floats.
        std::vector<float> samples(2 * static_cast<size_t>(frames));
        alcRenderSamplesSOFT(_device.get(), samples.data(), frames);
        return samples;
    }

private:
    static void DestroyContext(ALCcontext* context) {
        // A context must not be current when it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }

    // Declared before the context so that it is destroyed after it: OpenAL does not close a device
    // that still has contexts.
    std::unique_ptr<ALCdevice, decltype(&alcCloseDevice)> _device;
    std::unique_ptr<ALCcontext, decltype(&DestroyContext)> _context;
};

std::shared_ptr<AudioDevice> Open(ALCdevice* (*open)(const ALCchar*), const ALCint* attributes) {
    if (!current.expired())
        throw std::logic_error("A sound device is already open");
    auto device = std::make_shared<OpenAlDevice>(open(nullptr), attributes);
    // Covers both a missing device and a failed context. Whatever was opened is closed on return,
    // and `current` stays unset, so another attempt is possible.
    if (!device->MakeCurrent())
        return nullptr;
    current = device;
    return device;
}

} // namespace

std::shared_ptr<AudioDevice> AudioDevice::OpenSpeakers() {
    // The game is flat, and the filtering meant for headphones would only colour it.
    const ALCint attributes[] = {ALC_HRTF_SOFT, ALC_FALSE, 0};
    return Open(alcOpenDevice, attributes);
}

std::shared_ptr<AudioDevice> AudioDevice::OpenLoopback() {
    // Must agree with `Listen`, which sizes its buffer for stereo floats at this rate.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 LOOPBACK_RATE,
                                 0};
    auto device = Open(alcLoopbackOpenDeviceSOFT, attributes);
    if (!device)
        throw std::runtime_error("The loopback sound device could not be opened");
    return device;
}

std::shared_ptr<AudioDevice> AudioDevice::Current() {
    return current.lock();
}

} // namespace engine
