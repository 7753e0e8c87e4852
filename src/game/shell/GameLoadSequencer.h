#pragma once

#include "game/Prelude.h"

namespace login {
class IPersistenceManager;
}

namespace platform {
class MailController;
}

namespace game {

class ATTManager;
class BuffManager;
class CollectionManager;
class DecorManager;
class EffectsViewController;
class EntityAdHurryManager;
class AdPlayController;
class ShopPackManager;
class ShopPurchaseHandler;
class LTOManager;
class NewsManager;
class PeloraLeaderboardManager;
class PeloraStatisticsManager;
class PeloraTimeManager;
class HCCharacterEntityController;
class TutorialCharacterController;
class MainHudController;
class MapViewController;
class MissionManager;
class PlayerEventLoader;
class PopupLimiter;
class ReviewPromptManager;
class HCCharacterManager;
class PlayerLevelManager;
class FaderSceneController;
class InputControls;
class ItemManager;
class MapManager;
class SpeciesReference;
class SummonManager;
class SoftGuidanceManager;
class PeloraSharedNotificationManager;
class TutorialViewController;

/// Brings the main game scene to life and takes it apart again.
class IGameLoadSequencer {
public:
    virtual ~IGameLoadSequencer() = default;
    /// True when the save was sound and every stage ran to its end.
    virtual Task<bool> RunLoadSequence(CancellationToken token) = 0;
    virtual Task<> Cleanup() = 0;
};

/// The one place that knows the order in which the game's services start: the managers that hold data and
/// rules, the world, the HUDs, and the controllers that make the game play. Clean-up runs it backwards.
class SharedGameLoadSequencer : public Object, public IGameLoadSequencer {
public:
    Task<bool> RunLoadSequence(CancellationToken token) override;
    Task<> Cleanup() override;

protected:
    void Inject(Injector& inject) override;

    // Each stage answers whether the token still stands at its end. A stage runs whatever came before it.
    virtual Task<bool> LoadBackgroundManagers(CancellationToken token);
    virtual Task<> CleanupBackgroundManagers();
    virtual Task<bool> LoadGameWorld(CancellationToken token);
    virtual Task<> CleanupGameWorld();
    virtual Task<bool> LoadHuds(CancellationToken token);
    virtual Task<> CleanupHuds();
    virtual Task<bool> StartGameplayControllers(CancellationToken token);
    virtual Task<> CleanupGameplayControllers();
    void CallAfterGameLoad();

private:
    Ref<PeloraTimeManager> _timeManager;
    Ref<SpeciesReference> _speciesReference;
    Ref<ItemManager> _itemManager;
    Ref<CollectionManager> _collectionManager;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<BuffManager> _buffManager;
    Ref<HCCharacterManager> _hcCharacterManager;
    Ref<MapManager> _mapManager;
    Ref<SummonManager> _summonManager;
    Ref<LTOManager> _ltoManager;
    Ref<NewsManager> _newsManager;
    Ref<PeloraStatisticsManager> _statisticsManager;
    Ref<PeloraLeaderboardManager> _leaderboardManager;
    Ref<EntityAdHurryManager> _entityAdHurryManager;
    Ref<ShopPurchaseHandler> _shopPurchaseHandler;
    Ref<ShopPackManager> _shopPackManager;
    Ref<AdPlayController> _adPlayController;
    Ref<DecorManager> _decorManager;
    Ref<MissionManager> _missionManager;
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<MailController> _mailController;
    Ref<EffectsViewController> _effectsViewController;
    Ref<MapViewController> _mapViewController;
    Ref<TutorialCharacterController> _tutorialCharacterController;
    Ref<HCCharacterEntityController> _hcCharacterEntityController;
    Ref<ATTManager> _attManager;
    Ref<InputControls> _inputControls;
    Ref<IPersistenceManager> _persistenceManager;
    Ref<MainHudController> _mainHudController;
    Ref<PopupLimiter> _popupLimiter;
    Ref<ReviewPromptManager> _reviewPromptManager;
    Ref<TutorialViewController> _tutorialViewController;
    Ref<SoftGuidanceManager> _softGuidanceManager;
    Ref<PeloraSharedNotificationManager> _sharedNotificationManager;
};

/// This game's order: the fader's bar is full once the world and the HUDs are up.
class BrennockGameLoadSequencer final : public SharedGameLoadSequencer {
protected:
    void Inject(Injector& inject) override;
    Task<bool> StartGameplayControllers(CancellationToken token) override;

private:
    Ref<FaderSceneController> _fader;
};

} // namespace game
