#include "game/shell/map/spawning/SceneEntitySpawner.h"

#include "foundation/constants/FishConfigs.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"

namespace game {

std::string SceneEntitySpawner::NewGuid() {
    static constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string guid;
    for (const int group : {8, 4, 4, 4, 12}) {
        if (!guid.empty())
            guid += '-';
        for (int i = 0; i < group; ++i)
            guid += DIGITS[Random::Range(0, 16)];
    }
    return guid;
}

void SceneEntitySpawner::Inject(Injector& inject) {
    inject(_globalEntitySpawner, _cameraController, _pondConfigs);
    // TODO(creatures): the factories of FishEntity and FishSilhouetteAnim, and FishEntityPool
    // TODO(world): the factories of GiftEntityGroup, GiftEntity and EventUnlockerEntity, the egg slot and
    // gift pools
}

void SceneEntitySpawner::OnCreated() {
    _globalEntitySpawner->RegisterSceneEntitySpawner(this);
}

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
    // TODO(creatures): look up the species and its set ("Fish id … is not found in sheet", "Set id … is not
    // found in set sheet data"), create the fish through its factory, await FishEntity.Init, register it in
    // FishEntityPool under the GUID and start it when autoStartup
    (void)guid, (void)fishBucketData, (void)pos, (void)autoStartup, (void)playSpawnAnimation;
    co_return Ref<FishEntity>{};
}

void SceneEntitySpawner::StartupAllFish() {
    // TODO(creatures): FishEntityPool.StartAllFish()
}

Ref<EggSlotEntity> SceneEntitySpawner::SpawnEgg(const std::string& speciesID,
                                                std::optional<Vec2> eggStartPos) {
    // TODO(world): choose the empty open slot nearest the screen's centre, lay the egg, broadcast
    // OnEggCreated, force 3 s at level 1 and pan there unless a character dialogue shows
    (void)speciesID, (void)eggStartPos;
    return {};
}

Task<> SceneEntitySpawner::PanAndZoomCamera(Vec2 panPosition, float zoomValue, float seconds) {
    const Vec2 target{panPosition.x,
                      panPosition.y + _cameraController->InvertedOffsetWhenDialogPanelOnDisplay()};
    _cameraController->AutoPanZoomSequence(target, zoomValue, seconds, true, true);
    co_await Delay(seconds, DestroyToken());
    _cameraController->ResetPanAndZoomCamera(zoomValue, seconds, false, false);
}

float SceneEntitySpawner::ClampUnderWater(float y, float margin) const {
    return std::clamp(y, _pondConfigs->WATER_LEVEL.minValue + margin,
                      _pondConfigs->WATER_LEVEL.maxValue - margin);
}

} // namespace game
