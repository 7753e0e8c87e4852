#pragma once

#include "engine/render/Renderer.h"
#include "game/world/SceneEntity.h"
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

} // namespace game
