#include "game/world/SceneEntity.h"

#include "engine/render/Renderer.h"

namespace game {

void SceneEntity::Describe(Fields<SceneEntity>& fields) {
    fields.Optional("guid", &SceneEntity::_guid);
}

Ref<Renderer> SceneEntity::EntityRenderer() const {
    return GetNode().Get<Renderer>();
}

void SceneEntity::OnSelfRegistered(std::string guid, Unregister unregister) {
    _guid = std::move(guid);
    _unregisteredActions.push_back(std::move(unregister));
}

void SceneEntity::DestroySelf() {
    for (const Unregister& unregister : std::exchange(_unregisteredActions, {}))
        unregister(_guid);
    GetNode().Destroy();
}

} // namespace game
