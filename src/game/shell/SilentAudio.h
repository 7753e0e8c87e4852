/*
 * Answers the whole audio interface without playing or remembering anything: each command has an
 * empty body, and each query gives a fixed "nothing is playing" answer.
 */
#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/Prelude.h"

namespace game {

/// A sound controller that plays nothing, for a game, or a part of one, that runs where nobody listens.
/// Derive to hear what is asked for.
class SilentAudio : public Object, public IAudioController {
public:
    // The overrides remain virtual, so a derived class can replace just the calls it wants to
    // observe.
    void PlayAudioEvent(const std::string&) override {}
    void PlayAudioEvents(const std::vector<std::string>&) override {}
    void PlayCustomAudioEvent(AudioEventPtr) override {}
    void PlayCustomAudioEvents(const std::vector<AudioEventPtr>&) override {}
    std::string GetMusicAudioEventGuid() const override { return {}; }
    // Stays false even straight after PlayMusic, so code that waits for music to become active
    // would not get past that wait here.
    bool IsMusicActive() const override { return false; }
    void PlayMusic() override {}
    void PlayMusic(const std::string&) override {}
    void StopMusic() override {}
    std::string GetAmbienceAudioEventGuid() const override { return {}; }
    bool IsAmbienceActive() const override { return false; }
    void PlayAmbience() override {}
    void PlayAmbience(const std::string&) override {}
    void StopAmbience() override {}
    void StopEvent(const std::string&) override {}
    void PauseEvent(const std::string&) override {}
    void ResumeEvent(const std::string&) override {}
    // Gives a default-made pointer for whatever GUID is passed, including one that was just given
    // to a play call.
    AudioEventPtr GetActiveAudioEventDataByGUID(const std::string&) const override { return {}; }
    void SetEventVolume(const std::string&, float) override {}
    void SetBackGroundAudio() override {}
    void SetForeGroundAudio() override {}
    void MuteAudio(bool) override {}
    void UnmuteAudio(bool) override {}
    void SetBusVolume(AudioGroup, float) override {}
    void SetControllerParameter(const std::string&, float) override {}
    void AssignOnValueChangedFunctions() override {}
    void CleanUp() override {}
};

} // namespace game
