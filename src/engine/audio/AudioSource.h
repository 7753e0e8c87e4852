#pragma once

#include "engine/Core.h"
#include "engine/audio/Voice.h"

namespace engine {

class AudioClip;

/// Plays one clip at a time, once through, into a group of a mixer. Changes are heard from the end of the
/// frame. Without a sound device nothing is decoded, and the position follows the loop's time.
class AudioSource final : public Component {
public:
    /// Stops what was playing. A clip that has finished stays until it is replaced.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetOutput(std::shared_ptr<const AudioMixerGroup> output) { _output = std::move(output); }

    float Volume() const { return _volume; }
    /// From 0 to 1.
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    /// A factor of speed: 2 is an octave up.
    void SetPitch(float pitch);
    float Pan() const { return _pan; }
    /// From -1 on the left to 1 on the right. A stereo clip keeps its own placing.
    void SetPan(float pan);

    /// Starts the clip from its beginning.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    /// False while paused.
    bool IsPlaying() const { return _state == State::Playing; }
    /// Seconds into the clip; 0 once it has stopped.
    float Position() const { return static_cast<float>(_position); }

protected:
    void LateUpdate() override;
    void OnDisable() override { Stop(); }

private:
    enum class State { Stopped, Playing, Paused };

    Voice::Settings VoiceSettings() const;
    void Begin();

    std::shared_ptr<const AudioClip> _clip;
    std::shared_ptr<const AudioMixerGroup> _output;
    std::unique_ptr<Voice> _voice;
    State _state = State::Stopped;
    bool _begun = false;
    double _position = 0;
    float _volume = 1;
    float _pitch = 1;
    float _pan = 0;
};

} // namespace engine
