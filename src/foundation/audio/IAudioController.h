#pragma once

#include "foundation/audio/AudioTools.h"

namespace foundation {

/// Plays all of the game's sound. An event id such as "SFX/sfx_ui_button_generic" says what to play, and a
/// GUID names one event while it runs. A GUID that is empty or unknown is ignored.
class IAudioController {
public:
    virtual ~IAudioController() = default;

    /// Plays a sound once. The same id twice running within a frame is played only once.
    virtual void PlayAudioEvent(const std::string& audioEventID) = 0;
    virtual void PlayAudioEvents(const std::vector<std::string>& audioEventIDList) = 0;
    virtual void PlayCustomAudioEvent(AudioEventPtr data) = 0;
    virtual void PlayCustomAudioEvents(const std::vector<AudioEventPtr>& dataList) = 0;

    /// Empty while there is no music.
    virtual std::string GetMusicAudioEventGuid() const = 0;
    virtual bool IsMusicActive() const = 0;
    /// Starts the default music, unless there is music already.
    virtual void PlayMusic() = 0;
    /// Replaces the music. An empty id is ignored.
    virtual void PlayMusic(const std::string& customMusicAudioEventID) = 0;
    virtual void StopMusic() = 0;

    // The ambience works as the music does.
    virtual std::string GetAmbienceAudioEventGuid() const = 0;
    virtual bool IsAmbienceActive() const = 0;
    virtual void PlayAmbience() = 0;
    virtual void PlayAmbience(const std::string& customAmbienceAudioEventID) = 0;
    virtual void StopAmbience() = 0;

    /// Fades an event out. One that has not begun to sound never will.
    virtual void StopEvent(const std::string& audioGUID) = 0;
    virtual void PauseEvent(const std::string& audioGUID) = 0;
    virtual void ResumeEvent(const std::string& audioGUID) = 0;
    /// Null until the event has begun to sound.
    virtual AudioEventPtr GetActiveAudioEventDataByGUID(const std::string& audioGUID) const = 0;
    /// From 0 to 1.
    virtual void SetEventVolume(const std::string& audioGUID, float volume) = 0;

    /// Falls silent, and pauses the music and the ambience.
    virtual void SetBackGroundAudio() = 0;
    virtual void SetForeGroundAudio() = 0;
    virtual void MuteAudio(bool fadeOut) = 0;
    virtual void UnmuteAudio(bool fadeIn) = 0;

    /// In decibels. Ends a fade of that bus.
    virtual void SetBusVolume(AudioGroup audioBus, float volume) = 0;
    /// Sets a parameter of the mixer by its name.
    virtual void SetControllerParameter(const std::string& parameterName, float value) = 0;
    /// Follows the volumes of the user data from now on. Call it again after they have been reloaded.
    virtual void AssignOnValueChangedFunctions() = 0;
    /// Cuts off what is sounding and forgets all GUIDs. A looping event goes on with its next pass.
    virtual void CleanUp() = 0;
};

} // namespace foundation
