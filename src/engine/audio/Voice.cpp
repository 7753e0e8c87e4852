#include "engine/audio/Voice.h"

#include "engine/audio/AudioDevice.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>
#include <AL/efx.h>

#include <cmath>

namespace engine {
namespace {

// Three seconds in hand carry the music through a slow scene load.
constexpr int CHUNKS_PER_SECOND = 4;
constexpr size_t CHUNKS_AHEAD = 12;

/// OpenAL's low-pass has no cut-off, only a gain at 5 kHz. This is what a two-pole filter leaves there.
float TrebleGain(float cutOffHz) {
    constexpr float REFERENCE_HZ = 5000;
    if (cutOffHz >= AudioMixerGroup::OPEN_HZ)
        return 1;
    return 1 / std::sqrt(1 + std::pow(REFERENCE_HZ / cutOffHz, 4.0f));
}

int Query(ALuint source, ALenum property) {
    ALint value = 0;
    alGetSourcei(source, property, &value);
    return value;
}

} // namespace

Voice::Voice(std::shared_ptr<AudioDevice> device, const std::filesystem::path& path, const Settings& settings)
    : _device(std::move(device)), _file(path) {
    alGenSources(1, &_source);
    alGenFilters(1, &_filter);
    alFilteri(_filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, _file.Channels() == 2);
    Send(settings);
    Feed();
}

Voice::~Voice() {
    alDeleteSources(1, &_source);
    alDeleteFilters(1, &_filter);
    for (const Chunk& chunk : _queued)
        alDeleteBuffers(1, &chunk.buffer);
}

void Voice::Apply(const Settings& settings) {
    if (settings != _settings)
        Send(settings);
}

void Voice::Send(const Settings& settings) {
    _settings = settings;
    alSourcef(_source, AL_GAIN, settings.gain);
    alSourcef(_source, AL_PITCH, settings.pitch);
    // Panning is a place on a half circle in front of the listener.
    alSource3f(_source, AL_POSITION, settings.pan, 0, -std::sqrt(1 - settings.pan * settings.pan));
    alFilterf(_filter, AL_LOWPASS_GAINHF, TrebleGain(settings.lowPassHz));
    alSourcei(_source, AL_DIRECT_FILTER, static_cast<ALint>(_filter));
}

void Voice::Pause() {
    alSourcePause(_source);
}

void Voice::Feed() {
    // Read first: were the source to stop after its buffers are counted, playing would repeat them.
    const bool playing = Query(_source, AL_SOURCE_STATE) == AL_PLAYING;
    for (int played = Query(_source, AL_BUFFERS_PROCESSED); played > 0; --played) {
        Chunk chunk = _queued.front();
        _queued.pop_front();
        alSourceUnqueueBuffers(_source, 1, &chunk.buffer);
        alDeleteBuffers(1, &chunk.buffer);
        _framesPlayed += chunk.frames;
    }
    // Two chunks a frame soon fill the queue, without making one frame pay for all of it.
    for (int chunks = 0; chunks < 2 && _queued.size() < CHUNKS_AHEAD; ++chunks)
        QueueChunk();
    if (!playing && !_queued.empty())
        alSourcePlay(_source);
}

void Voice::QueueChunk() {
    const std::vector<float> samples = _file.Read(_file.Rate() / CHUNKS_PER_SECOND);
    if (samples.empty())
        return;
    Chunk chunk{0, static_cast<int>(samples.size()) / _file.Channels()};
    alGenBuffers(1, &chunk.buffer);
    alBufferData(chunk.buffer, _file.Channels() == 2 ? AL_FORMAT_STEREO_FLOAT32 : AL_FORMAT_MONO_FLOAT32,
                 samples.data(), static_cast<ALsizei>(samples.size() * sizeof(float)), _file.Rate());
    alSourceQueueBuffers(_source, 1, &chunk.buffer);
    _queued.push_back(chunk);
}

bool Voice::IsConnected() const {
    return _device->IsConnected();
}

double Voice::Position() const {
    return static_cast<double>(_framesPlayed + Query(_source, AL_SAMPLE_OFFSET)) / _file.Rate();
}

} // namespace engine
