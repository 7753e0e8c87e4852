/*
 * Makes fish, eggs, silhouettes, gifts and event chests for the map, and turns the camera to a new
 * egg. New fish and gifts are given a guid and a record and then pass through the same overloads
 * that restore saved ones; flags tell the two cases apart. Much of what is injected is optional,
 * so the methods test for the parts they cannot do without: most throw when one is absent, whereas
 * SpawnEgg returns an empty reference.
 */
#include "game/shell/map/spawning/SceneEntitySpawner.h"

#include "engine/io/Crypto.h"
#include "engine/render/Screen.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/constants/FishConfigs.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishSkeletonSelector.h"
#include "game/data/ILevelProvider.h"
#include "game/data/helpers/DataUtils.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/tutorial/CharacterDialog.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "game/world/unlockers/EventUnlockerEntity.h"

namespace game {

std::string SceneEntitySpawner::NewGuid() {
    // From the game's seeded source, a digit at a time, so that a seed gives the same entities.
    std::string bytes(16, '\0');
    // Each byte takes two draws: a high of 10 and a low of 3 give 0xA3. The draws are separate
    // statements because C++ leaves the order of operands within one expression open, and the same
    // seed could then give different ids.
    for (char& byte : bytes) {
        const int high = Random::Range(0, 16);
        const int low = Random::Range(0, 16);
        byte = static_cast<char>(high << 4 | low);
    }
    return Crypto::UuidText(bytes);
}

void SceneEntitySpawner::Inject(Injector& inject) {
    inject(_globalEntitySpawner, _cameraController, _pondConfigs, _fishEntityPool);
    // A map built without the game around it, as for a check of its rooms, makes no fish and lays no eggs.
    inject.Optional(_eggSlotEntityPool);
    inject.Optional(_fishFactory);
    inject.Optional(_silhouetteFactory);
    inject.Optional(_speciesTable);
    inject.Optional(_setTable);
    inject.Optional(_playerLevelManager);
    inject.Optional(_audioController);
    inject.Optional(_giftFactory);
    inject.Optional(_giftGroupFactory);
    inject.Optional(_eventUnlockerFactory);
    inject.Optional(_giftEntityPool);
    inject.Optional(_characterDialogController);
}

void SceneEntitySpawner::OnCreated() {
    _globalEntitySpawner->RegisterSceneEntitySpawner(this);
}

// OnSpeciesCreated goes out twice, first with the species id before the fish exists, then with the
// finished fish, so listeners have to tell the two by what is sent. If the making fails, only the
// first has been sent.
Task<Ref<FishEntity>> SceneEntitySpawner::SpawnFish(std::string speciesID, Vec2 pos, CancellationToken token,
                                                    bool playSpawnAnimation) {
    auto record = std::make_shared<EntityBucketFishData>();
    record->speciesID = speciesID;
    MessagePost::Broadcast(MessageIDs::OnSpeciesCreated, speciesID);
    const Ref<FishEntity> fish = co_await SpawnFish(NewGuid(), record, pos, true, token, playSpawnAnimation);
    MessagePost::Broadcast(MessageIDs::OnSpeciesCreated, fish);
    co_return fish;
}

Task<Ref<FishEntity>> SceneEntitySpawner::SpawnFish(std::string guid,
                                                    std::shared_ptr<EntityBucketFishData> fishBucketData,
                                                    Vec2 pos, bool autoStartup, CancellationToken token,
                                                    bool playSpawnAnimation) {
    if (token.IsCancelled())
        throw Cancelled();
    if (!_fishFactory || !_speciesTable || !_setTable || !_playerLevelManager)
        throw std::logic_error("No fish can be made without the game around the map");
    const std::shared_ptr<EntityStatsItem> species =
        co_await _speciesTable->GetItem(fishBucketData->speciesID, token);
    if (!species)
        throw std::runtime_error("Fish id " + fishBucketData->speciesID + " is not found in sheet");
    // The set's id comes from the species, so the two lookups cannot run side by side.
    const std::shared_ptr<SetStatsItem> set = co_await _setTable->GetItem(species->set, token);
    if (!set)
        throw std::runtime_error("Set id " + species->set + " is not found in set sheet data");
    const Ref<FishEntity> fish = _fishFactory->Create();
    co_await fish->Init(set, species, fishBucketData, pos, playSpawnAnimation,
                        _playerLevelManager->CurrentLevel(), token);
    // Registered only once Init has finished, so a fish whose Init throws never enters the pool.
    // With autoStartup false it stays there unstarted until StartupAllFish.
    _fishEntityPool->RegisterEntity(guid, fish);
    if (autoStartup)
        fish->StartUp();
    co_return fish;
}

void SceneEntitySpawner::StartupAllFish() {
    _fishEntityPool->StartAllFish();
}

// Puts the egg in the free slot nearest the centre of the screen, so that the player is likely to
// see it, and then pans the camera.
Ref<EggSlotEntity> SceneEntitySpawner::SpawnEgg(const std::string& speciesID,
                                                std::optional<Vec2> eggStartPos) {
    std::vector<Ref<EggSlotEntity>> free;
    for (const Ref<EggSlotEntity>& slot :
         _eggSlotEntityPool ? _eggSlotEntityPool->Entities() : EggSlotEntityPool::List{})
        if (slot->IsEntityAllowedToBeActive() && slot->IsEmpty())
            free.push_back(slot);
    // Without a pool the loop above ran over an empty list, so that case ends here too.
    if (free.empty() || !_playerLevelManager)
        return {};
    const Vec2 screenCentre = _cameraController->ScreenToWorldPoint(Screen::Size() / 2.0f);
    Ref<EggSlotEntity> chosen;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Ref<EggSlotEntity>& slot : free) {
        // The first slot beats infinity, so one is chosen whenever there is a free one. Equal
        // distances keep the earlier: of 5, 3 and 3 the second wins.
        if (const float distance = glm::distance(slot->EggPosition(), screenCentre); distance < nearest) {
            nearest = distance;
            chosen = slot;
        }
    }
    // Not awaited, so OnEggCreated may reach its listeners before the slot has finished its own
    // work on the egg.
    chosen->SpawnEgg(speciesID, eggStartPos).Forget();
    MessagePost::Broadcast(MessageIDs::OnEggCreated, chosen);
    Vec2 target = chosen->EggPosition();
    // On level 1 the slot's remaining time is cut to 3 seconds and the camera goes to a configured
    // place instead of the egg.
    if (_playerLevelManager->CurrentLevel() == 1) {
        chosen->ForceResetLeftSeconds(3);
        target = _pondConfigs->DEFAULT_CAMERA_POS_AT_LEVEL1;
    }
    // A character who is speaking keeps the camera on them.
    if (!_characterDialogController || !_characterDialogController->IsLoaded())
        PanAndZoomCamera(target, 1, 1).Forget();
    return chosen;
}

Ref<FishSilhouetteAnim> SceneEntitySpawner::SpawnSilhouetteAnim(const Ref<Node>& parentTransform,
                                                                const std::string& skeletonType,
                                                                const std::string& speciesID) {
    if (!_silhouetteFactory)
        throw std::logic_error("No silhouette can be made outside the map");
    const Ref<FishSilhouetteAnim> silhouette = _silhouetteFactory->Create();
    silhouette->GetNode().SetParent(parentTransform, Keep::Local);
    const Vec2 parent = parentTransform->Position();
    // Set after the parenting, because keeping the local transform under a new parent shifts the
    // node's place in the world. Only the height is clamped.
    silhouette->GetNode().SetPosition({parent.x, ClampUnderWater(parent.y, silhouette->GetSize().y / 2)});
    // Loading runs on after the return, so the caller gets the silhouette before its skeletons are
    // sure to be there.
    silhouette->PreLoadSkeletons(skeletonType, speciesID).Forget();
    return silhouette;
}

// Both restored and new gifts end up here. The record is shared with the gift, not copied, so the
// two keep looking at the same data.
Ref<GiftEntity> SceneEntitySpawner::SpawnGift(std::string giftGuid,
                                              std::shared_ptr<EntityBucketGiftData> giftData, bool newGift) {
    if (!_giftFactory || !_giftEntityPool)
        throw std::logic_error("No gift can be made without the game around the map");
    const Ref<GiftEntity> gift = _giftFactory->Create();
    gift->Init(giftData);
    gift->GetNode().SetLocalPosition(DataUtils::ArrayToVector({giftData->pos[0], giftData->pos[1]}));
    // Comes before the broadcast, so that a listener can look the gift up in the pool by the guid
    // it receives.
    _giftEntityPool->RegisterEntity(giftGuid, gift);
    if (newGift)
        MessagePost::Broadcast(MessageIDs::OnNewGiftSpawned, giftGuid);
    return gift;
}

namespace {

std::shared_ptr<EntityBucketGiftData> GiftRecord(const ItemInfo& item, Vec2 pos, bool eventReward) {
    auto record = std::make_shared<EntityBucketGiftData>();
    record->rewardItem = item;
    // The record stores whole numbers, which SpawnGift turns back into a position with
    // ArrayToVector. `at` throws should fewer than two come back.
    const std::vector<int> hundredths = DataUtils::ToIntArray(pos);
    record->pos = {hundredths.at(0), hundredths.at(1)};
    record->isEventReward = eventReward;
    return record;
}

} // namespace

// The animation type is left unnamed because a single gift makes no use of it; SpawnGiftGroup
// passes its own on to the group.
Ref<GiftEntity> SceneEntitySpawner::SpawnGift(const ItemInfo& item, Vec2 pos, GiftGroupAnimTypes,
                                              bool eventReward) {
    const Ref<GiftEntity> gift = SpawnGift(NewGuid(), GiftRecord(item, pos, eventReward), true);
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_com_fish_chest_2");
    return gift;
}

Ref<GiftEntityGroup> SceneEntitySpawner::SpawnGiftGroup(const std::vector<ItemInfo>& gifts, Vec2 pos,
                                                        GiftGroupAnimTypes animType, bool eventReward) {
    // Tested before any gift is made, so that a missing group factory does not leave registered
    // gifts without a group.
    if (!_giftGroupFactory)
        throw std::logic_error("No gift can be made without the game around the map");
    std::vector<Ref<GiftEntity>> made;
    for (const ItemInfo& item : gifts) {
        // Every gift is recorded at the same position and announced at once, before the group
        // exists. The sound plays once for each gift.
        made.push_back(SpawnGift(NewGuid(), GiftRecord(item, pos, eventReward), true));
        if (_audioController)
            _audioController->PlayAudioEvent("SFX/sfx_com_fish_chest_2");
    }
    const Ref<GiftEntityGroup> group = _giftGroupFactory->Create();
    // The radius is known only from the created group, and is needed to keep the whole ring of
    // gifts in the water.
    const float radius = group->GiftSpawnRadius();
    group->GetNode().SetPosition({pos.x, ClampUnderWater(pos.y, radius)});
    group->AnimGifts(made, animType);
    return group;
}

// Placed before it is built, and returned only when BuildEntity is done.
Task<Ref<EventUnlockerEntity>> SceneEntitySpawner::SpawnEventUnlockerAsync(std::string eventSetID,
                                                                           std::vector<ItemInfo> contents,
                                                                           Vec2 pos) {
    if (!_eventUnlockerFactory)
        throw std::logic_error("No event chest can be made without the game around the map");
    const Ref<EventUnlockerEntity> unlocker = _eventUnlockerFactory->Create();
    unlocker->GetNode().SetLocalPosition(pos);
    co_await unlocker->BuildEntity(eventSetID, contents);
    co_return unlocker;
}

// The camera aims at the place shifted by the dialog panel's offset, while the unshifted place is
// passed along as the last argument.
Task<> SceneEntitySpawner::PanAndZoomCamera(Vec2 panPosition, float zoomValue, float seconds) {
    const Vec2 target{panPosition.x,
                      panPosition.y + _cameraController->InvertedOffsetWhenDialogPanelOnDisplay()};
    // The look at the first of several new things plays; those at the others are refused meanwhile, and
    // have nothing to zoom back.
    const LookTicket look =
        _cameraController->AutoPanZoomSequence(target, zoomValue, seconds, true, true, panPosition);
    // Bound to this object's destroy token, since the step after the wait uses its members again.
    co_await Delay(seconds, DestroyToken());
    _cameraController->ResetPanAndZoomCamera(look, zoomValue, seconds, false, false);
}

// With water from -10 to 2 and a margin of 1.5, a y of 5 becomes 0.5 and a y of -20 becomes -8.5.
// The margin must not exceed half the water's height, as std::clamp is undefined when its lower
// bound lies above the upper.
float SceneEntitySpawner::ClampUnderWater(float y, float margin) const {
    return std::clamp(y, _pondConfigs->WATER_LEVEL.minValue + margin,
                      _pondConfigs->WATER_LEVEL.maxValue - margin);
}

} // namespace game
