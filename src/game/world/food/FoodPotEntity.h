#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/creatures/camera/ITouchTarget.h"
#include "game/creatures/camera/LookTicket.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sheets/FoodPotUpgradeItem.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/SceneEntity.h"

namespace game {

class CameraController;
class CollectionManager;
class InventoryManager;
class CurrencyManager;
class EffectsViewController;
class FishEntityPool;
class HudFoodPotViewController;
class PeloraGameData;
class PlayerEventLoader;
class SceneRoomManager;
class SkeletonAnimationHandler;

/// The look of a food pot at each of its upgrades: which rig, and its animations at rest and in use.
class FoodPotAnimator : public Component {
public:
    static void Describe(Fields<FoodPotAnimator>& fields);

    static constexpr int PASSIVE_ANIMATION_INDEX = 0;
    static constexpr int ACTIVE_PRE_ANIMATION_INDEX = 1;
    static constexpr int ACTIVE_POST_ANIMATION_INDEX = 2;
    static constexpr int ACTIVE_ANIMATION_INDEX = 3;

    struct StageAnimations {
        int skeletonIndex = 0;
        std::array<std::string, 4> animationList;
    };

    void SetBucketData(std::shared_ptr<EntityBucketFoodSpotData> bucket);
    /// Shows the rig of the present upgrade, at rest.
    void UpdateAnimation();
    void SetSkin();
    /// Each ends quietly when the other overtakes it.
    virtual Task<> TransitionToActiveAnimation(CancellationToken token);
    virtual Task<> TransitionToPassiveAnimation(CancellationToken token);
    Task<> PlayAnimationOnceAsync(std::string animationName, CancellationToken token);
    void PlayLoopAnimation(const std::string& animationName);
    /// Throws for an upgrade count past the last stage.
    static const StageAnimations& GetFoodPotAnimationData(int upgradeCount);
    /// Empty for a pot id that has no skin.
    std::string GetSkinName(const std::string& foodPotId) const;

protected:
    Ref<SkeletonAnimationHandler> _handler;
    float _animationSpeed = 1;

private:
    const StageAnimations& Stage() const { return GetFoodPotAnimationData(_bucketData->upgradeCount); }

    std::vector<std::string> _foodPotIDs;
    std::vector<std::string> _skinNames;
    std::shared_ptr<EntityBucketFoodSpotData> _bucketData;
};

/// A place where fish are fed. Hungry fish take its seats, or wait for one; the player drops food from its
/// menu among them, and the nearest fish that wants it eats.
class FoodPotEntity : public SceneEntity, public IHudTarget, public IRoomPlacement, public ITouchTarget {
public:
    static void Describe(Fields<FoodPotEntity>& fields);
    /// Every pot is listed while it lives, for what keeps clear of the pots wherever they are.
    FoodPotEntity();
    ~FoodPotEntity() override;

    static constexpr char IN_EVENT_FOOD_POT_ID[] = "EVENT_IN";
    static constexpr char OUT_OF_EVENT_FOOD_POT_ID[] = "EVENT_OUT";

    /// The pot's id comes from the marker that it stands on, before it is injected.
    void Construct(std::string foodPotID) { _foodpotID = std::move(foodPotID); }

    bool IsEntityAllowedToBeActive() const override;
    Ref<Node> SoftGuidanceHooker() const override { return _softGuidanceHooker; }
    Ref<Node> GetTargetTransform() const override { return _hudAnchorTransform; }
    int RoomID() const override { return _roomID; }
    void SetRoomID(int roomID) override { _roomID = roomID; }

    const std::string& FoodpotID() const { return _foodpotID; }
    const std::shared_ptr<EntityBucketFoodSpotData>& BucketData() const { return _bucketData; }
    const Ref<Node>& HudAnchorTransform() const { return _hudAnchorTransform; }
    /// The share of the menu's prices that the player pays, after the upgrades.
    int PricePercentage() const;
    int MaxUpgrades() const;
    bool HasMoreUpgrades() const;
    bool IsEventFoodpot() const { return IsInEventFoodpot() || IsOutEventFoodpot(); }
    bool IsInEventFoodpot() const { return _foodpotID == IN_EVENT_FOOD_POT_ID; }
    bool IsOutEventFoodpot() const { return _foodpotID == OUT_OF_EVENT_FOOD_POT_ID; }
    const std::vector<std::string>& FoodIDs() const { return _foodIDs; }

    /// Takes the saved bucket, and lays out the menu and the seats.
    virtual void RefreshWithBucketData(std::shared_ptr<EntityBucketFoodSpotData> bucket);
    virtual void LoadFoodMenu();
    /// What the player may drop from this pot: the foods that a discovered set eats.
    std::vector<FoodPotItem> GetFoodPotData() const { return GetFoodPotData(_foodpotID); }
    virtual std::vector<FoodPotItem> GetFoodPotData(const std::string& id) const;
    std::shared_ptr<FoodPotUpgradeItem> GetFoodPotUpgradeData(int upgradeCount) const;

    // Seats, for the fish. A seat's index is its place in the pot's list of seats.
    /// -1 when there is none for the customer.
    int BookSeat(const Ref<IFoodPotCustomer>& customer);
    /// 1 when the customer waits, -1 when it cannot.
    int JoinWaitingForSeat(const Ref<IFoodPotCustomer>& customer);
    void LeaveWaitingForSeat(const Ref<IFoodPotCustomer>& customer);
    void ReleaseSeat(const Ref<IFoodPotCustomer>& customer);
    Vec2 GetSeatPos(int spotIndex) const { return _seatPosList.at(spotIndex); }
    /// Where the seat is, and which way a fish on it faces.
    void GetSeatInfo(int spotIndex, Vec2& position, Vec2& direction) const;
    bool HasFoodType(const std::string& type) const;
    int FreeSeatCount() const { return static_cast<int>(_freeSeatIDList.size()); }
    int WaitingCount() const { return static_cast<int>(_awaitingSpotCustomer.size()); }

    // The menu's drag and drop.
    void OnFoodDragHandle(const std::string& foodID);
    /// `foodAmount` is the price that the menu shows for the food.
    void OnFoodDropHandle(const std::string& foodID, Vec2 uiPos, int foodAmount);
    bool CanAffordToFeed(const std::string& itemId, int cost) const;
    bool PlayerHasSpeciesForFood(const std::string& foodID) const;
    bool DoesDiscoveredSetExistForFood(const std::string& foodID) const;
    /// After an upgrade.
    void UpdateAnimation();

    bool IsAcceptingDrags(const PointerEventPtr& event) override;
    void OnTap(const PointerEventPtr& event) override;
    virtual void OnEntityHUDMiscHidden(const Ref<Object>& hudTarget);

    // The spawn-food ability.
    void ActivateSpawnFoodAbility();
    void DeactivateSpawnFoodAbility();
    void DisplayAttentionCursor(bool isVisible);
    bool IsSpawnFoodAbilityActive() const { return _isSpawnFoodAbilityActive; }
    /// The foods that a use of the ability would give here. A pot that would give none is no target.
    std::vector<std::string> SpawnFoodAbilityFoods() const;
    bool IsLegalSpawnFoodTarget() const { return !SpawnFoodAbilityFoods().empty(); }

    /// Sends the seated fish away and clears the seats, for a pot that disappears.
    void ClosePot();
    void CleanSpot();

    Event<bool> OnFoodPotViewShownAction;
    Event<std::string> OnFoodItemDragStartedAction;
    /// The food left after the drop, and whether a fish was fed.
    Event<std::string, bool> OnFoodItemDragEndedAction;

protected:
    void Inject(Injector& inject) override;
    void OnDestroy() override;
    void ApplySpawnFoodAbility();
    /// The camera's zoom to return to; 0 while the pot is not in focus.
    float _currentZoomLevel = 0;
    /// The look at it, which the zoom back names.
    LookTicket _look;
    Ref<EffectsViewController> _effects;
    Ref<PeloraGameData> _gameData;
    std::shared_ptr<EntityBucketFoodSpotData> _bucketData;
    std::vector<std::string> _foodIDs;
    Ref<IDatabaseTable<FoodPotData>> _foodPotTable;
    Ref<CollectionManager> _collectionManager;
    /// None outside a game.
    Ref<PlayerEventLoader> _playerEventLoader;

private:
    void LoadSpotPos();
    void OnFoodPotHudHidden(const Ref<IHudTarget>&) { OnEntityHUDMiscHidden(Ref<Object>(this)); }
    /// Forgets the customers that have gone, and gives their seats back.
    void DropDeparted();

    std::vector<Ref<Node>> _seatTransformList;
    Ref<Node> _hudAnchorTransform;
    Ref<FoodPotAnimator> _foodPotAnimator;
    Ref<Node> _attentionCursor;
    Ref<Node> _softGuidanceHooker;
    float _zoomDuration = 0.1f;
    Vec2 _offSet{0, 6};
    float _zoom = 1.2f;

    std::string _foodpotID;
    int _roomID = -1;
    std::vector<Vec2> _seatPosList;
    std::vector<Vec2> _seatFacingList;
    /// In the order the customers sat down.
    std::vector<std::pair<Ref<IFoodPotCustomer>, int>> _customerDict;
    std::vector<int> _freeSeatIDList;
    std::vector<Ref<IFoodPotCustomer>> _awaitingSpotCustomer;
    bool _isSpawnFoodAbilityActive = false;

    Ref<CameraController> _camera;
    Ref<CurrencyManager> _currencyManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<IDatabaseTable<FoodPotUpgradeItem>> _upgradeTable;
    Ref<FishEntityPool> _fishPool;
    /// None without the HUD.
    Ref<HudFoodPotViewController> _hudFoodPotViewController;
    /// None outside the map.
    Ref<SceneRoomManager> _roomManager;
};

} // namespace game
