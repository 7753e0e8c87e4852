#pragma once

#include "game/Prelude.h"

namespace foundation {
struct PondConfigs;
}

namespace game {

class CameraController;
class EggSlotEntity;
class FishEntity;
class GlobalEntitySpawner;
struct EntityBucketFishData;
struct EntityBucketGiftData;

/// Makes the things that come into the pond while it runs, gives them their records and pools, and
/// announces them.
class SceneEntitySpawner final : public Object {
public:
    /// 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
    static std::string NewGuid();

    Task<Ref<FishEntity>> SpawnFish(std::string speciesID, Vec2 pos, CancellationToken token,
                                    bool playSpawnAnimation);
    Task<Ref<FishEntity>> SpawnFish(std::string guid, std::shared_ptr<EntityBucketFishData> fishBucketData,
                                    Vec2 pos, bool autoStartup, CancellationToken token,
                                    bool playSpawnAnimation);
    void StartupAllFish();
    /// Empty when no open room has a free slot: then no egg is made.
    Ref<EggSlotEntity> SpawnEgg(const std::string& speciesID, std::optional<Vec2> eggStartPos = {});
    /// Shows a place, locked for the player, and gives the camera back afterwards.
    Task<> PanAndZoomCamera(Vec2 panPosition, float zoomValue, float seconds);
    /// Kept below the surface and above the floor by the radius of the group.
    float ClampUnderWater(float y, float margin) const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;

    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    Ref<CameraController> _cameraController;
    std::shared_ptr<foundation::PondConfigs> _pondConfigs;
};

} // namespace game
