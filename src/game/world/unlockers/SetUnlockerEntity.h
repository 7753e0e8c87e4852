#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/data/save/entities/EntityRecords.h"
#include "game/world/unlockers/UnlockerEntityBase.h"

namespace game {

class ICraftingCalculator;
class PeloraGameData;
class SetStatsItem;
class SceneEntitySpawner;
class SetUnlockerEntityPool;
class SpeciesReference;

/// A carved chest that opens a set. Each key fills a keyhole, and the count is saved; with the last one
/// the keys turn, the chest opens, and the ingredients for the set's first species rise out of it as
/// gifts. Then it is gone for good.
class SetUnlockerEntity final : public UnlockerEntityBase {
public:
    static void Describe(Fields<SetUnlockerEntity>& fields);

    /// Each ingredient of the first species comes out this many times.
    static constexpr int REQUIRED_ITEM_MULTIPLIER = 2;
    static constexpr float FADE_ANIMATION_DURATION = 2;

    int KeysRequired() const override;
    int KeysUsed() const override;
    std::string HudDesc() const override;
    bool OnKeyDroppedHandle(Vec2 screenPos) override;
    bool IsEntityAllowedToBeActive() const override;
    Ref<Renderer> EntityRenderer() const override { return _entityRender; }
    int RoomID() const { return _linkRoomID; }
    const std::string& UnlockedSetID() const { return _unlockedSetID; }
    bool IsAnimatingUnlock() const { return _isAnimatingUnlock; }

    /// Loads the carvings and lays out the keyholes.
    Task<> BuildEntity(CancellationToken token);
    void StartUp();
    /// One gift for each: the first species' ingredients, each as single items.
    std::vector<ItemInfo> GetItemList() const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDestroy() override;

    const std::shared_ptr<EntityBucketSetUnlockerData>& Saved() const;
    void RefreshView();
    Task<> RefreshLater();
    void OnInventoryModified();
    void OnRoomUnlocked(int roomID);
    Task<> UnlockSetAsync();

    std::string _unlockedSetID;
    std::vector<Ref<Node>> _keyholes;
    std::vector<Ref<Node>> _activeKeyholes;
    std::vector<Ref<Node>> _inactiveKeyholes;
    std::vector<Ref<Node>> _insertedKeys;
    int _linkRoomID = 0;
    Ref<AsyncSpriteRenderer> _speciesSilhouette;
    Ref<AsyncSpriteRenderer> _speciesSilhouetteGlow;
    Ref<Collider> _entityCollider;
    Ref<Animator> _entityAnim;
    Ref<Renderer> _entityRender;
    Ref<Node> _attentionCursor;
    Ref<Node> _glow;
    Ref<Node> _giftSpawnPoint;
    float _delayBeforeKeysRotate = 0.5f;
    float _keyRotateAmount = 180;
    float _keyRotateDuration = 1;
    float _spawnGiftNormalizedStartTime = 0.5f;

    std::shared_ptr<SetStatsItem> _setData;
    bool _isAnimatingUnlock = false;
    CancellationSource _refresh;

    Ref<PeloraGameData> _gameData;
    Ref<SetUnlockerEntityPool> _pool;
    Ref<IDatabaseTable<SetStatsItem>> _setTable;
    Ref<SpeciesReference> _speciesReference;
    Ref<ICraftingCalculator> _craftingCalculator;
    Ref<SceneEntitySpawner> _spawner;
};

/// A keyhole on a closed room beside an open one. One key opens the room, though two rooms stay barred
/// until a set has been discovered.
class RoomUnlockerEntity final : public UnlockerEntityBase {
public:
    static void Describe(Fields<RoomUnlockerEntity>& fields);

    using KeyUsed = std::function<void(int roomID)>;

    /// Made by the map for a room; `onKeyUsedHandle` runs once the key has turned.
    void Init(int roomID, KeyUsed onKeyUsedHandle);
    /// Stops listening; the map calls it before destroying the gate.
    void Cleanup();

    int KeysRequired() const override { return 1; }
    int KeysUsed() const override { return _keysUsed; }
    std::string HudDesc() const override;
    bool OnKeyDroppedHandle(Vec2 screenPos) override;
    Ref<Renderer> EntityRenderer() const override;
    int LinkRoomID() const { return _linkRoomID; }
    bool IsAnimating() const { return _isAnimating; }
    /// Rooms 2 and 4 wait for a set to be discovered.
    bool CheckBlockedBySet() const;
    /// The rooms that wait for a set, and the set each waits for.
    static const std::map<int, std::string>& BARRING_SETS();

private:
    void Inject(Injector& inject) override;
    void OnDestroy() override;
    Task<> RefreshViewAsync(bool delay);
    void RefreshLater() { RefreshViewAsync(true).Forget(); }
    Task<> OpenRoomAsync();

    Ref<Node> _activeKeyhole;
    Ref<Node> _inactiveKeyhole;
    Ref<Node> _insertedKey;
    Ref<Collider> _entityCollider;
    float _delayBeforeKeyRotate = 0.25f;
    float _keyRotateAmount = 180;
    float _keyRotateDuration = 0.5f;

    int _keysUsed = 0;
    int _linkRoomID = 0;
    KeyUsed _onKeyUsedAction;
    bool _isAnimating = false;

    Ref<PeloraGameData> _gameData;
};

} // namespace game
