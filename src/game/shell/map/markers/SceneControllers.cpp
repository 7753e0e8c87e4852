/*
 * Passes the start of the map on to the components that do the work, with one controller each for
 * the rooms, the swim lanes and the markers. The parts are bound by name through Describe, none of
 * them as optional, and the StartUp methods call them without a null check. Nothing is awaited
 * here, so each part's StartUp returns before the next one begins.
 */
#include "game/shell/map/markers/SceneControllers.h"

#include "game/shell/map/lanes/SceneSwimLaneManager.h"
#include "game/shell/map/markers/SceneMarker.h"
#include "game/shell/map/rooms/SceneExpansionMono.h"
#include "game/shell/map/rooms/SceneRoomColliderMono.h"
#include "game/shell/map/rooms/SceneRoomGridsMono.h"
#include "game/shell/map/routing/RoomNavLayer.h"

namespace game {
namespace {

const RegisterComponent<SceneRoomController, SceneSwimLaneController, SceneMarkerController> REGISTERED;

} // namespace

void SceneRoomController::Describe(Fields<SceneRoomController>& fields) {
    fields.Add("expansion", &SceneRoomController::_expansionMono);
    fields.Add("grid", &SceneRoomController::_roomGridMono);
    fields.Add("colliders", &SceneRoomController::_roomColliderMono);
    fields.Add("navigation", &SceneRoomController::_roomNavLayer);
}

void SceneRoomController::StartUp() {
    _expansionMono->StartUp();
    _roomGridMono->StartUp();
    _roomColliderMono->StartUp();
    _roomNavLayer->StartUp();
}

void SceneSwimLaneController::Describe(Fields<SceneSwimLaneController>& fields) {
    fields.Add("lanes", &SceneSwimLaneController::_swimLaneMono);
}

void SceneSwimLaneController::StartUp() {
    _swimLaneMono->StartUp();
}

void SceneMarkerController::Describe(Fields<SceneMarkerController>& fields) {
    fields.Add("markers", &SceneMarkerController::_markerView);
}

void SceneMarkerController::StartUp() {
    // The marker view destroys itself at the end of this call, so it serves for one start only.
    _markerView->StartUp();
}

} // namespace game
