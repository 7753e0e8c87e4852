#pragma once

#include "game/data/items/ItemInfo.h"
#include "game/world/unlockers/UnlockerEntityBase.h"

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class DecorManager;
class DecorSlotEntity;
class DecorSlotEntityPool;
class PeloraGameData;
class EffectsViewController;
class EggSlotEntity;
class EggSlotEntityPool;
class HudFlyingWidgetViewController;
class SceneEntitySpawner;

/// The chest that a player event puts into the pond with its starting contents: eggs of the event's
/// species, its decorations and its food. One tap opens it, and each thing goes where it is used. The
/// chest saves nothing: the event remembers whether it was opened.
class EventUnlockerEntity final : public SceneEntity, public ITouchTarget {
public:
    static void Describe(Fields<EventUnlockerEntity>& fields);

    /// Splits the contents, and takes back what an earlier chest of the event left in the slots.
    Task<> BuildEntity(std::string eventSetID, std::vector<ItemInfo> contents);
    /// Rises into view; the first time, with a burst.
    Task<> ShowUp();
    /// Until then the chest cannot be tapped.
    void EnableTap();

    bool IsAcceptingDrags(const PointerEventPtr&) override { return false; }
    void OnTap(const PointerEventPtr& event) override;
    const Ref<Node>& ChestTrans() const { return _chestTrans; }
    bool IsOpening() const { return _tokenSource.has_value(); }

    /// The slots to free for `eggCount` eggs, given the active ones: due eggs first, then the nearest.
    static std::vector<Ref<EggSlotEntity>> SlotsToFree(std::vector<Ref<EggSlotEntity>> activeSlots,
                                                       int eggCount, Vec2 from);

    /// Once the contents are out, before the chest fades.
    Event<> OnOpenAction;

private:
    /// The decoration flies from the chest to its slot, while the HUD is there.
    Task<> FlyToSlot(ItemInfo decor, Ref<DecorSlotEntity> slot, CancellationToken token);
    void Inject(Injector& inject) override;
    Task<> UnlockSetAsync(CancellationToken token);
    Task<> OpenContentsAsync(CancellationToken token);
    /// Eggs that find no slot stay in the pond as gifts.
    void SpawnEggs();
    /// Decorations beyond the open slots go to the inventory.
    Task<> PlaceDecorsIntoSlotsAsync(CancellationToken token);
    void SpawnFoods();

    Ref<AsyncSpriteRenderer> _speciesSilhouette;
    Ref<AsyncSpriteRenderer> _speciesSilhouetteGlow;
    Ref<Collider> _entityCollider;
    Ref<Animator> _entityAnim;
    Ref<Node> _giftSpawnPoint;
    Ref<Node> _chestTrans;
    Ref<Node> _attentionCursor;
    float _spawnGiftNormalizedStartTime = 0.5f;
    float _spawnGiftGap = 0.5f;
    float _setUnlockerFadeTime = 0.5f;

    std::vector<ItemInfo> _foodItems;
    std::vector<ItemInfo> _eggItems;
    std::vector<ItemInfo> _decorItems;
    std::optional<CancellationSource> _tokenSource;

    Ref<InventoryManager> _inventoryManager;
    Ref<EggSlotEntityPool> _eggSlotPool;
    Ref<DecorSlotEntityPool> _decorSlotPool;
    Ref<EffectsViewController> _effects;
    Ref<HudFlyingWidgetViewController> _flyingWidgets;
    Ref<IAudioController> _audio;
    Ref<SceneEntitySpawner> _spawner;
    Ref<DecorManager> _decorManager;
    Ref<PeloraGameData> _gameData;
    Ref<GuidanceTargetController> _targetController;
};

} // namespace game
