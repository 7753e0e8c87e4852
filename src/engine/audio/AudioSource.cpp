/*
 * Turns play, pause and stop requests into a voice that is looked after once a frame. Play only
 * marks the source as playing; the next LateUpdate makes the voice, and later ones send it the
 * settings, feed it and take the position from it. Without a voice, for want of a device or a
 * readable file, the position moves with the frame time, so the source still stops at the clip's
 * length.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace engine {

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
    _pitch = std::clamp(pitch, 0.01f, 8.0f);
}

void AudioSource::SetPan(float pan) {
    _pan = std::clamp(pan, -1.0f, 1.0f);
}

void AudioSource::Play() {
    Stop();
    if (_clip)
        _state = State::Playing;
}

void AudioSource::Stop() {
    _voice.reset();
    _state = State::Stopped;
    _begun = false;
    _position = 0;
}

void AudioSource::Pause() {
    if (_state != State::Playing)
        return;
    _state = State::Paused;
    if (_voice)
        _voice->Pause();
}

void AudioSource::UnPause() {
    // The voice needs no call here: the next LateUpdate feeds it, and Feed starts a source that is
    // not playing.
    if (_state == State::Paused)
        _state = State::Playing;
}

void AudioSource::LateUpdate() {
    if (_state != State::Playing)
        return;
    if (!_begun)
        return Begin();
    // The position stays as last read, and the branch without a voice carries on from there.
    if (_voice && !_voice->IsConnected())
        _voice.reset();

    if (_voice) {
        _voice->Apply(VoiceSettings());
        _voice->Feed();
        _position = _voice->Position();
    } else {
        _position += Time::UnscaledDelta() * _pitch;
    }
    if (_voice ? _voice->IsFinished() : _position >= _clip->Length())
        Stop();
}

void AudioSource::Begin() {
    _begun = true;
    const auto device = AudioDevice::Current();
    if (!device)
        return;
    try {
        _voice = std::make_unique<Voice>(device, _clip->File(), VoiceSettings());
    } catch (const std::runtime_error& error) {
        // A sound that cannot be read is no reason to interrupt the game.
        Log::Warning("{}", error.what());
    }
}

Voice::Settings AudioSource::VoiceSettings() const {
    if (!_output)
        return {_volume, _pitch, _pan};
    return {_volume * _output->Gain(), _pitch, _pan, _output->CutOff()};
}

} // namespace engine
