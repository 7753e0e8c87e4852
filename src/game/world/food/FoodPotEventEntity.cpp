/*
 * Dresses one pot as either the large event pot or the small one, and works out which foods it
 * offers. A refresh stores the bucket, runs the base refresh and then sets rig, scale, platform,
 * visibility and guidance id, all chosen by the pot's id. The menu list and the menu data both
 * come from SupportedFood, which reads the food tables and the current event afresh at each call.
 * Taps and the closing of the HUD switch between the active and idle animations, and two tasks
 * scale the pot in and out.
 */
#include "game/world/food/FoodPotEventEntity.h"

#include "engine/animation/Tweens.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/FoodItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/progression/CollectionManager.h"
#include "game/world/effects/EffectsView.h"
#include "game/world/rigs/SkeletonAnimationHandler.h"
#include "guidance/GuidanceTarget.h"

namespace game {
namespace {
const RegisterComponent<FoodPotEventEntity> REGISTERED;
}

void FoodPotEventEntity::Describe(Fields<FoodPotEventEntity>& fields) {
    fields.Include<FoodPotEntity>();
    fields.Add("handler", &FoodPotEventEntity::_handler);
    fields.Add("scaled", &FoodPotEventEntity::_entityTransform);
    fields.Add("mirrored", &FoodPotEventEntity::_skeletonAnimation);
    fields.Optional("smallScale", &FoodPotEventEntity::_smallPotScale);
    fields.Optional("largeScale", &FoodPotEventEntity::_largePotScale);
    fields.Optional("smallFlipX", &FoodPotEventEntity::_smallFlipX);
    fields.Optional("largeFlipX", &FoodPotEventEntity::_largeFlipX);
    fields.Add("smallPlatform", &FoodPotEventEntity::_smallPotPlatform);
    fields.Add("largePlatform", &FoodPotEventEntity::_largePotPlatform);
}

void FoodPotEventEntity::Inject(Injector& inject) {
    FoodPotEntity::Inject(inject);
    inject(_foodTable);
}

// Both looks use skeleton 0 and differ only in skin and animation names. Any id other than
// IN_EVENT_FOOD_POT_ID gets the small look. The statics outlive the call, so the returned
// reference stays valid.
const FoodPotEventEntity::Look& FoodPotEventEntity::GetLook() const {
    static const Look LARGE{0, "Large", "Big_Active", "Big_Idle"};
    static const Look SMALL{0, "Small", "Small_Active", "Small_Idle"};
    return IsInEventFoodpot() ? LARGE : SMALL;
}

// The refresh and both effects take the resting size from here, so a spawn ends at the very scale
// that a refresh sets.
float FoodPotEventEntity::PotScale() const {
    return IsInEventFoodpot() ? _largePotScale : _smallPotScale;
}

void FoodPotEventEntity::RefreshWithBucketData(std::shared_ptr<EntityBucketFoodSpotData> bucket) {
    // The first call must bring a bucket, because its id is read below; later calls may pass none
    // to refresh again.
    if (!bucket)
        bucket = _cachedBucketDataItem;
    _cachedBucketDataItem = bucket;
    FoodPotEntity::RefreshWithBucketData(bucket);
    GetFoodPotData(bucket->foodPotID);

    const Look& look = GetLook();
    _handler->SetSkeleton(look.skeletonIndex);
    _handler->SetSkin(look.skinName);
    _handler->SetAnimation(look.idleAnimation);

    const bool large = IsInEventFoodpot();
    _entityTransform->SetLocalScale(PotScale());
    _smallPotPlatform->SetActive(!large);
    _largePotPlatform->SetActive(large);
    // A magnitude with a sign, so that a second refresh leaves it mirrored.
    const Vec2 scale = _skeletonAnimation->LocalScale();
    const bool flip = large ? _largeFlipX : _smallFlipX;
    _skeletonAnimation->SetLocalScale({flip ? -std::abs(scale.x) : std::abs(scale.x), scale.y});
    if (large) {
        // Each refresh hides the large pot, even one that was showing, so whatever shows it must
        // do so afterwards.
        GetNode().SetActive(false);
        _guidanceTargetID = "FoodSpotEvent";
    } else {
        GetNode().SetActive(!_gameData->eventData.previousEvents.empty());
        _guidanceTargetID = "FoodSpotNonEvent";
    }
    // The pot carries one guidance target; renaming it while enabled registers it again under the new id.
    Ref<GuidanceTargetInScene> target = GetNode().GetInChildren<GuidanceTargetInScene>(Inactive::Include);
    if (!target)
        target = GuidanceTargetInScene::Create(&GetNode(), _guidanceTargetID);
    else
        target->SetGuidanceTargetID(_guidanceTargetID);
}

// Answers for the id passed in, which need not be this pot's own.
std::vector<std::shared_ptr<FoodItem>> FoodPotEventEntity::SupportedFood(const std::string& id) const {
    _isInEvent = id == IN_EVENT_FOOD_POT_ID;
    std::set<std::string> sold;
    for (const auto& pot : _foodPotTable->GetAllItemsSynchronous())
        for (const FoodPotItem& item : pot->foodList)
            sold.insert(item.itemID);

    std::string eventFood;
    std::string nonEventFood;
    const auto strategy =
        _playerEventLoader ? _playerEventLoader->GetCurrentActivePlayerEventStrategy() : nullptr;
    // Without a running event, or just after the player has finished one, both names stay empty:
    // the large pot then offers nothing, and the small one holds back only event foods.
    if (strategy && strategy->DataHelper() && !strategy->HasPlayerJustFinishedEvent()) {
        const PlayerEventDataHelper& data = *strategy->DataHelper();
        eventFood = data.EventFood();
        // The ordinary food of the event's set comes from the event, while no other set eats it.
        const auto eaters = _collectionManager->GetUnlockedSetIDsForFoodID(data.NonEventFood());
        // If only the event's set eats the food, there is one eater and the small pot drops it.
        // With a second unlocked set there are two, and the small pot keeps it.
        if (std::ranges::find(eaters, data.EventSpeciesSetID()) != eaters.end() && eaters.size() <= 1)
            nonEventFood = data.NonEventFood();
    }
    std::vector<std::shared_ptr<FoodItem>> supported;
    for (const auto& food : _foodTable->GetAllItemsSynchronous()) {
        if (sold.contains(food->id))
            continue;
        const bool wanted = _isInEvent ? !eventFood.empty() && food->id == eventFood
                                       : !ItemInfo::IsEventFoodItem(food->id) && food->id != nonEventFood;
        if (wanted)
            supported.push_back(food);
    }
    return supported;
}

// Lists every supported food, whether or not a discovered set eats it; GetFoodPotData applies that
// further test.
void FoodPotEventEntity::LoadFoodMenu() {
    _foodIDs.clear();
    for (const auto& food : SupportedFood(FoodpotID()))
        _foodIDs.push_back(food->id);
}

std::vector<FoodPotItem> FoodPotEventEntity::GetFoodPotData(const std::string& id) const {
    std::vector<FoodPotItem> menu;
    for (const auto& food : SupportedFood(id))
        if (DoesDiscoveredSetExistForFood(food->id))
            menu.push_back({.itemID = food->id, .cost = -1});
    return menu;
}

void FoodPotEventEntity::OnTap(const PointerEventPtr& event) {
    FoodPotEntity::OnTap(event);
    // A pot with an empty menu stays idle when tapped.
    if (!GetFoodPotData().empty())
        PlayActiveAnimation();
}

void FoodPotEventEntity::OnEntityHUDMiscHidden(const Ref<Object>& hudTarget) {
    FoodPotEntity::OnEntityHUDMiscHidden(hudTarget);
    PlayIdleAnimation();
}

void FoodPotEventEntity::PlayIdleAnimation() {
    _handler->SetAnimation(GetLook().idleAnimation);
}

void FoodPotEventEntity::PlayActiveAnimation() {
    _handler->SetAnimation(GetLook().activeAnimation);
}

Task<> FoodPotEventEntity::PlaySpawnEffect() {
    if (_effects)
        _effects->SpawnBurstEffect(GetNode().Position());
    co_await Tweens::Scale(_entityTransform, PotScale(), EFFECT_SECONDS)
        .From(Vec2{EFFECT_START_SCALE, EFFECT_START_SCALE})
        .Until(DestroyToken())
        .AsTask();
}

Task<> FoodPotEventEntity::PlayDespawnEffect(std::function<void()> onComplete) {
    if (_effects)
        _effects->SpawnBurstEffect(GetNode().Position());
    const Tween shrink = Tweens::Scale(_entityTransform, EFFECT_START_SCALE, EFFECT_SECONDS)
                             .From(Vec2{PotScale(), PotScale()})
                             .Until(DestroyToken());
    // Attached only when given, since calling an empty std::function throws.
    if (onComplete)
        shrink.OnComplete(this, std::move(onComplete));
    // Called before the await, so the seats are cleared without waiting for the shrink to end.
    ClosePot();
    co_await shrink.AsTask();
}

} // namespace game
