#pragma once

#include "game/Prelude.h"

namespace engine {
class Renderer;
}

namespace game {

/// The base of everything that lives in the pond. It has an identity, under which its pool and the
/// save know it.
class SceneEntity : public Component {
public:
    static void Describe(Fields<SceneEntity>& fields);
    SceneEntity();
    ~SceneEntity() override;

    /// Every entity that lives now, in no particular order.
    static const std::vector<SceneEntity*>& All();

    /// Given by the scene file, or else by the pool that registers the entity.
    const std::string& GUID() const { return _guid; }
    void SetGUID(std::string guid) { _guid = std::move(guid); }

    virtual bool IsEntityAllowedToBeActive() const { return true; }
    /// Whether the camera keeps it clear of the HUD with the floor of its room as it frames the pond: what
    /// the player comes to the floor to press, as a pot, an egg, a chest or a gate. Not what swims about, nor
    /// a gift, which glides clear itself, nor a log at the surface, which fish sit on and nothing asks the
    /// player to press: high above the floor, it cannot show clear with it.
    virtual bool FramedWithFloor() const { return true; }
    /// What stands for the entity when a tutorial points at it.
    virtual Ref<Renderer> EntityRenderer() const;
    /// Where an idle hint is attached.
    virtual Ref<Node> SoftGuidanceHooker() const { return &GetNode(); }

    /// For the pools: the entity takes the GUID, and `owner`'s `method` hears it when the entity
    /// destroys itself. A pool that registers the entity again is told once.
    template <class Owner, class Method>
    void OnSelfRegistered(std::string guid, Owner* owner, Method method) {
        _guid = std::move(guid);
        _unregisteredAction.AddUnique(owner, method);
    }
    /// Raised with the GUID when the entity destroys itself, before its node goes.
    Event<std::string>& UnregisteredAction() { return _unregisteredAction; }

    /// Leaves the pool, and with it the save, then destroys the node. An entity that no pool knows
    /// simply goes.
    void DestroySelf();

private:
    std::string _guid;
    Event<std::string> _unregisteredAction;
};

} // namespace game
