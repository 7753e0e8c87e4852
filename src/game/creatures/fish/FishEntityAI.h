#pragma once

#include "foundation/constants/FishConfigs.h"
#include "game/creatures/fish/FishStates.h"
#include "game/world/EntityInterfaces.h"

namespace engine {
class BoxCollider;
}

namespace foundation {
class IAudioController;
class TimeManager;
} // namespace foundation

namespace game {

class CurrencyManager;
class EntityStatsItem;
class FishEntity;
class HudFishViewController;
class FishEntityAnimation;
class FishEntityData;
class FishEntityLeaderAI;
class FishEntityMovement;
class FishEntityPool;
class FishFeedRewardManager;
class FishReleaseRewardManager;
class InventoryManager;
class FishEntitySocialAI;
class FishSilhouetteAnim;
class FishSkeletonSelector;
class EmphasisParticlesController;
class FoodPotEntity;
class FoodPotEntityPool;
class GlobalEntitySpawner;
class LogEntity;
class LogEntityPool;
class SceneSwimLaneManager;
class PeloraGameData;

/// What a fish does on its own account: it books a seat at a food pot and eats there, swims its lanes,
/// looks for a school, now and then does something special, and leaves the pond when released.
class FishEntityAI final : public Component,
                           public IFoodPotCustomer,
                           public ISwimLaneCustomer,
                           public ILogCustomer {
public:
    static void Describe(Fields<FishEntityAI>& fields);

    void Initialise();

    // Feeding.
    bool BookFoodSpot();
    void WaitToBeFed() {}
    void LeaveFoodSpot();
    /// Leaves the waiting lists of every pot that the fish has joined.
    void LeaveAllWaitingLists();
    const std::shared_ptr<EntityStatsItem>& SheetData() const;
    Vec2 Position() const override;
    std::string DietItemID() const override;
    Vec2 ReceiveFoodPos() const override { return Position(); }
    void OnFoodDragHandle(const std::string& foodID) override;
    bool TryFeedFish(const std::string& foodID, int foodAmount, Vec2 worldPos) override;
    void ForceLeaveFoodPot() override;
    Task<> EatFoodAsync();
    /// True when the grow stage changed.
    bool SetFishStage(int stage);
    Task<> ShowSetStageFeedbackAsync(bool stageChanged);
    void TryShowQuickTipForRemainingCooldown();
    void HandleDietChanged();
    void HandleHurry();
    void DebugFeedFish();
    /// One of the food from the inventory when there is one, else its price in coins.
    void DeductItemOrSoftCurrency(const std::string& foodID, int foodAmount);
    bool CurrentlyEatingFood() const { return _currentlyEatingFood; }

    // Release.
    void BeReleased();
    void PrepareRelease();
    bool WaitingReleasePrepared();
    float StartSwimOut();
    void SwimmingOut();
    void FareWell();
    void SetInteractable(bool enable);
    const Ref<FishSilhouetteAnim>& SilhouetteAnim() const { return _silhouetteAnim; }

    // Lanes and paths.
    std::vector<Vec2> FindRoutineToPos(Vec2 target, bool smoothCurve) const;
    void BookSwimLane();
    void LeaveSwimLane();
    LanePreferences LanePreference() const override;

    // Schools and special actions.
    bool TrySocial();
    void TryTriggerTagAction();
    std::string FilterTagAction(const std::string& tag) const;
    void InitLightHoverAction();
    void InitHeavyHoverAction();
    void InitDartAction();
    void TryInitAngryAction();
    void TryInitAmphibiousAction();
    void OnLogOverturnHandle() override;
    std::string LogCustomID() const;
    void DebugForceToLog();
    float TagCheckTimer() const { return _tagCheckTimer; }

    Ref<FishEntityLeaderAI> LeaderAI;
    Ref<FishEntitySocialAI> SocialAI;
    /// Set when the diet changes while the fish is hungry: it should look for a pot anew.
    bool ReevaluateFoodSpot = false;
    Color ReleaseAnimColor{1, 1, 1, 1};

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Update() override;
    void OnDestroy() override;
    /// Inside the collision box, or near enough to it: both a dropped meal and a developer's feeding ask.
    bool IsWithinReach(Vec2 worldPos) const;
    /// The bubbles and then the sparkles of a meal taken.
    void ShowMealEmphasis();

    Ref<FishEntity> _parentEntity;
    Ref<FishEntityData> _dataComp;
    Ref<FishEntityMovement> _movementComp;
    Ref<FishEntityAnimation> _animationComp;
    Ref<FishSkeletonSelector> _skeletonSelector;
    Ref<BoxCollider> _collisionCollider;
    float _feedingMaxDistance = 2;
    bool _showSilhouetteAnimation = true;
    Ref<FishSilhouetteAnim> _silhouetteAnim;
    Ref<FoodPotEntity> _awaitingFoodpot;
    /// Every pot whose waiting list the fish is on, in the order it joined them.
    std::vector<Ref<FoodPotEntity>> _waitingAtPots;
    float _tagCheckTimer = 0;
    bool _currentlyEatingFood = false;

    Ref<TimeManager> _timeManager;
    std::shared_ptr<FishConfigs> _fishConfigs;
    /// None without the HUD.
    Ref<HudFishViewController> _hudFishViewController;
    Ref<IAudioController> _audioController;
    Ref<CurrencyManager> _currencyManager;
    Ref<PeloraGameData> _gameData;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<FishFeedRewardManager> _fishFeedRewardManager;
    Ref<FishReleaseRewardManager> _fishReleaseRewardManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<FoodPotEntityPool> _foodPotEntityPool;
    Ref<LogEntityPool> _logEntityPool;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    Ref<SceneSwimLaneManager> _swimLaneManager;
    Ref<EmphasisParticlesController> _emphasisParticles;
};

} // namespace game
