#pragma once

#include "engine/render/Renderer.h"
#include "game/world/SceneEntity.h"
#include "game/world/pools/EntityPoolBase.h"
#include "guidance/GuidanceItemConfig.h"
#include "guidance/GuidanceTarget.h"

namespace game {

/// A tap on the target of that id, with the library's defaults.
inline GuidanceItemConfig Tap(std::string targetID) {
    return {.targetID = std::move(targetID)};
}

/// A target on what draws the thing, so that the pointer takes its size; on the thing itself when nothing
/// does.
inline Ref<GuidanceTargetInScene> TargetOnRenderer(const SceneEntity& entity, const std::string& id) {
    const Ref<Renderer> renderer = entity.EntityRenderer();
    return GuidanceTargetInScene::Create(
        renderer ? Ref<Node>(&renderer->GetNode()) : Ref<Node>(&entity.GetNode()), id);
}

/// The first of the pool's things that may be active, its room being open; nothing when none may.
template <class T>
Ref<T> FirstActiveEntity(const EntityPoolBase<T>& pool) {
    for (const Ref<T>& entity : pool.Entities())
        if (entity->IsEntityAllowedToBeActive())
            return entity;
    return {};
}

} // namespace game
