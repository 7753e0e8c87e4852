#pragma once

#include "game/Prelude.h"
#include "game/data/items/ItemInfo.h"

namespace foundation {
class IAudioController;
struct PondConfigs;
template <class T>
class IDatabaseTable;
} // namespace foundation

namespace game {

class CameraController;
class CharacterDialogController;
class EggSlotEntity;
class EventUnlockerEntity;
class GiftEntity;
class GiftEntityGroup;
class GiftEntityPool;
enum class GiftGroupAnimTypes;
class EggSlotEntityPool;
class EntityStatsItem;
class FishEntity;
class FishEntityPool;
class FishSilhouetteAnim;
class GlobalEntitySpawner;
class ILevelProvider;
class SetStatsItem;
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
    /// Takes the parent's place, kept under the surface by half its height.
    Ref<FishSilhouetteAnim> SpawnSilhouetteAnim(const Ref<Node>& parentTransform,
                                                const std::string& skeletonType,
                                                const std::string& speciesID);
    /// Empty when no open room has a free slot: then no egg is made.
    Ref<EggSlotEntity> SpawnEgg(const std::string& speciesID, std::optional<Vec2> eggStartPos = {});
    /// A gift from its record, placed where the record says. Only a new one is announced.
    Ref<GiftEntity> SpawnGift(std::string giftGuid, std::shared_ptr<EntityBucketGiftData> giftData,
                              bool newGift);
    Ref<GiftEntity> SpawnGift(const ItemInfo& item, Vec2 pos, GiftGroupAnimTypes animType, bool eventReward);
    /// One new gift for each item, which the group carries to their resting places.
    Ref<GiftEntityGroup> SpawnGiftGroup(const std::vector<ItemInfo>& gifts, Vec2 pos,
                                        GiftGroupAnimTypes animType, bool eventReward);
    Task<Ref<EventUnlockerEntity>> SpawnEventUnlockerAsync(std::string eventSetID,
                                                           std::vector<ItemInfo> contents, Vec2 pos);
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
    Ref<Factory<FishEntity>> _fishFactory;
    Ref<Factory<FishSilhouetteAnim>> _silhouetteFactory;
    Ref<FishEntityPool> _fishEntityPool;
    Ref<EggSlotEntityPool> _eggSlotEntityPool;
    Ref<foundation::IDatabaseTable<EntityStatsItem>> _speciesTable;
    Ref<foundation::IDatabaseTable<SetStatsItem>> _setTable;
    Ref<ILevelProvider> _playerLevelManager;
    Ref<Factory<GiftEntity>> _giftFactory;
    Ref<Factory<GiftEntityGroup>> _giftGroupFactory;
    Ref<Factory<EventUnlockerEntity>> _eventUnlockerFactory;
    Ref<GiftEntityPool> _giftEntityPool;
    Ref<CharacterDialogController> _characterDialogController;
    Ref<IAudioController> _audioController;
};

} // namespace game
