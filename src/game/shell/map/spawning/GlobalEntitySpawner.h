/*
 * Holds one reference to each of five map services, written by the Register methods and read by
 * the getters. SceneEntitySpawner and SceneRoomRoutineManager put themselves here from their
 * OnCreated, so code that runs earlier must expect an empty reference.
 */
#pragma once

#include "game/Prelude.h"

namespace game {

// The types are only named here, so a user of one service need not pull in the headers of the
// others.
class CameraController;
class SceneEntitySpawner;
class SceneMarkerManager;
class SceneRoomManager;
class SceneRoomRoutineManager;

/// Lets the game's services reach those of the map, which is loaded after them. Each of these is empty
/// until its owner has registered.
class GlobalEntitySpawner final : public Object {
public:
    // The getters return the field itself: a caller that binds it by reference sees a later
    // registration, while one that copies it does not.
    const Ref<SceneEntitySpawner>& GetSceneEntitySpawner() const { return _sceneEntitySpawner; }
    const Ref<SceneMarkerManager>& GetSceneMarkerManager() const { return _sceneMarkerManager; }
    const Ref<CameraController>& GetCameraController() const { return _cameraController; }
    const Ref<SceneRoomRoutineManager>& GetRoutineManager() const { return _routineManager; }
    const Ref<SceneRoomManager>& GetSceneRoomManager() const { return _sceneRoomManager; }

    // Registering again replaces the earlier entry without any check.
    void RegisterSceneEntitySpawner(Ref<SceneEntitySpawner> spawner) { _sceneEntitySpawner = spawner; }
    void RegisterSceneMarkerManager(Ref<SceneMarkerManager> manager) { _sceneMarkerManager = manager; }
    void RegisterCameraController(Ref<CameraController> controller) { _cameraController = controller; }
    void RegisterSceneRoomRoutineManager(Ref<SceneRoomRoutineManager> manager) { _routineManager = manager; }
    void RegisterSceneRoomManager(Ref<SceneRoomManager> manager) { _sceneRoomManager = manager; }

private:
    Ref<SceneEntitySpawner> _sceneEntitySpawner;
    Ref<SceneMarkerManager> _sceneMarkerManager;
    Ref<CameraController> _cameraController;
    Ref<SceneRoomRoutineManager> _routineManager;
    Ref<SceneRoomManager> _sceneRoomManager;
};

} // namespace game
