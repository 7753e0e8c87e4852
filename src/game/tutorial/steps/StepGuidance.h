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

/// A fish draws each stage of its life on a node of its own and switches them as it grows, which would
/// take a target on the drawing with it; this one sits just above them.
inline Ref<GuidanceTargetInScene> TargetOnFish(const SceneEntity& fish, const std::string& id) {
    const Ref<Renderer> renderer = fish.EntityRenderer();
    const Ref<Node> stage = renderer ? Ref<Node>(&renderer->GetNode()) : Ref<Node>();
    return GuidanceTargetInScene::Create(
        stage && stage->Parent() ? stage->Parent() : Ref<Node>(&fish.GetNode()), id);
}

} // namespace game
