#pragma once

#include "engine/render/Sorting.h"
#include "foundation/assets/AddressablePrefabFactory.h"
#include "game/creatures/camera/ITouchTarget.h"
#include "game/data/items/ItemInfo.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/SceneEntity.h"

namespace engine {
class BoxCollider;
class SpriteRenderer;
} // namespace engine

namespace foundation {
class IAudioController;
class ILocalisationProvider;
} // namespace foundation

namespace game {

class CameraController;
class DecorCollection;
class InventoryManager;
class PlayerLevelManager;
class DecorCursorManager;
class DecorDisplay;
class HudDecorViewController;
class DecorManager;
class DecorMenuController;
class FloatingTextController;
class PeloraGameData;
class SceneRoomManager;
struct EntityBucketDecorData;

/// The shown states of a slot.
enum class DecorSlotState { Occupied, Empty, Locked, CanAfford, CantAfford };

/// A place in a room where one decoration can stand.
///
/// The scene gives it the level from which it opens and an optional price. It is the touch target of
/// what stands in it: a tap opens the decorate menu on an empty slot, collects a ready yield, opens a
/// status panel, or says what the slot still needs; in decorate mode its decoration can be dragged out.
class DecorSlotEntity final : public SceneEntity,
                              public IRoomPlacement,
                              public IHudTarget,
                              public ITouchTarget,
                              public IHurryable,
                              public IGlowableEntity,
                              public IQuickTipEntity {
public:
    using Record = std::shared_ptr<EntityBucketDecorData>;

    static void Describe(Fields<DecorSlotEntity>& fields);

    ItemInfo UnlockCost() const { return ItemInfo(_unlockCost); }
    int UnlockLevel() const { return _unlockLevel; }
    int RoomID() const override { return _linkedRoomID; }
    /// Always refused: a slot stays in the room that the scene gives it.
    void SetRoomID(int roomID) override;
    bool IsFree() const { return _unlockCost.empty(); }
    bool IsPlayerLevelMatched() const;
    /// Bought, or free and at its level.
    bool IsUnlocked() const;
    bool CanAfford() const;
    bool IsEntityAllowedToBeActive() const override;
    bool HasDecorDisplayChild() const { return static_cast<bool>(_decorDisplayChild); }
    const Ref<DecorDisplay>& DecorDisplayChild() const { return _decorDisplayChild; }
    const Ref<Node>& DecorAttachPoint() const { return _decorAttachPoint; }
    /// That of the slot's own picture; a placed decoration draws in it.
    SortingLayer SortingLayerName() const;
    DecorSlotState CurrentState() const { return _state; }

    // IHurryable
    int RemainingCoolDownTime() const override;
    /// Needs a decoration in the slot.
    int BaseCoolDownTime() const override;
    std::string EntityId() const override { return GUID(); }
    void SelectEntity() override;

    // IGlowableEntity
    float GlowScalar() const override { return 3.0f; }
    Ref<Node> GlowTargetTransform() const override;

    Ref<Node> GetTargetTransform() const override;
    /// Its decoration's yield, while it is ready to be collected.
    std::optional<Rect> PressedApartArea() const override;
    Ref<Renderer> EntityRenderer() const override;
    Ref<Node> SoftGuidanceHooker() const override;

    // IQuickTipEntity
    bool CanShowQuickTip() const override { return HasDecorDisplayChild() && !_showingDecorStatusPanel; }

    /// At map build, with the saved decoration that names this slot, or none.
    Task<> InitDecorSlotDataAsync(Record decorData, CancellationToken token);
    /// Builds the decoration of the record in the slot.
    Task<> AssignDecorToSlot(Record decorData, CancellationToken token);
    /// Builds the decoration again from its record.
    void RefreshDecorInSlot();
    void AdoptDecorDisplayChild(const Ref<DecorDisplay>& display);
    /// Forgets the decoration: the cursor has taken it.
    void ReleaseDecorDisplayChild();
    void DestroyAndReleaseDecorDisplayChild();
    /// With true, shows the marker only on an open, empty slot while the menu places, and answers
    /// whether it did; with false, hides it.
    bool TryDisplayAttentionCursor(bool display);
    /// Whether a decoration dropped at this world point lands here.
    bool CanAcceptDrop(Vec2 position) const;
    void UpdateDecorSlotState();
    bool IsNearToEdge() const;
    /// Shows the quick tip, to hide after 6 seconds, when the yield is 1 to 3 seconds away.
    bool TryShowQuickTipForRemainingCooldown();

    // ITouchTarget
    bool IsAcceptingDrags(const PointerEventPtr& event) override;
    void OnTap(const PointerEventPtr& event) override;
    void OnTouchDown(const PointerEventPtr& event) override;
    void OnTouchUp(const PointerEventPtr& event) override;

private:
    void Inject(Injector& inject) override;
    void Update() override;
    void ListenForUnlock();
    void OnUnlockConditionChanged() { UpdateDecorSlotState(); }
    void OnUnlockConditionChangedTo(int) { UpdateDecorSlotState(); }
    void OpenStatusPanel();
    void OnStatusPanelHidden(const Ref<IHudTarget>& target);
    bool IsBlockedByTutorial() const;
    Vec3 PointerScreenPosition(const PointerEventPtr& event) const;

    Ref<Node> _decorAttachPoint;
    Ref<SpriteRenderer> _attentionCursor;
    Ref<Renderer> _guidanceTargetRenderer;
    Ref<BoxCollider> _interactionCollider;
    Ref<Node> _softGuidanceHooker;
    float _edgeOffset = 0.2f;
    Vec2 _offset{};
    float _panDuration = 0.5f;
    Ref<SpriteRenderer> _slotInactive;
    Ref<SpriteRenderer> _slotActive;
    Ref<SpriteRenderer> _lockInactive;
    Ref<SpriteRenderer> _lockActive;
    Ref<SpriteRenderer> _glow;
    int _linkedRoomID = 0;
    int _unlockLevel = 0;
    std::string _unlockCost;

    Ref<DecorManager> _decorManager;
    Ref<DecorMenuController> _decorMenuController;
    Ref<IAudioController> _audioController;
    Ref<DecorCursorManager> _decorCursorManager;
    Ref<CameraController> _cameraController;
    Ref<SceneRoomManager> _roomManager;
    Ref<FloatingTextController> _floatingText;
    Ref<ILocalisationProvider> _localisation;
    Ref<PeloraGameData> _gameData;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<DecorCollection> _decorCollection;
    Ref<AddressablePrefabFactory<DecorDisplay>> _decorDisplayFactory;

    Ref<DecorDisplay> _decorDisplayChild;
    DecorSlotState _state = DecorSlotState::Locked;
    bool _showingDecorStatusPanel = false;
    /// None without the HUD.
    Ref<HudDecorViewController> _hudDecorViewController;
    bool _listeningForUnlock = false;
    float _updateLimiter = 0;
};

} // namespace game
