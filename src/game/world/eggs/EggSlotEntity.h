#pragma once

#include "engine/data/Assets.h"
#include "engine/input/PressThrough.h"
#include "foundation/data/IDatabaseTable.h"
#include "game/creatures/camera/ITouchTarget.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/SceneEntity.h"

namespace engine {
class ClipPlayer;
class Collider;
class RigRenderer;
class SpriteRenderer;
} // namespace engine

namespace foundation {
class AssetLoader;
class AsyncSpriteRenderer;
class IAudioController;
class TimeManager;
} // namespace foundation

namespace game {

class BuffManager;
class CameraController;
class CollectionManager;
class EffectsViewController;
class LayerEffectsViewController;
class EggRays;
class EggSlotEntityPool;
class EmphasisParticlesController;
class FishEntity;
class HudEggSlotViewController;
class SceneChronormu;
class EntityStatsItem;
class PeloraGameData;
class SceneEntitySpawner;
class SceneRoomManager;
enum class Rarity;

/// One look of an egg slot: the shell, the baby inside it, the covers of each rarity and the rays of an
/// unknown species. The slot shows the first of its shapes that is active. While its arrow asks for a tap,
/// the egg takes a press before a fish that swims or waits in front of it.
class EggSlotEntityShape final : public Component, public IPressFirst {
public:
    static void Describe(Fields<EggSlotEntityShape>& fields);

    static constexpr char SKELETON_ADDR_KEY[] = "{}_{}";
    static constexpr char DEFAULT_IN_EGG_ANIMATION_NAME[] = "Grow";

    /// Shows the baby inside, in colour or as a silhouette. A silhouette that turns to colour fades.
    Task<> EnablePreview(bool enable, std::shared_ptr<EntityStatsItem> sheetData);
    void SetRarityCover(Rarity rarity);
    /// Wobbles, each egg a little out of step with the others.
    void PlayIdleAnimation();
    void PlayHatchingAnimation();
    float GetHatchingAnimationDuration() const;
    /// Forgets that the baby is shown as a silhouette.
    void ResetPreview() { _silhouetted = false; }
    Task<> FadePreviewIn(CancellationToken token);
    bool IsSilhouetted() const { return _silhouetted; }

    const Ref<Node>& SpeciesSilhoutte() const { return _speciesSilhoutte; }
    const Ref<Node>& AttentionCursor() const { return _attentionCursor; }
    bool TakesPressesFirst() const override {
        return _attentionCursor && _attentionCursor->IsActiveInHierarchy();
    }
    const Ref<Node>& Shell() const { return _shell; }
    const Ref<RigRenderer>& FishPreview() const { return _fishPreview; }
    Ref<Node> ShellPositionAnchor() const { return _shell->Parent(); }
    Ref<Node> ShellSizingAnchor() const { return _shell->Parent()->Parent(); }
    const Ref<Node>& StatusPanelPosition() const { return _statusPanelPosition; }
    const Ref<EggRays>& GetEggRays() const { return _eggRays; }
    const Ref<Node>& SoftGuidanceHooker() const { return _softGuidanceHooker; }

private:
    void Inject(Injector& inject) override { inject(_assetLoader); }

    Ref<Node> _speciesSilhoutte;
    Color _silhouetteColor{0.1f, 0.16f, 0.26f, 0.85f};
    Ref<RigRenderer> _fishPreview;
    Color _previewColor{1, 1, 1, 1};
    Ref<Node> _attentionCursor;
    Ref<Node> _shell;
    Ref<Node> _statusPanelPosition;
    Ref<ClipPlayer> _eggAnimation;
    Ref<EggRays> _eggRays;
    std::vector<Ref<SpriteRenderer>> _raritySprites;
    Ref<Node> _softGuidanceHooker;

    Ref<AssetLoader> _assetLoader;
    std::vector<AssetHandle> _previewHandles;
    bool _silhouetted = false;
};

/// A place in a room where an egg lies until it hatches. Its egg is saved under the slot's GUID, which
/// the map gives it.
class EggSlotEntity final : public SceneEntity,
                            public IHudTarget,
                            public IRoomPlacement,
                            public ITouchTarget,
                            public IHurryable,
                            public IGlowableEntity,
                            public IQuickTipEntity {
public:
    static void Describe(Fields<EggSlotEntity>& fields);

    static constexpr float FINAL_COUNTDOWN_UNTIL_READY_TO_HATCH_DISPLAY_DURATION = 3;
    static constexpr float FRESHLY_SPAWNED_COUNTDOWN_DISPLAY_DURATION = 5;

    /// The scale of the shell for an egg size of the species table; others are "MEDIUM".
    static float ShellScaleFor(const std::string& eggSize);

    bool IsEmpty() const { return !_bucketData || _bucketData->speciesID.empty(); }
    bool IsReadyToHatch() const { return HatchCountdown() < 1; }
    /// Seconds until the egg is ready. Follows the egg-time buff, so it can jump; 0 for an empty slot.
    int HatchCountdown() const;
    /// Empty when the slot is.
    std::string HatchingSpeciesID() const;
    std::string HatchingSpeciesName() const;
    std::string HatchingSpeciesSetID() const;
    Rarity HatchingRarity() const;
    Vec2 EggPosition() const;
    /// Where an egg of this slot lies and takes a tap, in world units, even while the slot is empty.
    Rect Area() const;
    int LinkedRoomID() const { return _linkedRoomID; }
    bool IsSpawning() const { return _isSpawning; }
    bool IsHatching() const { return _isHatching; }
    bool IsHurryEggAbilityActive() const { return _isHurryEggAbilityActive; }
    const std::shared_ptr<EntityBucketEggSlotData>& BucketData() const { return _bucketData; }
    const Ref<EggSlotEntityShape>& GetActiveShape() const { return _activeShape; }

    // SceneEntity
    bool IsEntityAllowedToBeActive() const override;
    Ref<Node> SoftGuidanceHooker() const override;
    // IHudTarget
    Ref<Node> GetTargetTransform() const override;
    // IRoomPlacement: the room is the map's, and cannot be changed.
    int RoomID() const override { return _linkedRoomID; }
    void SetRoomID(int roomID) override;
    // IGlowableEntity
    float GlowScalar() const override { return 3; }
    Ref<Node> GlowTargetTransform() const override;
    std::string EntityId() const override { return GUID(); }
    // IHurryable
    int RemainingCoolDownTime() const override { return HatchCountdown(); }
    int BaseCoolDownTime() const override;
    void SelectEntity() override;
    // IQuickTipEntity
    bool CanShowQuickTip() const override;

    void BuildEntity();
    /// Takes the egg that the save holds for this slot.
    void StartUp();
    /// Lays an egg. Where it flew in from is only for show, and not used.
    Task<> SpawnEgg(std::string speciesID, std::optional<Vec2> startPosition = {});

    bool IsAcceptingDrags(const PointerEventPtr&) override { return false; }
    void OnTap(const PointerEventPtr& event) override;
    /// Hatches the egg, with the longer sequence for a species that was never seen unless skipped.
    void Hatch(bool skipNewSpeciesSequence = false);

    /// Makes the countdown show so many seconds, before any buff.
    void ForceResetLeftSeconds(int leftSeconds);
    void ForceReadyToHatch();
    /// For developers: hatches at once, without the longer sequence.
    void ForceReadyAndHatch();
    /// For developers, and for an event's chest: the egg goes, and no fish comes.
    void ForceAbortion();

    /// While it is on, a tap on the egg hurries it.
    void ActivateHurryEggAbility();
    void DeactivateHurryEggAbilityEnd();

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;
    void Update() override;

    void RefreshView();
    void ReadyToHatch();
    Task<> HatchSequence(std::string speciesID, std::shared_ptr<EntityBucketEggSlotData> hatched,
                         bool newSpecies);
    /// Empty without the map.
    Task<Ref<FishEntity>> SpawnFish(std::string speciesID, bool playSpawnAnimation);
    void FinishHatch(const Ref<FishEntity>& fish);
    /// Forgets the egg in memory, and in the save only if the save still holds this record.
    void ForgetBucket(const std::shared_ptr<EntityBucketEggSlotData>& record);
    void OnOtherEggHatched(const std::string& speciesID);
    Task<> RevealAfterOtherHatch();
    void OnStatusPanelHidden(const Ref<IHudTarget>& target);
    void ShowStatusPanel();
    bool IsSpeciesDiscovered(const std::string& speciesID) const;
    std::shared_ptr<EntityStatsItem> SpeciesRow(const std::string& speciesID) const;

    int _linkedRoomID = 0;
    std::vector<Ref<EggSlotEntityShape>> _slotShapes;
    Ref<ClipPlayer> _spawnEggAnim;
    Ref<Collider> _collider;
    bool _alwaysPlaySpawnAnimation = false;
    Vec2 _offset{};
    float _panDuration = 0.5f;

    std::shared_ptr<EntityBucketEggSlotData> _bucketData;
    std::shared_ptr<EntityStatsItem> _sheetDataItem;
    Ref<EggSlotEntityShape> _activeShape;
    bool _isHatching = false;
    bool _isSpawning = false;
    bool _isHurryEggAbilityActive = false;
    bool _showingEggSlotStatusPanel = false;

    Ref<SceneEntitySpawner> _spawner;
    Ref<TimeManager> _timeManager;
    Ref<SceneRoomManager> _roomManager;
    Ref<PeloraGameData> _gameData;
    Ref<BuffManager> _buffManager;
    Ref<EggSlotEntityPool> _pool;
    Ref<IDatabaseTable<EntityStatsItem>> _speciesTable;
    Ref<CameraController> _camera;
    /// None without the HUD.
    Ref<HudEggSlotViewController> _hudEggSlotViewController;
    Ref<IAudioController> _audio;
    Ref<CollectionManager> _collectionManager;
    Ref<EffectsViewController> _effects;
    Ref<LayerEffectsViewController> _layerEffects;
    Ref<SceneChronormu> _timers;
    Ref<EmphasisParticlesController> _particles;
};

} // namespace game

namespace game {

/// Lays out the egg slots of the map: names each "EggSlot{room}_{index}" by its room and its place in it,
/// which is also its GUID and so the key of its saved egg, and orders them by name. For whoever edits the
/// map; the game reads the names as they were saved.
class EggSlotLayer final : public Component {
public:
    static void Describe(Fields<EggSlotLayer>& fields);

    void RenameEntities();

private:
    std::vector<Ref<EggSlotEntity>> _eggSlotEntities;
    std::map<int, int> _roomSlotCounting;
};

} // namespace game
