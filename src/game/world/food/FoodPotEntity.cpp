/*
 * Runs a food pot: it seats customers, keeps its menu, hands them dropped food and answers taps,
 * while its animator plays the clips of the current upgrade stage. RefreshWithBucketData sets up
 * the stage, menu and seats, and until it has run no seat can be booked. From then on the free
 * seats, the seated customers and the waiting queue change together, and the methods that use them
 * first drop customers that no longer exist. A tap either spends the spawn-food charge or opens
 * the menu view with a camera move, which is undone when the view closes.
 */
#include "game/world/food/FoodPotEntity.h"

#include "engine/render/Camera.h"
#include "engine/scene/InstanceList.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/world/effects/EffectsView.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/rigs/SkeletonAnimationHandler.h"

namespace game {
namespace {

const RegisterComponent<FoodPotEntity, FoodPotAnimator> REGISTERED;

// Squared, because only the order of distances matters here and the root would not change it.
float DistanceSquared(Vec2 a, Vec2 b) {
    const Vec2 d = a - b;
    return d.x * d.x + d.y * d.y;
}

} // namespace

void FoodPotAnimator::Describe(Fields<FoodPotAnimator>& fields) {
    fields.Add("handler", &FoodPotAnimator::_handler);
    fields.Optional("speed", &FoodPotAnimator::_animationSpeed);
    fields.Optional("potIDs", &FoodPotAnimator::_foodPotIDs);
    fields.Optional("skins", &FoodPotAnimator::_skinNames);
}

// Takes the upgrade count from zero, so 0 is "Stage1" and 2 gives skeleton 1 with
// "Stage3_Passive". The table is built on the first call and lives on, so the returned reference
// stays valid. A count outside 0 to 5 throws.
const FoodPotAnimator::StageAnimations& FoodPotAnimator::GetFoodPotAnimationData(int upgradeCount) {
    // Stages 1 and 2 share a rig, as do stages 4 to 6.
    static const std::vector<StageAnimations> STAGES = [] {
        std::vector<StageAnimations> stages;
        for (int stage = 1; stage <= 6; ++stage) {
            const std::string name = "Stage" + std::to_string(stage);
            // The four names must stand in the order of the animation index constants, which pick
            // them out by position.
            stages.push_back(
                {stage <= 2   ? 0
                 : stage == 3 ? 1
                              : 2,
                 {name + "_Passive", name + "_Active_Pre", name + "_Active_Post", name + "_Active"}});
        }
        return stages;
    }();
    return STAGES.at(upgradeCount);
}

// The bucket has to be stored first and must not be null, since SetSkin reads the pot's id from
// it. The skeleton is chosen before the skin, so that the skin goes onto the rig of the new stage.
void FoodPotAnimator::SetBucketData(std::shared_ptr<EntityBucketFoodSpotData> bucket) {
    _bucketData = std::move(bucket);
    UpdateAnimation();
    SetSkin();
}

void FoodPotAnimator::UpdateAnimation() {
    const StageAnimations& stage = Stage();
    _handler->SetSkeleton(stage.skeletonIndex);
    _handler->SetAnimation(stage.animationList[PASSIVE_ANIMATION_INDEX]);
}

// The two lists run in parallel: the second id wears the second skin. An unknown id gives the
// index one past the last id, so with three ids and three skins it is 3 and the result is empty.
std::string FoodPotAnimator::GetSkinName(const std::string& foodPotId) const {
    const auto found = std::ranges::find(_foodPotIDs, foodPotId);
    const size_t index = found - _foodPotIDs.begin();
    return index < _skinNames.size() ? _skinNames[index] : std::string();
}

void FoodPotAnimator::SetSkin() {
    const std::string skin = GetSkinName(_bucketData->foodPotID);
    // An empty name means that no skin is listed for this pot, and the rig keeps the one it has.
    if (!skin.empty())
        _handler->SetSkin(skin);
}

// The name is taken by value because the coroutine may outlive the caller's string.
Task<> FoodPotAnimator::PlayAnimationOnceAsync(std::string animationName, CancellationToken token) {
    co_await _handler->PlayOnceAsync(animationName, _animationSpeed, token);
}

void FoodPotAnimator::PlayLoopAnimation(const std::string& animationName) {
    _handler->PlayLoop(animationName, _animationSpeed);
}

Task<> FoodPotAnimator::TransitionToActiveAnimation(CancellationToken token) {
    // Read once, before the wait, so that the opening clip and the loop after it belong to the
    // same stage even if the pot is upgraded in between.
    const StageAnimations stage = Stage();
    co_await PlayAnimationOnceAsync(stage.animationList[ACTIVE_PRE_ANIMATION_INDEX], token);
    PlayLoopAnimation(stage.animationList[ACTIVE_ANIMATION_INDEX]);
}

Task<> FoodPotAnimator::TransitionToPassiveAnimation(CancellationToken token) {
    const StageAnimations stage = Stage();
    co_await PlayAnimationOnceAsync(stage.animationList[ACTIVE_POST_ANIMATION_INDEX], token);
    PlayLoopAnimation(stage.animationList[PASSIVE_ANIMATION_INDEX]);
}

FoodPotEntity::FoodPotEntity() {
    // Listed from construction to destruction, so a pot found in the list may not have its bucket,
    // menu or seats yet.
    InstanceList<FoodPotEntity>::Add(this);
}

FoodPotEntity::~FoodPotEntity() {
    InstanceList<FoodPotEntity>::Remove(this);
}

void FoodPotEntity::Describe(Fields<FoodPotEntity>& fields) {
    fields.Include<SceneEntity>();
    fields.Add("seats", &FoodPotEntity::_seatTransformList);
    fields.Add("hudAnchor", &FoodPotEntity::_hudAnchorTransform);
    fields.Optional("animator", &FoodPotEntity::_foodPotAnimator);
    fields.Add("attentionCursor", &FoodPotEntity::_attentionCursor);
    fields.Add("softGuidanceHooker", &FoodPotEntity::_softGuidanceHooker);
    fields.Optional("zoomDuration", &FoodPotEntity::_zoomDuration);
    fields.Optional("offset", &FoodPotEntity::_offSet);
    fields.Optional("zoom", &FoodPotEntity::_zoom);
}

void FoodPotEntity::Inject(Injector& inject) {
    inject(_currencyManager, _collectionManager, _inventoryManager, _foodPotTable, _upgradeTable, _gameData,
           _fishPool);
    // These may be absent, so every use of them below is guarded by a null check.
    inject.Optional(_camera);
    inject.Optional(_effects);
    inject.Optional(_roomManager);
    inject.Optional(_hudFoodPotViewController);
    inject.Optional(_playerEventLoader);
}

void FoodPotEntity::OnDestroy() {
    MessagePost::UnlistenAll(this);
}

// Without a room manager there is nothing to lock the pot, and it counts as unlocked.
bool FoodPotEntity::IsEntityAllowedToBeActive() const {
    return !_roomManager || _roomManager->IsRoomUnlocked(_roomID);
}

// What is left of the full price in percent: a discount of 15 gives 85. A pot without a bucket is
// priced as not upgraded, and a missing upgrade row means the full 100.
int FoodPotEntity::PricePercentage() const {
    const auto upgrade = GetFoodPotUpgradeData(_bucketData ? _bucketData->upgradeCount : 0);
    return 100 - (upgrade ? upgrade->discount : 0);
}

int FoodPotEntity::MaxUpgrades() const {
    return _upgradeTable->Count();
}

bool FoodPotEntity::HasMoreUpgrades() const {
    return _bucketData && _bucketData->upgradeCount < MaxUpgrades() &&
           _gameData->tutorialData.completeList.contains("placeDecor2");
}

std::shared_ptr<FoodPotUpgradeItem> FoodPotEntity::GetFoodPotUpgradeData(int upgradeCount) const {
    return _upgradeTable->GetItemSynchronous(std::to_string(upgradeCount));
}

void FoodPotEntity::RefreshWithBucketData(std::shared_ptr<EntityBucketFoodSpotData> bucket) {
    _bucketData = std::move(bucket);
    if (_foodPotAnimator)
        _foodPotAnimator->SetBucketData(_bucketData);
    LoadFoodMenu();
    LoadSpotPos();
}

// Keeps every food of the row, even those the player has no discovered species for, unlike
// GetFoodPotData. Without a row the menu is empty, and HasFoodType then turns every customer away.
void FoodPotEntity::LoadFoodMenu() {
    _foodIDs.clear();
    if (const auto row = _foodPotTable->GetItemSynchronous(_foodpotID))
        for (const FoodPotItem& item : row->foodList)
            _foodIDs.push_back(item.itemID);
}

std::vector<FoodPotItem> FoodPotEntity::GetFoodPotData(const std::string& id) const {
    std::vector<FoodPotItem> menu;
    if (const auto row = _foodPotTable->GetItemSynchronous(id))
        for (const FoodPotItem& item : row->foodList)
            if (DoesDiscoveredSetExistForFood(item.itemID))
                menu.push_back(item);
    return menu;
}

bool FoodPotEntity::DoesDiscoveredSetExistForFood(const std::string& foodID) const {
    // An event food is looked up as its ordinary counterpart, since that is what a set's valid
    // food is compared with.
    const std::string ordinary =
        ItemInfo::IsEventFoodItem(foodID) ? ItemInfo::ConvertEventItemID(foodID, "EF", "F") : foodID;
    return std::ranges::any_of(_collectionManager->UnlockedSets(), [&](const auto& set) {
        return set->validFood == ordinary &&
               std::ranges::any_of(set->SortedSpeciesInSet(), [](const auto& species) {
                   return species->UnlockLevel() == SpeciesUnlockLevel::Discovered;
               });
    });
}

void FoodPotEntity::LoadSpotPos() {
    // Seats are read only once. Reading them again on a later refresh would list each seat twice
    // as free, including those with a customer on them.
    if (!_seatPosList.empty())
        return;
    for (size_t i = 0; i < _seatTransformList.size(); ++i) {
        const Ref<Node>& seat = _seatTransformList[i];
        _seatPosList.push_back(seat->Position());
        // Customers face the middle of the pot: a seat at local x 2 looks left, one at -2 looks
        // right. A seat at exactly 0 looks right.
        _seatFacingList.push_back(seat->LocalPosition().x > 0 ? Vec2{-1, 0} : Vec2{1, 0});
        _freeSeatIDList.push_back(static_cast<int>(i));
    }
}

// A customer can be destroyed without releasing its seat, which leaves an empty reference behind.
// Its seat goes to the end of the free list, and empty references leave the queue too.
void FoodPotEntity::DropDeparted() {
    for (auto seated = _customerDict.begin(); seated != _customerDict.end();)
        if (seated->first) {
            ++seated;
        } else {
            _freeSeatIDList.push_back(seated->second);
            // Erasing already yields the next entry, so only the other branch steps forward.
            seated = _customerDict.erase(seated);
        }
    std::erase_if(_awaitingSpotCustomer, [](const Ref<IFoodPotCustomer>& waiting) { return !waiting; });
}

// Returns the seat's index, or -1 if the pot is locked, full or lacks the customer's food. A
// customer who already sits here gets the same seat again, so asking twice never takes two.
int FoodPotEntity::BookSeat(const Ref<IFoodPotCustomer>& customer) {
    DropDeparted();
    if (!IsEntityAllowedToBeActive())
        return -1;
    for (const auto& [seated, seat] : _customerDict)
        if (seated == customer)
            return seat;
    if (_freeSeatIDList.empty() || !HasFoodType(customer->DietItemID()))
        return -1;
    // The nearest free seat; of equally near ones, the one that became free first.
    auto nearest = _freeSeatIDList.begin();
    // The strict comparison keeps the earlier entry on a tie: squared distances 9, 4, 4 pick the
    // second.
    for (auto free = _freeSeatIDList.begin(); free != _freeSeatIDList.end(); ++free)
        if (DistanceSquared(_seatPosList.at(*free), customer->Position()) <
            DistanceSquared(_seatPosList.at(*nearest), customer->Position()))
            nearest = free;
    const int seat = *nearest;
    _freeSeatIDList.erase(nearest);
    _customerDict.emplace_back(customer, seat);
    return seat;
}

// Returns 1 for a place in the queue and -1 for a refusal; the 1 is no seat index. Joining again
// keeps the old place.
int FoodPotEntity::JoinWaitingForSeat(const Ref<IFoodPotCustomer>& customer) {
    DropDeparted();
    if (!IsEntityAllowedToBeActive())
        return -1;
    if (std::ranges::find(_awaitingSpotCustomer, customer) != _awaitingSpotCustomer.end())
        return 1;
    if (!HasFoodType(customer->DietItemID()))
        return -1;
    _awaitingSpotCustomer.push_back(customer);
    return 1;
}

// BookSeat does not do this, so a customer who gets a seat must also leave the queue, or a drop
// would offer it the food twice.
void FoodPotEntity::LeaveWaitingForSeat(const Ref<IFoodPotCustomer>& customer) {
    std::erase(_awaitingSpotCustomer, customer);
}

void FoodPotEntity::ReleaseSeat(const Ref<IFoodPotCustomer>& customer) {
    const auto seated =
        std::ranges::find(_customerDict, customer, &std::pair<Ref<IFoodPotCustomer>, int>::first);
    // A second release does nothing, which keeps a seat from being listed as free twice.
    if (seated == _customerDict.end())
        return;
    _freeSeatIDList.push_back(seated->second);
    _customerDict.erase(seated);
}

// Throws for an index that is not a loaded seat, so -1 from BookSeat must not be passed on.
void FoodPotEntity::GetSeatInfo(int spotIndex, Vec2& position, Vec2& direction) const {
    position = _seatPosList.at(spotIndex);
    direction = _seatFacingList.at(spotIndex);
}

bool FoodPotEntity::HasFoodType(const std::string& type) const {
    return std::ranges::find(_foodIDs, type) != _foodIDs.end();
}

void FoodPotEntity::OnFoodDragHandle(const std::string& foodID) {
    DropDeparted();
    // Goes through a copy, because a customer may release its seat in response and change the list
    // under the loop. Only seated customers are told directly.
    for (const auto& [seated, seat] : std::vector(_customerDict))
        if (seated)
            seated->OnFoodDragHandle(foodID);
    OnFoodItemDragStartedAction.Raise(foodID);
}

void FoodPotEntity::OnFoodDropHandle(const std::string& foodID, Vec2 uiPos, int foodAmount) {
    DropDeparted();
    // Food that cannot be paid for becomes an empty id, yet the customers and the listeners still
    // hear of the drop.
    std::string food = CanAffordToFeed(foodID, foodAmount) ? foodID : std::string();
    const Ref<Camera> camera = Camera::Main();
    const Vec2 dropPoint = camera ? camera->ScreenToWorldPoint(uiPos) : uiPos;

    // The seated nearest first, then those waiting, in the order they came.
    std::vector<std::pair<Ref<IFoodPotCustomer>, int>> seated = _customerDict;
    // Reads a position from each entry, which relies on DropDeparted having removed the empty
    // references above.
    std::ranges::stable_sort(seated, {}, [&](const auto& entry) {
        return DistanceSquared(entry.first->ReceiveFoodPos(), dropPoint);
    });
    std::vector<Ref<IFoodPotCustomer>> candidates;
    for (const auto& entry : seated)
        candidates.push_back(entry.first);
    std::ranges::copy(_awaitingSpotCustomer, std::back_inserter(candidates));

    bool fed = false;
    for (const Ref<IFoodPotCustomer>& candidate : candidates)
        if (candidate && candidate->TryFeedFish(food, foodAmount, dropPoint)) {
            fed = true;
            // One drop feeds with its food once. The loop goes on, but the remaining customers are
            // offered an empty id, and the ended action carries it too.
            food.clear();
        }
    OnFoodItemDragEndedAction.Raise(food, fed);
}

// With a cost above 0 only the soft currency counts and the item is not looked at; otherwise one
// piece must be in the inventory.
bool FoodPotEntity::CanAffordToFeed(const std::string& itemId, int cost) const {
    if (cost > 0)
        return _currencyManager->HasEnoughSoftCurrency(cost);
    return !itemId.empty() && _inventoryManager->HasEnough(itemId, 1);
}

bool FoodPotEntity::PlayerHasSpeciesForFood(const std::string& foodID) const {
    return std::ranges::any_of(_fishPool->Entities(), [&](const Ref<FishEntity>& fish) {
        return fish->Data()->DietItemID() == foodID;
    });
}

void FoodPotEntity::UpdateAnimation() {
    if (_foodPotAnimator)
        _foodPotAnimator->UpdateAnimation();
}

// Food can be dragged only while the pot's view is showing.
bool FoodPotEntity::IsAcceptingDrags(const PointerEventPtr&) {
    return IsEntityAllowedToBeActive() && _hudFoodPotViewController && _hudFoodPotViewController->IsVisible();
}

void FoodPotEntity::OnTap(const PointerEventPtr&) {
    if (_foodPotTable->Count() == 0 || !IsEntityAllowedToBeActive())
        return;
    // Comes before the zoom check, so the charge can be spent even while the camera is zoomed in
    // on the pot.
    if (_isSpawnFoodAbilityActive) {
        ApplySpawnFoodAbility();
        return;
    }
    // A saved zoom means the view is already open. Going on would save the zoomed-in value as the
    // one to return to.
    if (_currentZoomLevel > 0)
        return;
    if (!GetFoodPotData().empty()) {
        if (_hudFoodPotViewController)
            _hudFoodPotViewController->OnEntityHudHidden.AddUnique(this, &FoodPotEntity::OnFoodPotHudHidden);
        if (_camera) {
            _currentZoomLevel = _camera->CurrentZoom();
            _look = _camera->AutoPanZoomSequence(GetNode().Position() + _offSet, _zoom, _zoomDuration, true,
                                                 true, GetNode().Position());
        }
        if (_foodPotAnimator)
            _foodPotAnimator->TransitionToActiveAnimation(DestroyToken()).Forget();
    }
    if (_hudFoodPotViewController)
        _hudFoodPotViewController->ShowHUD(Ref<IHudTarget>(this));
    OnFoodPotViewShownAction.Raise(true);
}

void FoodPotEntity::OnEntityHUDMiscHidden(const Ref<Object>&) {
    // The saved zoom has to be used before it is cleared below. Clearing it then lets OnTap open
    // the view again.
    if (_camera && _currentZoomLevel > 0)
        _camera->ResetPanAndZoomCamera(std::exchange(_look, {}), _currentZoomLevel, _zoomDuration, false,
                                       false);
    _currentZoomLevel = 0;
    if (_hudFoodPotViewController)
        _hudFoodPotViewController->OnEntityHudHidden.Remove(this, &FoodPotEntity::OnFoodPotHudHidden);
    if (_foodPotAnimator)
        _foodPotAnimator->TransitionToPassiveAnimation(DestroyToken()).Forget();
    OnFoodPotViewShownAction.Raise(false);
}

void FoodPotEntity::ActivateSpawnFoodAbility() {
    _isSpawnFoodAbilityActive = true;
    DisplayAttentionCursor(true);
}

void FoodPotEntity::DeactivateSpawnFoodAbility() {
    _isSpawnFoodAbilityActive = false;
    DisplayAttentionCursor(false);
}

void FoodPotEntity::DisplayAttentionCursor(bool isVisible) {
    _attentionCursor->SetActive(isVisible);
}

// The foods of this pot with a discovered set. While an event runs, only its own food is left, and
// nothing at all if this pot does not serve it.
std::vector<std::string> FoodPotEntity::SpawnFoodAbilityFoods() const {
    const auto eventData = _playerEventLoader ? _playerEventLoader->GetCurrentEventData() : nullptr;
    std::vector<std::string> foods;
    for (const std::string& food : _foodIDs) {
        if (_collectionManager->GetDiscoveredSetIDsForFoodID(food).empty())
            continue;
        if (eventData && food != eventData->EventFood())
            continue;
        foods.push_back(food);
    }
    return foods;
}

void FoodPotEntity::ApplySpawnFoodAbility() {
    // A pot that gives nothing is no target, and a tap on it leaves the charge alone.
    const std::vector<std::string> foods = SpawnFoodAbilityFoods();
    if (foods.empty())
        return;
    _isSpawnFoodAbilityActive = false;
    for (const std::string& food : foods)
        _inventoryManager->TryModifyAmount(food, 1);
    if (_effects)
        _effects->SpawnBurstEffect(_hudAnchorTransform->Position(), &GetNode());
    MessagePost::Broadcast(MessageIDs::AbilitySuccess);
}

void FoodPotEntity::ClosePot() {
    DropDeparted();
    // A copy again, as customers may release their seats while being sent away. Cleaning comes
    // last, since it empties the very list this loop needs.
    for (const auto& [seated, seat] : std::vector(_customerDict))
        if (seated)
            seated->ForceLeaveFoodPot();
    CleanSpot();
}

// An empty seat list lets the next RefreshWithBucketData read the seats anew. Until then BookSeat
// finds no free seat and GetSeatInfo throws. The waiting queue is kept.
void FoodPotEntity::CleanSpot() {
    _seatPosList.clear();
    _seatFacingList.clear();
    _customerDict.clear();
    _freeSeatIDList.clear();
}

} // namespace game
