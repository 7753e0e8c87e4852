#pragma once

#include "engine/audio/AudioMixer.h"
#include "foundation/audio/FoundationAudioBase.h"

namespace engine {
class AudioSource;
}

namespace foundation {

/// Plays audio events on fixed pools of the engine's sources. Each event is a task that goes through its
/// passes; a request that finds its pool busy is dropped, not queued.
class FoundationAudioNative : public FoundationAudioBase {
public:
    const AudioMixer& Mixer() const { return _audioMixer; }
    bool IsEventCurrentlyPlaying(const std::string& audioGuid) const;

    // The effects bus is never faded. A fade that is cut short does not call its action.
    void FadeOutBus(AudioGroup group, std::function<void()> onCompleteAction = {},
                    std::optional<float> customFadeOutLevel = {},
                    std::optional<float> customFadeOutTime = {});
    void FadeInBus(AudioGroup group, std::function<void()> onCompleteAction = {},
                   std::optional<float> customFadeInTime = {});

    void PlayCustomAudioEvent(AudioEventPtr data) override;
    void StopMusic() override;
    void StopAmbience() override;
    void StopEvent(const std::string& audioGUID) override;
    void PauseEvent(const std::string& audioGUID) override;
    void ResumeEvent(const std::string& audioGUID) override;
    AudioEventPtr GetActiveAudioEventDataByGUID(const std::string& audioGUID) const override;
    void SetEventVolume(const std::string& audioGUID, float volume) override;
    void SetBackGroundAudio() override;
    void SetForeGroundAudio() override;
    void MuteAudio(bool fadeOut) override;
    void UnmuteAudio(bool fadeIn) override;
    void SetBusVolume(AudioGroup audioBus, float volume) override;
    void SetControllerParameter(const std::string& parameterName, float value) override;
    void CleanUp() override;

protected:
    void Start() override;

    /// The catalogue. A request for one of these ids is played from the record here, in place of its own.
    OrderedMap<std::string, AudioEventPtr> _sharedAudioAssetData;

private:
    struct Pass;
    struct RunningEvent;
    using PassPtr = std::shared_ptr<Pass>;

    void Setup();
    void CreateAudioSources(AudioGroup group, const std::string& nodeName, int count);
    Ref<AudioSource> GetAudioSourceForAudioGroup(AudioGroup group) const;
    void PlayTracks(AudioGroup group, std::string& guid, const std::vector<std::string>& trackIDs) override;
    PassPtr Registered(const std::string& guid) const;

    bool IsRepeatWithinFrame(const std::string& audioID);
    Task<> PlayAudioEventInternalAsync(AudioEventPtr data);
    Task<bool> PlayPass(std::shared_ptr<RunningEvent> event);
    Task<std::shared_ptr<const AudioClip>> LoadClip(std::string audioID);
    PassPtr PlayEvent(const RunningEvent& event, std::shared_ptr<const AudioClip> clip);
    bool IsPassOver(const Pass& pass) const;
    Task<> FadeInEvent(PassPtr pass);
    Task<> FadeOutEvent(PassPtr pass);
    void FreeSource(Pass& pass);

    Task<> FadeBus(AudioGroup group, float target, float seconds, std::function<void()> onCompleteAction);

    AudioMixer _audioMixer{{"Music", "Ambience", "SFX"}};
    std::map<AudioGroup, std::vector<Ref<AudioSource>>> _audioSources;
    std::map<AudioGroup, CancellationSource> _busFades;
    std::map<std::string, std::shared_ptr<const AudioClip>> _loadedClips;
    std::vector<std::shared_ptr<RunningEvent>> _runningEvents;
    /// The latest pass of each GUID. That of a looping event stays after the event has ended.
    std::map<std::string, PassPtr> _cachedActiveTracksLookup;
    std::multiset<std::string> _pausedEvents;
    std::string _multipleEventCatch;
    int64_t _multipleEventFrame = 0;
    bool _setupComplete = false;
};

} // namespace foundation
