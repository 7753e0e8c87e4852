#pragma once

#include "foundation/constants/FishConfigs.h"
#include "game/shell/SilentAudio.h"
#include "support/EngineTest.h"

namespace game {
class EntityStatsItem;
class FishEntity;
class SetStatsItem;
struct EntityBucketFishData;
} // namespace game

/// Hears what the creatures play.
class HeardSounds final : public game::SilentAudio {
public:
    void PlayAudioEvent(const std::string& id) override { played.push_back(id); }
    void PlayAudioEvents(const std::vector<std::string>& ids) override {
        played.insert(played.end(), ids.begin(), ids.end());
    }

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
