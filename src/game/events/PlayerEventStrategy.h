#pragma once

#include "engine/scene/Factory.h"
#include "game/events/EventStages.h"
#include "game/events/IEventStrategy.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventMilestoneManager.h"
#include "game/events/PlayerEventScoreProvider.h"

namespace foundation {
class AnalyticsManager;
class IAudioController;
class TimeManager;
} // namespace foundation

namespace game {

class DecorManager;
class DecorSlotEntityPool;
class EggSlotEntityPool;
class EventEndController;
class EventEntityPool;
class EventGlow;
class EventIntroController;
class EventUnlockerEntity;
class FishEntity;
class FishEntityPool;
class FoodPotEventEntity;
class FoodPotEntityPool;
class ForcedItemManager;
class GachaController;
class GiftEntityPool;
class GlobalEntitySpawner;
class IGlowableEntity;
class InventoryManager;
class MapViewController;
class MasterCancellation;
class PeloraGameData;
class PlayerEventConfig;
class PlayerEventStartRequirements;
class PlayerEventTutorialViewController;
class PlayerLevelManager;
class SceneEntity;
class ShopMenuController;

/// Runs a full event: its own fish set, food and decorations, event experience along a track of
/// milestones, the event board of the gacha, event packs in the shop, its tutorial, and at its end the
/// return of every event item to its ordinary form.
class PlayerEventStrategy final : public IEventStrategy {
public:
    explicit PlayerEventStrategy(std::shared_ptr<PlayerEventConfig> eventConfig);

    Task<bool> IsEventPrerequisitesMet(CancellationToken token) override;
    Task<bool> PreloadEvent(CancellationToken token) override;
    Task<> StartupEvent(CancellationToken token) override;
    Task<> ResumeEvent(CancellationToken token) override;
    Task<> StopEvent(CancellationToken token) override;
    Task<> CleanupEvent(CancellationToken token) override;
    std::string ToString() const override { return "PlayerEventStrategy"; }

    const std::shared_ptr<PlayerEventConfig>& EventConfig() const { return _eventConfig; }
    /// Null until the event is preloaded.
    const std::shared_ptr<PlayerEventDataHelper>& DataHelper() const { return _dataHelper; }
    const std::shared_ptr<PlayerEventMilestoneManager>& MilestoneManager() const { return _milestoneManager; }
    const std::shared_ptr<PlayerEventScoreProvider>& ScoreProvider() const { return _scoreProvider; }

    /// From the start of the event's end until it is resumed again; the event pots stop offering
    /// event food meanwhile.
    bool HasPlayerJustFinishedEvent() const { return _hasPlayerJustFinishedEvent; }
    bool HasPlayerStartedEvent() const { return IsStageFlagSet(EventStages::ChestsOpen); }
    /// Whether every bit of `stage` is set; always for `PreEvent`.
    bool IsStageFlagSet(EventStages stage) const;
    void SetStageFlag(EventStages stage, bool isSet);

    bool IsEventDecor(const std::string& decorSpeciesID) const;
    /// Whether an earlier event's tutorial was finished, so that this one may be skipped.
    bool IsTutorialSkippable() const;
    /// Called by the event tutorial once all of its steps are done.
    void OnTutorialCompleteHandle();
    /// Unloads the event tutorial, marking it done when the player skipped it.
    void TerminateTutorials(bool skipped);
    static void AddChestsToSpawnList(std::vector<ItemInfo>& itemsToSpawn, const std::string& chestID,
                                     int amount);
    /// At the end: every chest of the event that is still shut goes, because what it holds would come out in
    /// forms that nothing converts any more.
    static void RemoveEventUnlockers(const EventEntityPool& pool);
    Task<> ShowEventFoodpot(std::string foodpotGUID);
    Task<> HideEventFoodpot(std::string foodpotGUID);

    Task<> DebugRestartProgress(CancellationToken token);
    void DebugShowIntroPanel();
    void DebugShowEndingPanel();

protected:
    void Inject(Injector& inject) override;

private:
    bool IsEventActive() const;
    Task<Ref<EventUnlockerEntity>> CreateEventUnlocker(CancellationToken token);
    void SetupListeners();
    void CleanupListeners();
    void OnSpeciesCreated(Ref<FishEntity> fish);
    void OnSpeciesReleased(Ref<FishEntity> fish);
    Task<> GiveExtraRewardAfterRelease(Ref<FishEntity> fish, CancellationToken token);
    void MarkFishInEvent(FishEntity& fish);
    void MarkFishOutOfEvent(FishEntity& fish);
    void AttachGlow(SceneEntity& entity);
    void RemoveGlows(SceneEntity& entity);
    /// Logs an error when there is none.
    Ref<FoodPotEventEntity> FindEventFoodpot(const std::string& foodpotGUID) const;
    void RefreshEventFoodpots();
    void RemoveEventGlows();
    void ConvertEventDecorations();
    void ConvertEventFood();
    void ConvertEventCraftingItems();
    void RemoveEventGifts();

    std::shared_ptr<PlayerEventConfig> _eventConfig;
    std::shared_ptr<PlayerEventDataHelper> _dataHelper;
    std::shared_ptr<PlayerEventMilestoneManager> _milestoneManager;
    std::shared_ptr<PlayerEventScoreProvider> _scoreProvider;
    std::vector<std::pair<std::string, Ref<EventGlow>>> _eventGlowList;
    bool _isPreloaded = false;
    bool _hasPlayerJustFinishedEvent = false;
    bool _listening = false;

    Ref<PlayerEventStartRequirements> _startRequirements;
    std::shared_ptr<PlayerEventConfigurationSO> _configuration;
    Ref<PlayerEventDataHelper::Factory> _dataHelperFactory;
    Ref<PlayerEventScoreProvider::Factory> _scoreProviderFactory;
    Ref<PlayerEventMilestoneManager::Factory> _milestoneManagerFactory;
    Ref<PlayerEventTutorialViewController> _tutorialViewController;
    Ref<EventIntroController> _eventIntroController;
    Ref<EventEndController> _eventEndController;
    Ref<PeloraGameData> _gameData;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<FoodPotEntityPool> _foodPotEntityPool;
    Ref<GiftEntityPool> _giftEntityPool;
    Ref<EventEntityPool> _eventEntityPool;
    Ref<DecorManager> _decorManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    Ref<engine::Factory<EventGlow>> _glowFactory;
    Ref<foundation::TimeManager> _timeManager;
    Ref<MasterCancellation> _masterCancellation;
    Ref<GachaController> _gachaController;
    Ref<ForcedItemManager> _forcedItemManager;
    Ref<ShopMenuController> _shopMenuController;
    Ref<MapViewController> _mapViewController;
    Ref<foundation::AnalyticsManager> _analyticsManager;
    Ref<foundation::IAudioController> _audioController;
};

} // namespace game
