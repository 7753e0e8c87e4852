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
    using Unregister = std::function<void(const std::string& guid)>;

    static void Describe(Fields<SceneEntity>& fields);

    /// Given by the scene file, or else by the pool that registers the entity.
    const std::string& GUID() const { return _guid; }
    void SetGUID(std::string guid) { _guid = std::move(guid); }

    virtual bool IsEntityAllowedToBeActive() const { return true; }
    /// What stands for the entity when a tutorial points at it.
    virtual Ref<Renderer> EntityRenderer() const;
    /// Where an idle hint is attached.
    virtual Ref<Node> SoftGuidanceHooker() const { return &GetNode(); }

    /// For the pools: `unregister` runs when the entity destroys itself.
    void OnSelfRegistered(std::string guid, Unregister unregister);
    /// Leaves the pool, and with it the save, then destroys the node.
    void DestroySelf();

private:
    std::string _guid;
    std::vector<Unregister> _unregisteredActions;
};

} // namespace game
