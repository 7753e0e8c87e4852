#pragma once

#include "game/Prelude.h"

namespace foundation {
class TimeManager;
}

namespace game {

class DecorSlotEntity;
class DecorSlotEntityPool;
class EggSlotEntity;
class EggSlotEntityPool;
class FishEntity;
class FishEntityPool;
class IHurryable;
class PeloraGameData;

/// Chooses the one thing in the pond that a video may hurry: of those with a long wait, the one with the
/// most time left under an hour, once two hours have passed since the last such hurry. The main scene
/// shows its button while there is one.
class EntityAdHurryManager final : public Object, public ITickable {
public:
    static constexpr int ENTITY_BASE_COOL_DOWN_TIME = 7200;
    static constexpr int ENTITY_REMAINING_COOL_DOWN_TIME = 3600;

    void ManualStart();
    void CleanUp();
    /// Looks again about once a second.
    void Tick() override;

    bool IsAdReady() const;
    /// Whether the thing of that id is the one that a video may hurry now.
    bool CanShowHurryWithAdButton(const std::string& entityID);
    /// Brings the chosen thing into view.
    void SelectEntity();
    /// A video has just hurried something: the button goes until the next is allowed.
    void EntityVideoWatchedTimeUpdated();
    int64_t LastEntityVideoWatchedTime() const;
    static bool IsCooldownGreaterThan2Hours(int seconds) { return seconds > 7199; }
    static bool IsRemainingCooldownLessThan1Hour(int seconds) {
        return seconds >= 1 && seconds < ENTITY_REMAINING_COOL_DOWN_TIME;
    }
    /// Of those with less than an hour left, the one with the most; the earlier of two that tie.
    static Ref<IHurryable> PickHighestHurryable(const std::vector<Ref<IHurryable>>& entities);

    /// Show (true) or hide the main scene's button.
    Event<bool> OnDisplayHurryAdHurryButton;

private:
    void Inject(Injector& inject) override {
        inject(_fishPool, _eggSlotPool, _gameData, _timeManager);
        inject.Optional(_decorSlotPool);
    }

    /// Keeps a thing only while it lives, and only when its whole wait is long.
    void TryAdd(const Ref<IHurryable>& entity);
    /// The first of the list only, so that a thing that stands twice stays once.
    void RemoveFirst(const Ref<IHurryable>& entity);
    Ref<IHurryable> SelectHighestHurryable();
    void UpdateButton();

    void OnEggCreated(const Ref<EggSlotEntity>& slot);
    void OnEggHatched(const Ref<EggSlotEntity>& slot);
    void OnSpeciesCreated(const Ref<FishEntity>& fish);
    void OnSpeciesReleased(const Ref<FishEntity>& fish);
    void OnDecorPlaced(const Ref<DecorSlotEntity>& slot);
    void OnDecorRemoved(const Ref<DecorSlotEntity>& slot);

    Ref<FishEntityPool> _fishPool;
    Ref<EggSlotEntityPool> _eggSlotPool;
    /// Absent where there are no decorations.
    Ref<DecorSlotEntityPool> _decorSlotPool;
    Ref<PeloraGameData> _gameData;
    Ref<TimeManager> _timeManager;

    std::vector<Ref<IHurryable>> entitiesList;
    Ref<IHurryable> _highestHurryable;
    bool _isManagerStarted = false;
    float _timer = 0;
    float _delayTime = 1;
    bool _previousIsHighestHurryable = false;
};

} // namespace game
