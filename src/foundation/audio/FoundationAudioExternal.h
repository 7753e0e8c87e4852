#pragma once

#include "foundation/audio/FoundationAudioBase.h"

namespace foundation {

/// The controller for a build whose sound comes from outside the engine. It is never the active one here,
/// and makes no sound.
class FoundationAudioExternal final : public FoundationAudioBase {
public:
    FoundationAudioExternal();

    void SetMusicAudioEventGuid(std::string guid) { _musicGuid = std::move(guid); }
    void SetAmbienceAudioEventGuid(std::string guid) { _ambienceGuid = std::move(guid); }

    void PlayCustomAudioEvent(AudioEventPtr) override {}
    void StopMusic() override {}
    void StopAmbience() override {}
    void StopEvent(const std::string&) override {}
    void PauseEvent(const std::string&) override {}
    void ResumeEvent(const std::string&) override {}
    AudioEventPtr GetActiveAudioEventDataByGUID(const std::string&) const override { return nullptr; }
    void SetEventVolume(const std::string&, float) override {}
    void SetBackGroundAudio() override;
    void SetForeGroundAudio() override {}
    void MuteAudio(bool) override {}
    void UnmuteAudio(bool) override {}
    void SetBusVolume(AudioGroup, float) override {}
    void SetControllerParameter(const std::string&, float) override {}
    void CleanUp() override {}

private:
    void PlayTracks(AudioGroup group, std::string& guid, const std::vector<std::string>& trackIDs) override;
};

} // namespace foundation
