#pragma once

#include "game/Prelude.h"

namespace game {

class FishEntity;
class EggSlotEntity;
class EggSlotEntityPool;
class FishEntityPool;
class MapBucket;
class PeloraGameData;

/// How many creatures the pond holds. Every egg in a slot and every fish counts against a cap that grows
/// with each room that is open. The cap and the count are worked out when asked; the manager only
/// announces when either may have changed.
class MapManager final : public Object {
public:
    static constexpr int BASE_POPULATION = 3;
    static constexpr int POPULATION_GROWTH_PER_ROOM = 3;

    void ManualStart();
    void CleanUp();

    MapBucket& MapData() const;
    int CurrentMaxPopulation() const;
    int CurrentPopulation() const;
    /// Never below 0, though loaded data may hold more than the cap.
    int RemainingPopulation() const { return std::max(0, CurrentMaxPopulation() - CurrentPopulation()); }
    bool HasRoomForFish() const { return CurrentPopulation() < CurrentMaxPopulation(); }

private:
    void Inject(Injector& inject) override;
    void OnEggCreated(const Ref<EggSlotEntity>&) { Announce(); }
    void OnSpeciesReleased(const Ref<FishEntity>&) { Announce(); }
    void OnRoomUnlocked(int) { Announce(); }
    void Announce();

    Ref<PeloraGameData> _gameData;
    Ref<EggSlotEntityPool> _eggSlotPool;
    Ref<FishEntityPool> _fishPool;
};

} // namespace game
