#pragma once

#include "foundation/audio/IAudioController.h"
#include "foundation/constants/FishConfigs.h"
#include "support/EngineTest.h"

namespace game {
class EntityStatsItem;
class FishEntity;
class SetStatsItem;
struct EntityBucketFishData;
} // namespace game

/// Hears what the creatures play.
class HeardSounds final : public engine::Object, public foundation::IAudioController {
public:
    void PlayAudioEvent(const std::string& id) override { played.push_back(id); }
    void PlayAudioEvents(const std::vector<std::string>& ids) override {
        played.insert(played.end(), ids.begin(), ids.end());
    }
    void PlayCustomAudioEvent(foundation::AudioEventPtr) override {}
    void PlayCustomAudioEvents(const std::vector<foundation::AudioEventPtr>&) override {}
    std::string GetMusicAudioEventGuid() const override { return ""; }
    bool IsMusicActive() const override { return false; }
    void PlayMusic() override {}
    void PlayMusic(const std::string&) override {}
    void StopMusic() override {}
    std::string GetAmbienceAudioEventGuid() const override { return ""; }
    bool IsAmbienceActive() const override { return false; }
    void PlayAmbience() override {}
    void PlayAmbience(const std::string&) override {}
    void StopAmbience() override {}
    void StopEvent(const std::string&) override {}
    void PauseEvent(const std::string&) override {}
    void ResumeEvent(const std::string&) override {}
    foundation::AudioEventPtr GetActiveAudioEventDataByGUID(const std::string&) const override { return {}; }
    void SetEventVolume(const std::string&, float) override {}
    void SetBackGroundAudio() override {}
    void SetForeGroundAudio() override {}
    void MuteAudio(bool) override {}
    void UnmuteAudio(bool) override {}
    void SetBusVolume(foundation::AudioGroup, float) override {}
    void SetControllerParameter(const std::string&, float) override {}
    void AssignOnValueChangedFunctions() override {}
    void CleanUp() override {}

    int Count(std::string_view id) const { return static_cast<int>(std::ranges::count(played, id)); }

    std::vector<std::string> played;
};

/// A pond with the services that creatures need, in which fish of real figures can be made.
class CreatureFixture : public EngineTest {
protected:
    CreatureFixture();

    /// A species of the carp figure, eaten "I_F_TEST", mature after three feedings.
    std::shared_ptr<game::EntityStatsItem>
    Species(std::string id = "001", std::vector<std::string> flags = {}, std::string figure = "Carp") const;
    /// A started fish, fed `stage` times, last fed `fedAgo` seconds ago.
    engine::Ref<game::FishEntity> MakeFish(std::shared_ptr<game::EntityStatsItem> species, int stage = 0,
                                           engine::Vec2 position = {0, -8}, int fedAgo = 0,
                                           int playerLevel = 5);
    int64_t Now();

    std::shared_ptr<HeardSounds> sounds = std::make_shared<HeardSounds>();
    std::shared_ptr<foundation::FishConfigs> configs = std::make_shared<foundation::FishConfigs>();
    std::shared_ptr<game::SetStatsItem> set;
    engine::Ref<engine::Node> pond;
};
