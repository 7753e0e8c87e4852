/*
 * Shows the player one hint at a time about something worth doing now, such as a fish to release
 * or a mission to claim. Tick waits out a cooldown, takes the first hint in priority order that
 * the game's state allows, gathers its targets and fires it at one of them. The hint then lives in
 * the current info, the target list and a tracking count, which the message handlers reduce as the
 * player acts. When nothing is left to point at, ResetSoftGuidanceLoop hides the hint and starts a
 * new cooldown. ManualStart must have run while hints were available before Tick does anything,
 * and CleanUp undoes its subscriptions.
 */
#include "game/tutorial/SoftGuidance.h"

#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/task/Waits.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/items/ItemManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/missions/MissionManager.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/MapManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/SimplePools.h"
#include "game/world/props/PondProps.h"

namespace game {
namespace {

const RegisterComponent<SoftGuidanceHooker> REGISTERED;

/// Above this a set's food is taken to cost this much, when the test is whether the player could buy it.
constexpr int FOOD_COST_CAP = 500;

// Entities without an anchor are left out, so the result can be shorter than the input. The
// entries themselves must not be null, as each is dereferenced.
template <class T>
std::vector<Ref<Node>> AnchorsOf(const std::vector<Ref<T>>& entities) {
    std::vector<Ref<Node>> anchors;
    for (const Ref<T>& entity : entities)
        if (const Ref<Node> anchor = entity->SoftGuidanceHooker())
            anchors.push_back(anchor);
    return anchors;
}

// Gives nothing for an empty list, so that no index is drawn from a size of zero.
template <class T>
std::optional<T> GetRandomElement(const std::vector<T>& sequence) {
    if (sequence.empty())
        return std::nullopt;
    return sequence[Random::Index(sequence.size())];
}

void Erase(std::vector<Ref<Node>>& list, const Ref<Node>& node) {
    std::erase(list, node);
}

} // namespace

void SoftGuidanceInfo::Describe(Fields<SoftGuidanceInfo>& fields) {
    fields.Add("type", &SoftGuidanceInfo::GuidanceType);
    fields.Optional("priority", &SoftGuidanceInfo::GuidancePriority);
    fields.Add("text", &SoftGuidanceInfo::GuidanceLocalizationKey);
}

void SoftGuidanceSettings::Describe(Fields<SoftGuidanceSettings>& fields) {
    fields.Optional("startLevel", &SoftGuidanceSettings::StartLevel);
    fields.Optional("endLevel", &SoftGuidanceSettings::EndLevel);
    fields.Optional("cooldownMin", &SoftGuidanceSettings::GuidanceCooldownMin);
    fields.Optional("cooldownMax", &SoftGuidanceSettings::GuidanceCooldownMax);
    fields.Optional("debugMode", &SoftGuidanceSettings::IsDebugMode);
    fields.Optional("bounceInterval", &SoftGuidanceSettings::TextBouncyAnimationInterval);
    fields.Optional("vibrato", &SoftGuidanceSettings::TextVibrato);
    fields.Optional("elasticity", &SoftGuidanceSettings::TextElasticity);
    fields.Optional("punchDuration", &SoftGuidanceSettings::TextPunchDuration);
    fields.Optional("punchAmount", &SoftGuidanceSettings::TextPunchAmount);
    fields.Optional("punchEase", &SoftGuidanceSettings::TextPunchEase);
    fields.Optional("hints", &SoftGuidanceSettings::GuidanceInfoList);
}

void SoftGuidanceHooker::Describe(Fields<SoftGuidanceHooker>& fields) {
    fields.Add("type", &SoftGuidanceHooker::_softGuidanceType);
}

// Makes this node the target of HUD hints of its type, which SetSoftGuidanceConfig looks up by
// that type.
void SoftGuidanceHooker::OnCreated() {
    if (_softGuidanceManager)
        _softGuidanceManager->RegisterHooker(_softGuidanceType, &GetNode());
}

void SoftGuidanceHooker::OnDestroy() {
    if (_softGuidanceManager)
        _softGuidanceManager->UnregisterHooker(_softGuidanceType);
}

void SoftGuidanceManager::Inject(Injector& inject) {
    inject(_softGuidanceSettings, _softGuidanceViewController, _eggSlotEntityPool, _fishEntityPool,
           _hudFoodPotViewController, _mapManager, _missionManager, _decorSlotEntityPool, _decorManager,
           _gachaManager, _collectionManager, _inventoryManager, _currencyManager, _itemManager,
           _craftingCalculator, _gachaEntityPool, _playerLevelManager, _localisationProvider);
    // These two may be absent. Without the spawner a world hint is shown without moving the camera
    // first, and without the pot pool FeedingPots knows just the pots that hungry fish have
    // booked.
    inject.Optional(_globalEntitySpawner);
    inject.Optional(_foodPotEntityPool);
}

// The subscriptions are made whatever the player's level, but the hint list, token and cooldown
// are set up only if hints are available at this moment. Otherwise _isInitialized stays false and
// Tick does nothing until this runs again.
Task<> SoftGuidanceManager::ManualStart(CancellationToken token) {
    MessagePost::Listen(MessageIDs::OnTutorialStarted, this, &SoftGuidanceManager::OnTutorialStarted);
    MessagePost::Listen(MessageIDs::OnTutorialCompleted, this, &SoftGuidanceManager::OnTutorialCompleted);
    MessagePost::Listen(MessageIDs::OnSpeciesReleased, this, &SoftGuidanceManager::OnSpeciesReleased);
    MessagePost::Listen(MessageIDs::OnEggHatched, this, &SoftGuidanceManager::OnEggHatched);
    MessagePost::Listen(MessageIDs::OnFishFed, this, &SoftGuidanceManager::OnFishFed);
    MessagePost::Listen(MessageIDs::OnEggCreated, this, &SoftGuidanceManager::OnEggCreated);
    MessagePost::Listen(MessageIDs::OnDecorPlaced, this, &SoftGuidanceManager::OnDecorPlaced);
    MessagePost::Listen(MessageIDs::OnDecorSlotUnlocked, this, &SoftGuidanceManager::OnDecorSlotUnlocked);
    MessagePost::Listen(MessageIDs::OnGachaDigged, this, &SoftGuidanceManager::OnGachaDigged);
    _hudFoodPotViewController->OnEntityHudShown.AddUnique(this, &SoftGuidanceManager::OnFoodPodHudShown);
    _hudFoodPotViewController->OnEntityHudHidden.AddUnique(this, &SoftGuidanceManager::OnFoodPodHudHidden);
    _missionManager->OnMissionCollected.AddUnique(this, &SoftGuidanceManager::OnMissionCollected);

    if (IsSystemAvailable()) {
        _orderedSoftGuidanceInfos = _softGuidanceSettings->GuidanceInfoList;
        // The lowest number comes first, and equal numbers keep the order of the settings:
        // priorities 2, 1, 1 for A, B, C give B, C, A. The lookups below take the first match, so
        // they rely on this order.
        std::ranges::stable_sort(_orderedSoftGuidanceInfos, {}, &SoftGuidanceInfo::GuidancePriority);
        _debugMode = _softGuidanceSettings->IsDebugMode;
        _linkedToken = std::move(token);
        _guidanceCooldown = GetGuidanceCooldown();
        // Counts the start as the end of a hint, so the first one also waits for a full cooldown.
        _lastGuidanceFinishTime = Time::Now();
        _isInitialized = true;
    }
    return {};
}

// Mirrors ManualStart: a subscription added there needs its removal here. The two objects whose
// events were subscribed to are tested, as they may be gone by now. The state goes back to its
// starting values, so a later ManualStart begins afresh.
void SoftGuidanceManager::CleanUp() {
    MessagePost::Unlisten(MessageIDs::OnTutorialStarted, this, &SoftGuidanceManager::OnTutorialStarted);
    MessagePost::Unlisten(MessageIDs::OnTutorialCompleted, this, &SoftGuidanceManager::OnTutorialCompleted);
    MessagePost::Unlisten(MessageIDs::OnSpeciesReleased, this, &SoftGuidanceManager::OnSpeciesReleased);
    MessagePost::Unlisten(MessageIDs::OnEggHatched, this, &SoftGuidanceManager::OnEggHatched);
    MessagePost::Unlisten(MessageIDs::OnFishFed, this, &SoftGuidanceManager::OnFishFed);
    MessagePost::Unlisten(MessageIDs::OnEggCreated, this, &SoftGuidanceManager::OnEggCreated);
    MessagePost::Unlisten(MessageIDs::OnDecorPlaced, this, &SoftGuidanceManager::OnDecorPlaced);
    MessagePost::Unlisten(MessageIDs::OnDecorSlotUnlocked, this, &SoftGuidanceManager::OnDecorSlotUnlocked);
    MessagePost::Unlisten(MessageIDs::OnGachaDigged, this, &SoftGuidanceManager::OnGachaDigged);
    if (_missionManager)
        _missionManager->OnMissionCollected.Remove(this, &SoftGuidanceManager::OnMissionCollected);
    if (_hudFoodPotViewController) {
        _hudFoodPotViewController->OnEntityHudShown.Remove(this, &SoftGuidanceManager::OnFoodPodHudShown);
        _hudFoodPotViewController->OnEntityHudHidden.Remove(this, &SoftGuidanceManager::OnFoodPodHudHidden);
    }
    _orderedSoftGuidanceInfos.clear();
    _currentTutorialID.reset();
    _isInitialized = false;
    _guidanceCooldown = 0;
    _lastGuidanceFinishTime = 0;
    _debugMode = false;
    _currentSoftGuidanceInfo.reset();
    _currentSoftGuidanceCacheList.clear();
    _hungryFishList.clear();
    _specialSoftGuidanceHookers.clear();
    _currentGuidanceTransform = {};
    _feedFishPodTransform = {};
    _isCanvasPosition = false;
    _trackingValue = 0;
}

// First moves a running hint to a better target of the same kind, then, if no hint is running and
// the cooldown is over, fires a new one. In debug mode neither happens, and hints come through
// DebugSetSoftGuidanceInfo.
void SoftGuidanceManager::Tick() {
    if (!IsSystemAvailable() || !_isInitialized || _debugMode)
        return;
    // While the hint shows the way to its target, another that will do as well is pointed at instead where
    // it shows in the open; or where it lies in reach behind what lets a press through, as a toast that
    // passes, unless the target does too: the hint then waits for it there rather than show the way.
    const bool showsTheWay = _currentGuidanceTransform && _softGuidanceViewController && ShowsTheWay();
    // showsTheWay is tested first because it also proves that the target and the view controller
    // are there to be dereferenced.
    const bool targetInReach =
        showsTheWay && _softGuidanceViewController->LiesInReach(*_currentGuidanceTransform);
    // Uses the view controller without a test, so it may be called only where showsTheWay holds,
    // as the three loops below do. The present target is refused, or the hint would be fired again
    // at the same node every frame.
    const auto better = [&](const Ref<Node>& other) {
        return other && other != _currentGuidanceTransform &&
               (_softGuidanceViewController->ShowsInTheOpen(*other) ||
                (!targetInReach && _softGuidanceViewController->LiesInReach(*other)));
    };
    // The pot of any hungry fish will do, or any other pot that serves a hungry fish's food: once the player
    // has panned away from the one pointed at, or while it lies behind the HUD, the hint points at another in
    // the open, rather than the way to one beyond the edge.
    if (IsCurrentType(SoftGuidanceType::FishToFeed) && _feedFishPodTransform &&
        _currentGuidanceTransform == _feedFishPodTransform && showsTheWay)
        for (const Ref<Node>& hooker : FeedingPots())
            if (better(hooker)) {
                // Both are set together: the loop above runs only while they are equal, and
                // SwapFoodPotHintAsync returns to _feedFishPodTransform once the pot's panel
                // closes.
                _feedFishPodTransform = _currentGuidanceTransform = hooker;
                FireSoftGuidance();
                break;
            }
    // Any grown fish, or any ready egg, will do as well: while the one pointed at is out of sight or behind
    // the HUD, as a fish that swims up behind the counters, the hint points at another that shows in the
    // open rather than the way to that one. One that has grown up, or come ready, since the hint began
    // counts too: an egg ready in the middle of the view while the arrow showed the way to another.
    if ((IsCurrentType(SoftGuidanceType::FishToRelease) || IsCurrentType(SoftGuidanceType::EggToHatch)) &&
        showsTheWay) {
        const bool fish = IsCurrentType(SoftGuidanceType::FishToRelease);
        // Asked of the pools anew rather than read from the target list, which holds only what was
        // there when the hint began or was added here since.
        const std::vector<Ref<Node>> now = fish ? AnchorsOf(_fishEntityPool->GetReleasableFish())
                                                : AnchorsOf(_eggSlotEntityPool->GetHatchableEggs());
        for (const Ref<Node>& other : now)
            if (better(other)) {
                if (std::ranges::find(_currentSoftGuidanceCacheList, other) ==
                    _currentSoftGuidanceCacheList.end()) {
                    // A newcomer joins the list so that OnOperatedSceneEntitySoftGuidance finds it
                    // once it is dealt with. Only fish are also counted: with three fish tracked,
                    // a fourth makes the count 4, while egg hints leave the count at 0.
                    _currentSoftGuidanceCacheList.push_back(other);
                    if (fish)
                        ++_trackingValue;
                }
                _currentGuidanceTransform = other;
                FireSoftGuidance();
                break;
            }
    }
    // So does any spot that the hint tells of, to decorate or to open: "this spot" is the one in view, not
    // the way to another beyond the edge.
    if ((IsCurrentType(SoftGuidanceType::PlaceDecoration) ||
         IsCurrentType(SoftGuidanceType::UnlockDecorSlot)) &&
        showsTheWay)
        for (const Ref<Node>& other : _currentSoftGuidanceCacheList)
            if (better(other)) {
                _currentGuidanceTransform = other;
                FireSoftGuidance();
                break;
            }
    // A hint is running while either the list or the count holds something; both are needed, as a
    // GetDecoration hint has no list and an egg hint no count. A hint that ended at 100 with a
    // cooldown of 20 holds the next one back until 120.
    if (!_currentSoftGuidanceCacheList.empty() || _trackingValue > 0 ||
        Time::Now() - _lastGuidanceFinishTime < _guidanceCooldown)
        return;
    FireNewTypeSoftGuidance();
}

// The targets of the hint as it stands now. A feeding hint lists fish, so the pots that would feed
// them are added, and the result changes as fish are fed.
std::vector<Ref<Node>> SoftGuidanceManager::ThingsAbout() const {
    std::vector<Ref<Node>> things = _currentSoftGuidanceCacheList;
    if (IsCurrentType(SoftGuidanceType::FishToFeed))
        for (const Ref<Node>& pot : FeedingPots())
            things.push_back(pot);
    return things;
}

// Lists the anchors of pots that can serve the hungry fish: first those the fish have booked, in
// the order of _hungryFishList, then others in the pool that hold food one of them eats. Tick
// takes the first that is better placed, so a booked pot is preferred to another.
std::vector<Ref<Node>> SoftGuidanceManager::FeedingPots() const {
    std::vector<Ref<Node>> pots;
    const auto add = [&pots](const Ref<FoodPotEntity>& pot) {
        // Takes a null pot and skips it, as a fish may have booked none. A pot counts only while
        // it and its anchor are active, and just once, though several fish may share it or the
        // pool may name it again.
        if (const Ref<Node> hooker =
                pot && pot->IsEntityAllowedToBeActive() ? pot->SoftGuidanceHooker() : nullptr;
            hooker && hooker->IsActiveInHierarchy() && std::ranges::find(pots, hooker) == pots.end())
            pots.push_back(hooker);
    };
    for (const Ref<FishEntity>& fish : _hungryFishList)
        if (fish && fish->Data())
            add(fish->Data()->BookedFoodSpot);
    if (_foodPotEntityPool)
        for (const Ref<FoodPotEntity>& pot : _foodPotEntityPool->Entities())
            if (std::ranges::any_of(_hungryFishList, [&pot](const Ref<FishEntity>& fish) {
                    return fish && fish->Data() && pot && pot->HasFoodType(fish->Data()->DietItemID());
                }))
                add(pot);
    return pots;
}

bool SoftGuidanceManager::ShowsTheWay() const {
    return _softGuidanceViewController && _softGuidanceViewController->ShowsTheWay();
}

// Keeps one anchor for a type, so a later registration replaces an earlier one.
void SoftGuidanceManager::RegisterHooker(SoftGuidanceType type, const Ref<Node>& anchor) {
    _specialSoftGuidanceHookers[type] = anchor;
}

void SoftGuidanceManager::UnregisterHooker(SoftGuidanceType type) {
    _specialSoftGuidanceHookers.erase(type);
}

// Both ends of the level range count: with 3 and 10, hints run at levels 3 to 10. An open menu
// pause or a tutorial in progress stops them, unless hints are allowed during that tutorial. It
// gates Tick and ManualStart; the message handlers do not ask it.
bool SoftGuidanceManager::IsSystemAvailable() const {
    const auto level = static_cast<float>(_playerLevelManager->PlayerLevel());
    if (level < _softGuidanceSettings->StartLevel || level > _softGuidanceSettings->EndLevel || _pausedByMenu)
        return false;
    return !_currentTutorialID || _isTutorialAllowed;
}

// Drawn anew at each start and reset, so that the gaps between hints vary.
float SoftGuidanceManager::GetGuidanceCooldown() const {
    return Random::Range(_softGuidanceSettings->GuidanceCooldownMin,
                         _softGuidanceSettings->GuidanceCooldownMax);
}

// Nothing if the settings have no hint of this type. If they have several, the one first in
// priority order is given.
std::optional<SoftGuidanceInfo> SoftGuidanceManager::GetSoftGuidanceInfo(SoftGuidanceType type) const {
    const auto found = std::ranges::find(_orderedSoftGuidanceInfos, type, &SoftGuidanceInfo::GuidanceType);
    return found == _orderedSoftGuidanceInfos.end() ? std::nullopt : std::optional(*found);
}

std::optional<SoftGuidanceInfo> SoftGuidanceManager::GetAvailableHighestPriorityGuidanceInfo() const {
    for (const SoftGuidanceInfo& info : _orderedSoftGuidanceInfos)
        if (CanGenerateSoftGuidance(info.GuidanceType))
            return info;
    return std::nullopt;
}

std::string SoftGuidanceManager::GetSoftGuidanceLocalizationKey(SoftGuidanceType type) const {
    const auto info = GetSoftGuidanceInfo(type);
    return info ? info->GuidanceLocalizationKey : "";
}

// Tells from the game's present state whether a hint of this type would make sense, without
// changing the running hint. Besides choosing a new hint, it serves the decoration handlers to
// find out whether a running one still holds.
bool SoftGuidanceManager::CanGenerateSoftGuidance(SoftGuidanceType type) const {
    switch (type) {
    case SoftGuidanceType::ClaimMission: return _missionManager->IsMissionNotCollected();
    case SoftGuidanceType::FishToRelease: return !_fishEntityPool->GetReleasableFish().empty();
    case SoftGuidanceType::EggToHatch: return !_eggSlotEntityPool->GetHatchableEggs().empty();
    case SoftGuidanceType::FoodToDrag:
        // A feeding hint with the pot's panel open. Then both feeding types are possible, and
        // their order in the settings decides between them.
        return IsFoodPotHudVisible() && CanGenerateSoftGuidance(SoftGuidanceType::FishToFeed);
    case SoftGuidanceType::FishToFeed: {
        const auto hungry = _fishEntityPool->GetHungryFish();
        return !hungry.empty() && CanFeedFish(hungry);
    }
    case SoftGuidanceType::MakeCreature: return CanMakeCreature();
    case SoftGuidanceType::PlaceDecoration:
        return !_decorManager->GetDecorObjectsInInventory().empty() &&
               !_decorSlotEntityPool->GetEmptyDecorSlots().empty();
    case SoftGuidanceType::UnlockDecorSlot: return !_decorSlotEntityPool->GetAffordableLockedSlots().empty();
    case SoftGuidanceType::GetDecoration:
        // A ticket alone is not enough: there must also be a gacha in the pond that may be active,
        // or there would be nothing to point at.
        return _gachaManager->IsAnyEarnedTickets() &&
               std::ranges::any_of(_gachaEntityPool->Entities(), [](const Ref<GachaEntity>& gacha) {
                   return gacha->IsEntityAllowedToBeActive();
               });
    }
    return false;
}

// One piece of food in the inventory that suits any of the fish is enough; failing that, the
// player must be able to buy the cheapest food among their sets. An empty list gives false, which
// is how OnFishFed ends the hint after the last fish.
bool SoftGuidanceManager::CanFeedFish(const std::vector<Ref<FishEntity>>& fish) const {
    if (fish.empty())
        return false;
    for (const Ref<FishEntity>& one : fish) {
        const Ref<FishEntityData> data = one->Data();
        if (data && data->SetData() && _inventoryManager->HasEnough(data->SetData()->validFood, 1))
            return true;
    }
    // Starting at the cap keeps dear sets from ruling the hint out: sets at 800 and 650 ask for
    // 500, while sets at 300 and 800 ask for 300.
    int cost = FOOD_COST_CAP;
    for (const Ref<FishEntity>& one : fish)
        cost = std::min(cost, _itemManager->GetBaseFoodCostForSet(one->SetID()));
    return _currencyManager->HasEnoughSoftCurrency(cost);
}

// At the population limit there is no room for another creature, whatever the player could afford.
bool SoftGuidanceManager::CanMakeCreature() const {
    if (_mapManager->CurrentPopulation() >= _mapManager->CurrentMaxPopulation())
        return false;
    return GetCanCreateCreatureCount() > 0;
}

// Each species is weighed by itself against the same inventory. If two species need the same
// material and there is enough for one, this gives 2, so it is an upper bound on the creatures
// that can be made, not a promise.
int SoftGuidanceManager::GetCanCreateCreatureCount() const {
    int count = 0;
    for (const auto& species : _collectionManager->UnlockedSpecies())
        if (species && _inventoryManager->HasEnough(_craftingCalculator->GetCraftingCost(*species), 1))
            ++count;
    return count;
}

bool SoftGuidanceManager::IsFoodPotHudVisible() const {
    return _hudFoodPotViewController->IsVisible();
}

// Null when the HUD has no status panel at present, which FireNewTypeSoftGuidance and
// FireSoftGuidance both allow for.
Ref<Node> SoftGuidanceManager::FoodPotStatusPanelAnchor() const {
    const auto panel = _hudFoodPotViewController->FoodPotEntityStatusPanel();
    return panel ? panel->SoftGuidanceHooker() : Ref<Node>();
}

// Chooses a hint and fires it, or starts a new cooldown if there is none to choose or it has no
// targets. Without that reset, Tick would come back here every frame.
void SoftGuidanceManager::FireNewTypeSoftGuidance() {
    _currentSoftGuidanceInfo = GetAvailableHighestPriorityGuidanceInfo();
    if (!_currentSoftGuidanceInfo) {
        Log::Info("No available guidance for now!");
        return ResetSoftGuidanceLoop();
    }
    SetSoftGuidanceConfig(*_currentSoftGuidanceInfo);
    // Some types name their target in SetSoftGuidanceConfig, such as a HUD button or a pot; the
    // others fill the list and leave the choice to chance.
    if (!_currentSoftGuidanceCacheList.empty() || _trackingValue > 0) {
        if (!_currentGuidanceTransform)
            FireRandomFromCacheTypeList();
        else
            FireSoftGuidance();
        return;
    }
    Log::Info("No available guidance for type {}", EnumName(_currentSoftGuidanceInfo->GuidanceType));
    ResetSoftGuidanceLoop();
}

// Taken by value, as the order is changed here. Appends the fish to the target list and to
// _hungryFishList, in the same order, and picks the pot to point at from the first fish.
void SoftGuidanceManager::SetHungryFishTargets(std::vector<Ref<FishEntity>> hungryFish) {
    // Those whose pot the player sees come first, so that the hint points at a pot in view rather than at
    // the edge of the screen, the way to another.
    if (const Ref<Camera> camera = Camera::Main())
        std::ranges::stable_partition(hungryFish, [&camera](const Ref<FishEntity>& fish) {
            const Ref<FoodPotEntity> pot = fish && fish->Data() ? fish->Data()->BookedFoodSpot : nullptr;
            if (!pot)
                return false;
            const Vec2 point = camera->WorldToScreenPoint(pot->GetNode().Position());
            // Tests the screen's bounds alone, so a pot behind the HUD still counts as in view
            // here; Tick moves the hint on if another is better placed.
            return Screen::Bounds().Contains(point);
        });
    for (const Ref<FishEntity>& fish : hungryFish) {
        _currentSoftGuidanceCacheList.push_back(&fish->GetNode());
        _hungryFishList.push_back(fish);
    }
    // Stays null if the first fish has booked no pot. A FishToFeed hint then has no target of its
    // own, and FireNewTypeSoftGuidance points at one of the hungry fish instead.
    _feedFishPodTransform = {};
    if (!hungryFish.empty() && hungryFish.front()->Data())
        if (const Ref<FoodPotEntity> pot = hungryFish.front()->Data()->BookedFoodSpot)
            _feedFishPodTransform = pot->SoftGuidanceHooker();
}

// Sets up what a hint of this type points at and how its end is noticed. The list holds targets
// that are taken off one by one, and _trackingValue counts what has no target of its own, such as
// missions or tickets. Types that leave _currentGuidanceTransform null get a random target from
// the list. _isCanvasPosition says whether the target belongs to the HUD or to the pond.
void SoftGuidanceManager::SetSoftGuidanceConfig(const SoftGuidanceInfo& info) {
    _currentSoftGuidanceCacheList.clear();
    _currentGuidanceTransform = {};
    const auto hooker = [this](SoftGuidanceType type) {
        const auto found = _specialSoftGuidanceHookers.find(type);
        return found == _specialSoftGuidanceHookers.end() ? Ref<Node>() : found->second;
    };
    switch (info.GuidanceType) {
    case SoftGuidanceType::ClaimMission:
    case SoftGuidanceType::MakeCreature:
        // Without a registered button nothing is filled in, and the caller finds no target. With
        // one, the same button stays the target throughout, and the count decides when the hint
        // ends.
        if (const Ref<Node> anchor = hooker(info.GuidanceType)) {
            _currentSoftGuidanceCacheList.push_back(anchor);
            _currentGuidanceTransform = anchor;
            _isCanvasPosition = true;
            _trackingValue = info.GuidanceType == SoftGuidanceType::ClaimMission
                                 ? _missionManager->GetClaimableMissionCount()
                                 : GetCanCreateCreatureCount();
        }
        break;
    case SoftGuidanceType::FishToRelease: {
        const auto releasable = _fishEntityPool->GetReleasableFish();
        _currentSoftGuidanceCacheList = AnchorsOf(releasable);
        _isCanvasPosition = false;
        _trackingValue = static_cast<int>(releasable.size());
        break;
    }
    case SoftGuidanceType::EggToHatch:
        _currentSoftGuidanceCacheList = AnchorsOf(_eggSlotEntityPool->GetHatchableEggs());
        _isCanvasPosition = false;
        _trackingValue = 0;
        break;
    case SoftGuidanceType::FoodToDrag:
        SetHungryFishTargets(_fishEntityPool->GetHungryFish());
        // The list holds the hungry fish though the hint points at the panel, so that feeding them
        // is what ends it.
        _currentGuidanceTransform = FoodPotStatusPanelAnchor();
        _isCanvasPosition = true;
        _trackingValue = 0;
        break;
    case SoftGuidanceType::FishToFeed:
        SetHungryFishTargets(_fishEntityPool->GetHungryFish());
        _currentGuidanceTransform = _feedFishPodTransform;
        _isCanvasPosition = false;
        _trackingValue = 0;
        break;
    case SoftGuidanceType::PlaceDecoration: {
        auto empty = _decorSlotEntityPool->GetEmptyDecorSlots();
        const size_t decorations = _decorManager->GetDecorObjectsInInventory().size();
        // With fewer decorations than empty slots, only as many slots are kept as can be filled,
        // picked by chance. Two decorations and five slots with keys 0.7, 0.1, 0.9, 0.4 and 0.3
        // keep the second and the fifth slot.
        if (decorations < empty.size()) {
            std::vector<std::pair<float, Ref<DecorSlotEntity>>> keyed;
            for (const Ref<DecorSlotEntity>& slot : empty)
                keyed.emplace_back(Random::Range(0.0f, 1.0f), slot);
            std::ranges::stable_sort(keyed, {}, &std::pair<float, Ref<DecorSlotEntity>>::first);
            empty.clear();
            for (size_t i = 0; i < decorations; ++i)
                empty.push_back(keyed[i].second);
        }
        _currentSoftGuidanceCacheList = AnchorsOf(empty);
        _isCanvasPosition = false;
        _trackingValue = 0;
        break;
    }
    case SoftGuidanceType::UnlockDecorSlot:
        _currentSoftGuidanceCacheList = AnchorsOf(_decorSlotEntityPool->GetAffordableLockedSlots());
        _isCanvasPosition = false;
        _trackingValue = 0;
        break;
    case SoftGuidanceType::GetDecoration:
        // The first active gacha is the target. The list stays empty, so the ticket sum set below
        // is what marks this hint as running.
        for (const Ref<GachaEntity>& gacha : _gachaEntityPool->Entities())
            if (gacha->IsEntityAllowedToBeActive()) {
                _currentGuidanceTransform = gacha->SoftGuidanceHooker();
                break;
            }
        _isCanvasPosition = false;
        _trackingValue = _gachaManager->GetTicketSum();
        break;
    }
}

// With an empty list the target becomes null, and FireSoftGuidance then shows nothing.
void SoftGuidanceManager::FireRandomFromCacheTypeList() {
    _currentGuidanceTransform = GetRandomElement(_currentSoftGuidanceCacheList).value_or(Ref<Node>());
    FireSoftGuidance();
}

// Needs both a target and a hint info. A missing target is an ordinary case and is just logged,
// while a missing info means that the caller skipped a step, and throws.
void SoftGuidanceManager::FireSoftGuidance() {
    if (!_currentGuidanceTransform) {
        Log::Info("Can't get a random target, _currentSoftGuidanceCacheList must be empty. Escape early.");
        return;
    }
    if (!_currentSoftGuidanceInfo)
        throw std::invalid_argument("Can't get the soft guidance info. Check it before firing.");
    // Gives each show a number of its own, by which it can tell after a wait whether a later one
    // has taken over. The info and target are passed by value, because the members may change
    // while the show waits.
    ShowSoftGuidanceAsync(*_currentSoftGuidanceInfo, _currentGuidanceTransform, _isCanvasPosition, ++_shows)
        .Forget();
}

// Shows the hint in one of three ways: with an arrow at a HUD button, at a place on the canvas, or
// at a node in the pond, which may first need the camera to move. The text and arrow settings
// follow each show, as they differ between the ways.
Task<> SoftGuidanceManager::ShowSoftGuidanceAsync(SoftGuidanceInfo info, Ref<Node> target,
                                                  bool isCanvasPosition, int shown) {
    const std::string text =
        _localisationProvider->GetString(GetSoftGuidanceLocalizationKey(info.GuidanceType));
    const bool hudArrow = info.GuidanceType == SoftGuidanceType::ClaimMission ||
                          info.GuidanceType == SoftGuidanceType::MakeCreature;
    if (isCanvasPosition && hudArrow) {
        // A button of the HUD, which the arrow points at from a side where it is clear of the others.
        co_await _softGuidanceViewController->ShowSoftGuidanceAtButtonAsync(target, text, _linkedToken);
        _softGuidanceViewController->SetSoftGuidanceTextAlignmentUI(true);
    } else if (isCanvasPosition) {
        // A canvas hint is given the position read at this moment, while the other two ways are
        // given the node itself.
        co_await _softGuidanceViewController->ShowSoftGuidanceFromCanvasAsync(target->Position(), text,
                                                                              _linkedToken);
        _softGuidanceViewController->SetSoftGuidanceTextAlignmentUI(false);
        _softGuidanceViewController->ShowUIArrow(false);
    } else {
        // A thing that lies under the HUD or the guide's panel is brought clear first, and the hint waits
        // for the view to rest, so that what it asks for stays where the player reaches.
        const Ref<CameraController> camera =
            _globalEntitySpawner ? _globalEntitySpawner->GetCameraController() : Ref<CameraController>();
        // Meanwhile the hint does not stay with what it told of before, as a fish that the player has just
        // released. Nor, once the view rests, does it show a target that another has taken the place of
        // since, or a hint that has ended: a show that waited for the camera placed the hint at one fish
        // after a later show had placed it at another, and it followed the one that the hint no longer asked
        // for, out of the pond and on at the empty water where it had been.
        if (camera && target && camera->BringClear(target->Position())) {
            _softGuidanceViewController->StandAside();
            co_await camera->UntilAtRest(_linkedToken);
            // If show 4 waited for the camera while show 5 was fired or the loop was reset, _shows
            // is now 5 and show 4 leaves without touching the view.
            if (shown != _shows)
                co_return;
        }
        co_await _softGuidanceViewController->ShowSoftGuidanceFromWorldAsync(target, text, _linkedToken);
        _softGuidanceViewController->SetSoftGuidanceTextAlignmentUI(false);
        _softGuidanceViewController->ShowUIArrow(false);
    }
    _softGuidanceViewController->SetThingsAbout(ThingsAbout());
}

// Ends the running hint, if there is one, and starts a new cooldown. Registered hookers and the
// current tutorial are kept, as they outlast a single hint. Afterwards IsCurrentType is false for
// every type, so the handlers ignore messages until the next hint.
void SoftGuidanceManager::ResetSoftGuidanceLoop() {
    // Raised so that a show still waiting for the camera finds its number outdated and does not
    // bring the hint back.
    ++_shows;
    _softGuidanceViewController->HideSoftGuidance();
    _currentSoftGuidanceInfo.reset();
    _currentSoftGuidanceCacheList.clear();
    _hungryFishList.clear();
    _currentGuidanceTransform = {};
    _feedFishPodTransform = {};
    _isCanvasPosition = false;
    _trackingValue = 0;
    _lastGuidanceFinishTime = Time::Now();
    _guidanceCooldown = GetGuidanceCooldown();
}

bool SoftGuidanceManager::IsCurrentType(SoftGuidanceType type) const {
    return _currentSoftGuidanceInfo && _currentSoftGuidanceInfo->GuidanceType == type;
}

// Takes a target that the player has dealt with off the hint. With A, B and C listed and the hint
// at A, doing B leaves the hint at A; doing A then moves it to C, and doing C ends it. An anchor
// that is not listed changes nothing.
void SoftGuidanceManager::OnOperatedSceneEntitySoftGuidance(const Ref<Node>& anchor) {
    if (!anchor)
        return;
    if (anchor == _currentGuidanceTransform) {
        // The anchor comes by reference, so a caller must not pass _currentGuidanceTransform
        // itself: it is emptied here, before the anchor is looked up in the list.
        _currentGuidanceTransform = {};
        Erase(_currentSoftGuidanceCacheList, anchor);
        if (IsCurrentType(SoftGuidanceType::FishToRelease))
            --_trackingValue;
        // The list decides whether the hint goes on, not the count.
        if (_currentSoftGuidanceCacheList.empty())
            ResetSoftGuidanceLoop();
        else
            FireRandomFromCacheTypeList();
    } else if (std::ranges::find(_currentSoftGuidanceCacheList, anchor) !=
               _currentSoftGuidanceCacheList.end()) {
        Erase(_currentSoftGuidanceCacheList, anchor);
    }
}

// Takes the hint off at once. While the ID is set, IsSystemAvailable keeps Tick from firing
// another, unless hints are allowed in the tutorial.
void SoftGuidanceManager::OnTutorialStarted(const std::string& nodeID) {
    _currentTutorialID = nodeID;
    ResetSoftGuidanceLoop();
}

// The reset starts a fresh cooldown, so no hint follows directly on the end of a tutorial.
void SoftGuidanceManager::OnTutorialCompleted(const std::string&) {
    _currentTutorialID.reset();
    ResetSoftGuidanceLoop();
}

void SoftGuidanceManager::OnSpeciesReleased(const Ref<FishEntity>& fish) {
    if (!IsCurrentType(SoftGuidanceType::FishToRelease) || !fish)
        return;
    fish->OnFishEntityDestroyed.Add(this, [this] {
        if (_trackingValue == 0)
            ResetSoftGuidanceLoop();
    });
    OnOperatedSceneEntitySoftGuidance(fish->SoftGuidanceHooker());
}

void SoftGuidanceManager::OnEggHatched(const Ref<EggSlotEntity>& slot) {
    if (IsCurrentType(SoftGuidanceType::EggToHatch) && slot)
        OnOperatedSceneEntitySoftGuidance(slot->SoftGuidanceHooker());
}

// With one decoration and five empty slots, the list holds a single slot. Decorating one of the
// other four leaves the list as it was, so the check at the end is what ends the hint.
void SoftGuidanceManager::OnDecorPlaced(const Ref<DecorSlotEntity>& slot) {
    if (!IsCurrentType(SoftGuidanceType::PlaceDecoration) || !slot)
        return;
    // May already have ended the hint, which is why the type is asked for again below.
    OnOperatedSceneEntitySoftGuidance(slot->SoftGuidanceHooker());
    // A decoration placed elsewhere may have been the last one, so that the hint now shows a slot that
    // nothing can fill.
    if (IsCurrentType(SoftGuidanceType::PlaceDecoration) &&
        !CanGenerateSoftGuidance(SoftGuidanceType::PlaceDecoration))
        ResetSoftGuidanceLoop();
}

void SoftGuidanceManager::OnDecorSlotUnlocked(const std::string& guid) {
    if (!IsCurrentType(SoftGuidanceType::UnlockDecorSlot))
        return;
    // An unknown slot is passed over, but the check of what is still affordable runs all the same.
    if (const Ref<DecorSlotEntity> slot = _decorSlotEntityPool->GetDecorSlotByGUID(guid))
        OnOperatedSceneEntitySoftGuidance(slot->SoftGuidanceHooker());
    // The price is paid, so the slots still pointed at may no longer be affordable.
    if (IsCurrentType(SoftGuidanceType::UnlockDecorSlot) &&
        !CanGenerateSoftGuidance(SoftGuidanceType::UnlockDecorSlot))
        ResetSoftGuidanceLoop();
}

// Feeding a fish ends the hint only if no hungry fish is left, or if the rest can no longer be fed
// because the food or money has run out. Both feeding types are handled alike, since they share
// their lists.
void SoftGuidanceManager::OnFishFed(const Ref<FishEntity>& fish) {
    if (!IsCurrentType(SoftGuidanceType::FoodToDrag) && !IsCurrentType(SoftGuidanceType::FishToFeed))
        return;
    if (fish) {
        // The list holds the node of the fish, as SetHungryFishTargets put it there, and not its
        // guidance anchor, so the node is what must be erased.
        Erase(_currentSoftGuidanceCacheList, &fish->GetNode());
        std::erase(_hungryFishList, fish);
        // One fish less can mean fewer pots that serve the rest, so the view is given the new set.
        _softGuidanceViewController->SetThingsAbout(ThingsAbout());
    }
    if (!CanFeedFish(_hungryFishList) || _currentSoftGuidanceCacheList.empty())
        ResetSoftGuidanceLoop();
}

void SoftGuidanceManager::OnEggCreated(const Ref<EggSlotEntity>&) {
    if (!IsCurrentType(SoftGuidanceType::MakeCreature))
        return;
    // The count can be too high, as species may share materials. If it began at 3 and the first
    // egg used up what the others needed, it is 2 now, but CanMakeCreature is false and the hint
    // ends.
    if (--_trackingValue < 1 || !CanMakeCreature())
        ResetSoftGuidanceLoop();
}

void SoftGuidanceManager::OnGachaDigged(const std::string&) {
    // The type is tested first, so that a dig during another hint leaves that hint's count alone.
    // With two tickets the second dig brings the count to 0 and ends the hint.
    if (IsCurrentType(SoftGuidanceType::GetDecoration) && --_trackingValue <= 0)
        ResetSoftGuidanceLoop();
}

void SoftGuidanceManager::OnMissionCollected() {
    // Counts down as for tickets: three missions to claim end the hint at the third.
    if (IsCurrentType(SoftGuidanceType::ClaimMission) && --_trackingValue <= 0)
        ResetSoftGuidanceLoop();
}

// Opening a pot's panel turns the hint at the pot into one at the food in the panel, and closing
// it turns it back. A hint of another type is left alone.
void SoftGuidanceManager::OnFoodPodHudShown() {
    if (IsCurrentType(SoftGuidanceType::FishToFeed))
        SwapFoodPotHintAsync(SoftGuidanceType::FoodToDrag).Forget();
}

void SoftGuidanceManager::OnFoodPodHudHidden() {
    if (IsCurrentType(SoftGuidanceType::FoodToDrag))
        SwapFoodPotHintAsync(SoftGuidanceType::FishToFeed).Forget();
}

// Exchanges the type and target of a running feeding hint while keeping its fish lists, so feeding
// is tracked on across the change. The hint is hidden during the wait and shown again before it is
// fired at the new target.
Task<> SoftGuidanceManager::SwapFoodPotHintAsync(SoftGuidanceType to) {
    _softGuidanceViewController->SetVisibility(false);
    co_await Delay(WAIT_TIME_BEFORE_CAMERA_MOVE, _linkedToken);
    _softGuidanceViewController->SetVisibility(true);
    // Both feeding types need an entry in the settings, because FireSoftGuidance throws when it
    // has a target but no info.
    _currentSoftGuidanceInfo = GetSoftGuidanceInfo(to);
    if (to == SoftGuidanceType::FoodToDrag) {
        _currentGuidanceTransform = FoodPotStatusPanelAnchor();
        _isCanvasPosition = true;
    } else {
        // The pot chosen when the hint began, or the one that Tick has moved it to since.
        if (_feedFishPodTransform)
            _currentGuidanceTransform = _feedFishPodTransform;
        _isCanvasPosition = false;
    }
    FireSoftGuidance();
}

// Fires a hint of the given type at once, past the cooldown, the priorities and the level range.
// The game's state must still allow the type, and the settings must have an entry for it;
// otherwise it logs the reason and leaves the running hint as it is.
void SoftGuidanceManager::DebugSetSoftGuidanceInfo(SoftGuidanceType type) {
    if (!CanGenerateSoftGuidance(type)) {
        Log::Info("DebugSetSoftGuidanceInfo: {} is not available, please prepare this type.", EnumName(type));
        return;
    }
    _currentSoftGuidanceInfo = GetSoftGuidanceInfo(type);
    if (!_currentSoftGuidanceInfo) {
        Log::Info("Can't find a valid soft guidance info for {}, please prepare this type.", EnumName(type));
        return;
    }
    SetSoftGuidanceConfig(*_currentSoftGuidanceInfo);
    // Reached when the state allows the type but nothing can be pointed at, as for MakeCreature
    // with no button registered.
    if (_currentSoftGuidanceCacheList.empty() && _trackingValue < 1)
        throw std::invalid_argument("Can't get the target list, check if the soft guidance type is correct.");
    if (!_currentGuidanceTransform)
        FireRandomFromCacheTypeList();
    else
        FireSoftGuidance();
}

} // namespace game
