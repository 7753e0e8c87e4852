#pragma once

#include "engine/math/Collider.h"
#include "engine/scene/Factory.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/shell/map/rooms/SceneRoomColliderMono.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"

#include <memory>

/// Gives a test of the game the pond's camera, over a pond of 100 by 60 units.
template <class Base>
class WithPondCamera : public Base {
protected:
    /// Makes the camera under `parent`, looking at `start`, and gives its node. The controller is bound on
    /// the scene before the input handler, which needs it, is injected.
    engine::Ref<engine::Node> MakePondCamera(const engine::Ref<engine::Node>& parent,
                                             engine::Vec2 start = {0, 0}) {
        this->AddContent(
            "templates/TestCamera.xml",
            R"(<Node><Camera size="8"/><CameraInputHandler/><CameraController camera="#" input="#"/>
                                <WorldBounds size="100 60"/></Node>)");
        const engine::Ref<engine::Node> made =
            engine::Instantiate("TestCamera", parent, this->Root(), [this](engine::Node& node) {
                for (const std::shared_ptr<engine::Component>& component : node.ComponentSpan())
                    if (auto controller = std::dynamic_pointer_cast<game::CameraController>(component))
                        this->Root().BindInstance(controller);
            });
        made->template Get<game::CameraController>()->Setup(made->template Get<game::WorldBounds>(), start, 1,
                                                            8);
        return made;
    }

    /// The rooms of the pond, held for as long as the test keeps them.
    struct PondRooms {
        std::shared_ptr<game::SceneRoomColliderMono> outlines;
        std::shared_ptr<game::SceneRoomManager> manager;
    };
    /// Makes `outlines` the rooms of the pond that the camera and the rest ask about, each open while its
    /// node is active. The scene must have bound a `GlobalEntitySpawner`.
    PondRooms MakePondRooms(std::vector<engine::Ref<engine::Collider>> outlines) {
        PondRooms rooms{std::make_shared<game::SceneRoomColliderMono>(),
                        std::make_shared<game::SceneRoomManager>()};
        *rooms.outlines->template FieldAddress<std::vector<engine::Ref<engine::Collider>>>("rooms") =
            std::move(outlines);
        rooms.manager->InitRoomColliderMono(rooms.outlines);
        this->Root().template Resolve<game::GlobalEntitySpawner>()->RegisterSceneRoomManager(rooms.manager);
        return rooms;
    }
};
