#pragma once

#include "engine/animation/Ease.h"
#include "game/Prelude.h"
#include "game/data/IManualStartManager.h"

namespace foundation {
class ILocalisationProvider;
}

namespace game {

class CollectionManager;
class CurrencyManager;
class DecorManager;
class DecorSlotEntity;
class DecorSlotEntityPool;
class EggSlotEntity;
class EggSlotEntityPool;
class FishEntity;
class GlobalEntitySpawner;
class FishEntityPool;
class FoodPotEntityPool;
class GachaEntityPool;
class GachaManager;
class HudFoodPotViewController;
class ICraftingCalculator;
class InventoryManager;
class ItemManager;
class MapManager;
class MissionManager;
class PlayerLevelManager;
class SoftGuidanceViewController;

/// The kinds of idle hint, by what they ask the player to do.
enum class SoftGuidanceType {
    ClaimMission,
    FishToRelease,
    EggToHatch,
    /// The food pot's panel is open: drag food onto a hungry fish.
    FoodToDrag,
    FishToFeed,
    MakeCreature,
    PlaceDecoration,
    UnlockDecorSlot,
    GetDecoration,
};

struct SoftGuidanceInfo {
    static void Describe(Fields<SoftGuidanceInfo>& fields);

    SoftGuidanceType GuidanceType{};
    /// The lower comes first.
    int GuidancePriority = 0;
    std::string GuidanceLocalizationKey;
};

/// How the idle hints are paced and drawn, and which are offered.
struct SoftGuidanceSettings {
    static void Describe(Fields<SoftGuidanceSettings>& fields);

    /// The player levels between which hints run, both included.
    float StartLevel = 1;
    float EndLevel = 20;
    /// The pause between two hints is drawn from this range, in seconds.
    float GuidanceCooldownMin = 5;
    float GuidanceCooldownMax = 10;
    /// Only the developer menu shows hints.
    bool IsDebugMode = false;
    /// The hint's bounce.
    float TextBouncyAnimationInterval = 3;
    int TextVibrato = 10;
    float TextElasticity = 0.1f;
    float TextPunchDuration = 1;
    float TextPunchAmount = 30;
    Ease TextPunchEase = Ease::Linear;
    /// A kind that is not listed is never offered.
    std::vector<SoftGuidanceInfo> GuidanceInfoList;
};

class SoftGuidanceManager;

/// Marks a part of the HUD as the place that a kind of hint points at.
class SoftGuidanceHooker final : public Component {
public:
    static void Describe(Fields<SoftGuidanceHooker>& fields);

private:
    void Inject(Injector& inject) override { inject.Optional(_softGuidanceManager); }
    void OnCreated() override;
    void OnDestroy() override;

    SoftGuidanceType _softGuidanceType{};
    Ref<SoftGuidanceManager> _softGuidanceManager;
};

/// The idle hints. When the player has had no hint for a few random seconds, it picks the most useful
/// thing that can be done now, points at one target of it with a short text, and keeps pointing until
/// the player has done it. Hints run only within a band of player levels, not while a menu has paused
/// them, and not during a tutorial step that does not allow them.
class SoftGuidanceManager final : public Object, public IManualStartManager, public ITickable {
public:
    static constexpr float WAIT_TIME_BEFORE_CAMERA_MOVE = 0.5f;

    /// Completes at once.
    Task<> ManualStart(CancellationToken token) override;
    void CleanUp() override;
    void Tick() override;

    /// Menus that cover the pond stop new hints while they are open. Not counted: one resume is enough.
    void PauseSystem() { _pausedByMenu = true; }
    void ResumeSystem() { _pausedByMenu = false; }
    /// The tutorial tells whether the step that has started allows hints.
    void UpdateTutorialAllowing(bool isTutorialAllowed) { _isTutorialAllowed = isTutorialAllowed; }
    /// The HUD anchor of a kind of hint; a later one replaces an earlier.
    void RegisterHooker(SoftGuidanceType type, const Ref<Node>& anchor);
    void UnregisterHooker(SoftGuidanceType type);
    /// For developers: shows a hint of that kind now, if it has a target.
    void DebugSetSoftGuidanceInfo(SoftGuidanceType type);

    bool IsSystemAvailable() const;
    bool CanGenerateSoftGuidance(SoftGuidanceType type) const;
    /// The hint being shown, if any.
    const std::optional<SoftGuidanceInfo>& CurrentSoftGuidanceInfo() const {
        return _currentSoftGuidanceInfo;
    }
    const Ref<Node>& CurrentGuidanceTransform() const { return _currentGuidanceTransform; }
    /// Whether the hint's target is out of sight or behind the HUD, and the hint shows the way to it.
    bool ShowsTheWay() const;
    const std::vector<Ref<Node>>& CurrentCandidates() const { return _currentSoftGuidanceCacheList; }
    int TrackingValue() const { return _trackingValue; }

private:
    void Inject(Injector& inject) override;

    float GetGuidanceCooldown() const;
    std::optional<SoftGuidanceInfo> GetSoftGuidanceInfo(SoftGuidanceType type) const;
    std::optional<SoftGuidanceInfo> GetAvailableHighestPriorityGuidanceInfo() const;
    std::string GetSoftGuidanceLocalizationKey(SoftGuidanceType type) const;
    bool CanFeedFish(const std::vector<Ref<FishEntity>>& fish) const;
    bool CanMakeCreature() const;
    int GetCanCreateCreatureCount() const;
    bool IsFoodPotHudVisible() const;
    Ref<Node> FoodPotStatusPanelAnchor() const;
    /// The pots that a hungry fish can be fed at: those that they have booked, and the others that serve
    /// the food of one of them.
    std::vector<Ref<Node>> FeedingPots() const;
    /// What the shown hint tells of besides its target, which its words keep clear of: the other targets
    /// that would do as well, and the hungry fish with the pots that feed them.
    std::vector<Ref<Node>> ThingsAbout() const;

    void FireNewTypeSoftGuidance();
    void SetSoftGuidanceConfig(const SoftGuidanceInfo& info);
    void SetHungryFishTargets(std::vector<Ref<FishEntity>> hungryFish);
    void FireRandomFromCacheTypeList();
    void FireSoftGuidance();
    /// `shown` numbers the show: one that a later show, or the end of the hint, has overtaken while it
    /// waited is dropped.
    Task<> ShowSoftGuidanceAsync(SoftGuidanceInfo info, Ref<Node> target, bool isCanvasPosition, int shown);
    void ResetSoftGuidanceLoop();
    void OnOperatedSceneEntitySoftGuidance(const Ref<Node>& anchor);
    bool IsCurrentType(SoftGuidanceType type) const;

    void OnTutorialStarted(const std::string& nodeID);
    void OnTutorialCompleted(const std::string& nodeID);
    void OnSpeciesReleased(const Ref<FishEntity>& fish);
    void OnEggHatched(const Ref<EggSlotEntity>& slot);
    void OnFishFed(const Ref<FishEntity>& fish);
    void OnEggCreated(const Ref<EggSlotEntity>& slot);
    void OnDecorPlaced(const Ref<DecorSlotEntity>& slot);
    void OnDecorSlotUnlocked(const std::string& guid);
    void OnGachaDigged(const std::string& ticketID);
    void OnMissionCollected();
    void OnFoodPodHudShown();
    void OnFoodPodHudHidden();
    Task<> SwapFoodPotHintAsync(SoftGuidanceType to);

    std::shared_ptr<SoftGuidanceSettings> _softGuidanceSettings;
    Ref<SoftGuidanceViewController> _softGuidanceViewController;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<FishEntityPool> _fishEntityPool;
    /// Absent outside the pond.
    Ref<FoodPotEntityPool> _foodPotEntityPool;
    /// Its panel shows a hint of food to drag, and its opening and closing swap the two feeding hints.
    Ref<HudFoodPotViewController> _hudFoodPotViewController;
    Ref<MapManager> _mapManager;
    Ref<MissionManager> _missionManager;
    Ref<DecorSlotEntityPool> _decorSlotEntityPool;
    Ref<DecorManager> _decorManager;
    Ref<GachaManager> _gachaManager;
    Ref<CollectionManager> _collectionManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<CurrencyManager> _currencyManager;
    Ref<ItemManager> _itemManager;
    Ref<ICraftingCalculator> _craftingCalculator;
    Ref<GachaEntityPool> _gachaEntityPool;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<foundation::ILocalisationProvider> _localisationProvider;
    /// Through which the pond's camera is found, once the pond is there.
    Ref<GlobalEntitySpawner> _globalEntitySpawner;

    std::vector<SoftGuidanceInfo> _orderedSoftGuidanceInfos;
    CancellationToken _linkedToken;
    bool _isTutorialAllowed = false;
    bool _isInitialized = false;
    float _guidanceCooldown = 0;
    double _lastGuidanceFinishTime = 0;
    bool _debugMode = false;
    bool _pausedByMenu = false;
    std::optional<std::string> _currentTutorialID;
    std::optional<SoftGuidanceInfo> _currentSoftGuidanceInfo;
    std::vector<Ref<Node>> _currentSoftGuidanceCacheList;
    std::vector<Ref<FishEntity>> _hungryFishList;
    std::map<SoftGuidanceType, Ref<Node>> _specialSoftGuidanceHookers;
    Ref<Node> _currentGuidanceTransform;
    Ref<Node> _feedFishPodTransform;
    bool _isCanvasPosition = false;
    int _trackingValue = 0;
    /// Counts the shows begun and the hints ended, so that only the latest show places the hint.
    int _shows = 0;
};

} // namespace game
