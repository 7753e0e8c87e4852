#pragma once

#include "foundation/constants/FishConfigs.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/messages/MessagePost.h"
#include "game/tutorial/TutorialNode.h"
#include "guidance/GuidanceItemConfig.h"

namespace guidance {
class GuidanceTargetInUI;
}

namespace game {

class AquapediaController;
class AquapediaSpeciesInfoController;
class HudFoodPotViewController;
class CollectionManager;
class EggSlotEntity;
class EggSlotEntityPool;
class HudFoodPotViewController;
class EntityStatsItem;
class FishEntity;
class FishEntityData;
class FishEntityPool;
class FoodPotEntity;
class FoodPotEntityPool;
class InventoryManager;
class MapManager;
class PeloraGameData;
class PlayerEventStartRequirements;
class PlayerLevelManager;
class SceneMarkerManager;
class TutorialCharacterController;

/// What the two feeding steps share: the pot they point at, and the record of how the player uses it.
class TutorialFeedingStep : public TutorialNode {
public:
    /// The tutorial points at the first room's pot under this name until its panel is open.
    static constexpr std::string_view FOOD_SPOT_TARGET_ID = "FoodSpot003";
    static void EnsureFoodSpotTarget(const FoodPotEntityPool& pots);

    /// Starts when a fish of the step's kind and a pot in an open room are there; skipped otherwise.
    Task<> ActiveNode(CancellationToken token) override;

protected:
    void Inject(Injector& inject) override;
    void Cleanup() override;
    /// Whether the step waits for this fish.
    virtual bool IsFishToFeed(const FishEntityData& data) const = 0;
    virtual Task<> StartUpAsync() = 0;
    /// The first pot in an open room; empty when there is none.
    Ref<FoodPotEntity> FindFoodPot() const;
    void ListenToFoodPot();
    Task<> ShowDialogAndPanToThePot();

    std::vector<Ref<FishEntity>> _fishEntities;
    Ref<FoodPotEntity> _foodPotEntity;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<FoodPotEntityPool> _foodPotEntityPool;
    /// Its panel is closed when the step ends.
    Ref<HudFoodPotViewController> _foodPotViewController;
    Ref<AnalyticsManager> _analyticsManager;
    std::shared_ptr<PondConfigs> _pondConfigs;
};

/// Feed each fish that has never eaten: a finger drags food from the pot onto the first hungry one.
class TutorialFeedFishOnce final : public TutorialFeedingStep {
public:
    static void Describe(Fields<TutorialFeedFishOnce>& fields);

    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsFishToFeed(const FishEntityData& data) const override;
    Task<> StartUpAsync() override;
    void PointToAHungerFish(const Ref<FishEntity>& fish);
    void OnFishFedHandle(const Ref<FishEntity>& fish);

    Ref<TutorialCharacterController> _tutorialCharacterController;
};

/// Go on feeding until every fish that was young when the step began has grown up.
class TutorialFeedFishMature final : public TutorialFeedingStep {
public:
    static void Describe(Fields<TutorialFeedFishMature>& fields);

    void Cleanup() override;

private:
    bool IsFishToFeed(const FishEntityData& data) const override;
    Task<> StartUpAsync() override;
    void HandleOnFishMatured(const std::string& fishGUID);
};

/// Release the grown fish. Meanwhile their release tips come back almost at once.
class TutorialReleaseFish final : public TutorialNode {
public:
    static void Describe(Fields<TutorialReleaseFish>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet();
    Task<> StartUpAsync();
    void OnFishReleasedHandle(const Ref<FishEntity>& fish);

    std::vector<Ref<FishEntity>> _fishToRelease;
    OrderedMap<std::string, Ref<Component>> _guidanceTargets;
    std::optional<ValueRange> _originalReleaseTipHidingSec;
    Ref<FishEntityPool> _fishEntityPool;
    std::shared_ptr<FishConfigs> _fishConfigs;
};

/// Hatch the eggs that are ready; the guide stands by and the camera shows the first. Never skipped.
class TutorialHatchEgg final : public TutorialNode {
public:
    static void Describe(Fields<TutorialHatchEgg>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet();
    Task<> StartUpAsync();
    void OnEggReadyToHatchHandle(const std::string& slotGUID);
    /// Heard once the fish is out of its egg, so that the step after this one finds it.
    void OnEggHatchedHandle(const Ref<FishEntity>& fish);

    std::vector<Ref<EggSlotEntity>> _readyToHatchEggSlots;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<TutorialCharacterController> _tutorialCharacterController;
    /// Absent outside the pond.
    Ref<SceneMarkerManager> _sceneMarkerManager;
};

/// Hurry an egg of a slow species with diamonds, once the player is far enough along to have one.
class TutorialHurryEgg final : public TutorialNode {
public:
    static void Describe(Fields<TutorialHurryEgg>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;

protected:
    bool ShouldLogSceneAnalytics() const override { return false; }

private:
    void Inject(Injector& inject) override;
    bool FindEggEntityToHurry();
    bool IsPrerequisitesMet();
    void CheckStartup();
    Task<> StartUpAsync();
    void RefreshGuidance();
    void OnXPGainHandle(int xp);
    void OnPlayerLevelupHandle(int level);
    void OnCheckStartHandle(const Ref<EggSlotEntity>& slot);
    void OnEggHurriedHandle(const std::string& speciesID);
    void OnEggReadyBeforeHurriedHandle(const std::string& slotGUID);
    bool IsPlayerEventLevelReached() const;

    int _levelToStart = 3;
    std::string _speciesToHurry = "003";
    Ref<EggSlotEntity> _eggEntityToHurry;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<CollectionManager> _collectionManager;
    /// Whose player-event level skips the step; absent where events are not bound.
    Ref<PlayerEventStartRequirements> _startRequirements;
};

/// Craft eggs of one species in the book. Eggs made count across restarts.
class TutorialCraftEgg final : public TutorialNode {
public:
    static void Describe(Fields<TutorialCraftEgg>& fields);

    Task<> ActiveNode(CancellationToken token) override;
    void Cleanup() override;
    int HatchedEggNum() const { return _hatchedEggNum; }

private:
    void Inject(Injector& inject) override;
    bool IsPrerequisitesMet();
    void StopWaiting();
    Task<> StartUpAsync();
    int EggsStillToCraft() const { return _eggNumToHatch - _hatchedEggNum; }
    void OnInventoryModifiedHandle();
    void OnSpeciesReleasedHandle(const Ref<FishEntity>& fish);
    void OnPlayerLevelUpHandle(int level);
    void OnEggCreatedHandle(const Ref<EggSlotEntity>& slot);
    void OnCraftPageShownHandle(const std::string& speciesID);
    void OnCraftPageUpdatedHandle(const CraftCount& page);
    /// While the book is open, the card of the species to make is a target.
    void PointAtSpeciesCard();
    void ForgetSpeciesCard();

    std::string _eggSpeciesIDToHatch = "017";
    int _eggNumToHatch = 3;
    int _maxLevelForThis = 3;
    int _hatchedEggNum = 0;
    int _cachedCraftNumAtCraftPage = -1;
    std::vector<ItemInfo> _craftingCosts;
    std::vector<GuidanceItemConfig> _guidanceItemConfigs;
    bool _waiting = false;

    Ref<AquapediaController> _aquapediaController;
    Ref<AquapediaSpeciesInfoController> _speciesInfoController;
    Ref<GuidanceTargetInUI> _speciesCardTarget;
    Ref<InventoryManager> _inventoryManager;
    Ref<MapManager> _mapManager;
    Ref<PeloraGameData> _peloraGameData;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<IDatabaseTable<EntityStatsItem>> _speciesTable;
};

} // namespace game
