#pragma once

#include "game/creatures/camera/ITouchTarget.h"
#include "game/world/EntityInterfaces.h"
#include "game/world/SceneEntity.h"

namespace engine {
class Animator;
class Collider;
} // namespace engine

namespace foundation {
class AsyncSpriteRenderer;
class IAudioController;
class ILocalisationProvider;
} // namespace foundation

namespace game {

class CollectionManager;
class FloatingTextController;
class HudUnlockerViewController;
class InventoryManager;
class SceneRoomManager;

/// Something that the player opens with keys, dragged from its panel onto it.
class UnlockerEntityBase : public SceneEntity, public ITouchTarget, public IHudTarget {
public:
    Ref<Node> GetTargetTransform() const override { return &GetNode(); }
    bool IsAcceptingDrags(const PointerEventPtr&) override { return false; }
    /// Opens the panel of keys, when the unlocker may be used now.
    void OnTap(const PointerEventPtr& event) override;

    virtual int KeysRequired() const = 0;
    virtual int KeysUsed() const = 0;
    int RemainingKeysRequired() const { return KeysRequired() - KeysUsed(); }
    /// What the panel says of the unlocker.
    virtual std::string HudDesc() const = 0;
    /// A key let go at this point of the screen: true when it went in.
    virtual bool OnKeyDroppedHandle(Vec2 screenPos) = 0;

protected:
    void Inject(Injector& inject) override;
    /// Whether a key let go there lands on the unlocker.
    bool IsOver(const Ref<Collider>& collider, Vec2 screenPos) const;

    Ref<ILocalisationProvider> _localisationProvider;
    Ref<FloatingTextController> _floatingText;
    Ref<IAudioController> _audio;
    Ref<InventoryManager> _inventoryManager;
    Ref<CollectionManager> _collectionManager;
    /// None outside the map.
    Ref<SceneRoomManager> _roomManager;
    /// None without the HUD.
    Ref<HudUnlockerViewController> _hudUnlockerViewController;
};

} // namespace game
