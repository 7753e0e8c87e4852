#pragma once

#include "foundation/audio/IAudioController.h"

namespace engine {
class Preferences;
}

namespace foundation {

class FoundationCore;
class FoundationUserData;

/// What every audio controller shares: the player's volumes, the names of the buses, the default tracks,
/// and falling silent when the window loses the focus.
class FoundationAudioBase : public Component, public IAudioController {
public:
    enum class DeviceAudioStates { Backgrounded, Foregrounded };

    static void Describe(Fields<FoundationAudioBase>& fields);

    float MusicVolume() const { return _volumes.musicVolume; }
    void SetMusicVolume(float volume) { _volumes.musicVolume = volume; }
    float AmbientVolume() const { return _volumes.ambientVolume; }
    void SetAmbientVolume(float volume) { _volumes.ambientVolume = volume; }
    float SFXVolume() const { return _volumes.sfxVolume; }
    void SetSFXVolume(float volume) { _volumes.sfxVolume = volume; }
    AudioControllerSaveData GetSaveData() const { return _volumes; }

    /// The level in decibels that the player's volume asks for; negative infinity for a volume of 0.
    float GetTargetBusVolume(AudioGroup group) const;
    static float CalculateMixerLevels(float playerDataValue, float projectOffset);
    /// The mixer parameter that holds a bus's level.
    static std::string GetBusNameAsString(AudioGroup group);

    void AssignOnValueChangedFunctions() override;

    void PlayAudioEvent(const std::string& audioEventID) override;
    void PlayAudioEvents(const std::vector<std::string>& audioEventIDList) override;
    void PlayCustomAudioEvents(const std::vector<AudioEventPtr>& dataList) override;

    std::string GetMusicAudioEventGuid() const override { return _musicGuid; }
    bool IsMusicActive() const override { return !_musicGuid.empty(); }
    void PlayMusic() override;
    void PlayMusic(const std::string& customMusicAudioEventID) override;
    /// Replaces the music by tracks that take turns at random. Throws when there are none.
    void PlayMusic(const std::vector<std::string>& trackIDs);

    std::string GetAmbienceAudioEventGuid() const override { return _ambienceGuid; }
    bool IsAmbienceActive() const override { return !_ambienceGuid.empty(); }
    void PlayAmbience() override;
    void PlayAmbience(const std::string& customAmbienceAudioEventID) override;
    void PlayAmbience(const std::vector<std::string>& trackIDs);

protected:
    void Inject(Injector& inject) override;
    void Start() override;

    /// Replaces what `guid` names by a new looping event. Only called on the active controller.
    virtual void PlayTracks(AudioGroup group, std::string& guid,
                            const std::vector<std::string>& trackIDs) = 0;
    /// Takes the volumes from the preferences, and from the user data where those have none.
    void LoadLocalAudioData();

    /// False for a back end that is not the one in use, which then plays nothing.
    bool _correctControllerActive = true;
    DeviceAudioStates _currentDeviceAudioState = DeviceAudioStates::Foregrounded;
    float _minBusVolume = -80;
    float _maxBusVolume = 0;
    float _busVolumeFadeDuration = 3;
    std::vector<std::string> _musicTracksIDs;
    std::vector<std::string> _ambienceTracksIDs;
    std::string _musicGuid;
    std::string _ambienceGuid;
    /// Cancelled when the controller is destroyed.
    CancellationToken _token = DestroyToken();

private:
    void UpdateMusicVolume(float oldValue, float newValue);
    void UpdateAmbienceVolume(float oldValue, float newValue);
    void UpdateSFXVolume(float oldValue, float newValue);
    void ApplyAndSave(AudioGroup group, const std::string& preferenceKey, float volume);
    void BubbleOnAppFocusChange(bool isFocused);

    Ref<FoundationUserData> _foundationUserData;
    Ref<FoundationCore> _foundationCore;
    Ref<Preferences> _preferences;
    AudioControllerSaveData _volumes{0, 0, 0};
    float _musicVolumeProjectOffset = 1;
    float _ambientVolumeProjectOffset = 1;
    float _sfxVolumeProjectOffset = 1;
};

} // namespace foundation
