#pragma once

#include "game/world/pools/EntityPoolBase.h"

namespace game {

class FishEntity;
class PeloraGameData;
enum class Rarity;

/// Every fish. A fish's record is in the save for as long as the fish is registered here.
class FishEntityPool final : public EntityPoolBase<FishEntity> {
public:
    void DeregisterEntity(const std::string& guid) override;
    void StartAllFish();

    /// Leaves out those being released. An empty id or an absent rarity filters nothing out.
    List GetInSceneFish(const std::string& speciesID = {}, const std::string& setID = {},
                        std::optional<Rarity> rarity = {}) const;
    int GetInSceneFishCount(const std::string& speciesID = {}, const std::string& setID = {},
                            std::optional<Rarity> rarity = {}) const;
    List GetReleasableFish() const;
    List GetHungryFish() const;
    /// Seconds until the last fish can be fed again; -1 when there is nothing to wait for.
    int GetMaxFishFeedWaitTime() const;

private:
    void Inject(Injector& inject) override { inject(_gameData); }
    void SaveEntity(const std::string& guid, const Ref<FishEntity>& fish) override;

    Ref<PeloraGameData> _gameData;
};

} // namespace game
