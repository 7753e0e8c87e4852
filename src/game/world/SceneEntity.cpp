/*
 * Keeps each living entity in a shared list from construction to destruction, and lets an entity
 * end itself by telling its listeners its GUID first and destroying its node after.
 */
#include "game/world/SceneEntity.h"

#include "engine/render/Renderer.h"
#include "engine/scene/InstanceList.h"

namespace game {

void SceneEntity::Describe(Fields<SceneEntity>& fields) {
    fields.Optional("guid", &SceneEntity::_guid);
}

SceneEntity::SceneEntity() {
    InstanceList<SceneEntity>::Add(this);
}

SceneEntity::~SceneEntity() {
    InstanceList<SceneEntity>::Remove(this);
}

const std::vector<SceneEntity*>& SceneEntity::All() {
    return InstanceList<SceneEntity>::All();
}

Ref<Renderer> SceneEntity::EntityRenderer() const {
    return GetNode().Get<Renderer>();
}

void SceneEntity::DestroySelf() {
    // Held, since a listener may be what keeps the entity in memory.
    const std::shared_ptr<SceneEntity> self = Shared(this);
    // The listeners are taken out before they are raised, so a second call raises nothing.
    std::exchange(_unregisteredAction, {}).Raise(_guid);
    GetNode().Destroy();
}

} // namespace game
