#pragma once

#include "game/Prelude.h"

namespace game {

class MarkerView;
class RoomNavLayer;
class SceneExpansionMono;
class SceneRoomColliderMono;
class SceneRoomGridsMono;
class SceneSwimLaneMono;

/// Starts the rooms of the map: their covers, grid, outlines and routing nodes, in that order.
class SceneRoomController final : public Component {
public:
    static void Describe(Fields<SceneRoomController>& fields);
    void StartUp();

private:
    Ref<SceneExpansionMono> _expansionMono;
    Ref<SceneRoomGridsMono> _roomGridMono;
    Ref<SceneRoomColliderMono> _roomColliderMono;
    Ref<RoomNavLayer> _roomNavLayer;
};

class SceneSwimLaneController final : public Component {
public:
    static void Describe(Fields<SceneSwimLaneController>& fields);
    void StartUp();

private:
    Ref<SceneSwimLaneMono> _swimLaneMono;
};

/// Hands the map's markers and decoration slots to those who keep them, and clears the markers away.
class SceneMarkerController final : public Component {
public:
    static void Describe(Fields<SceneMarkerController>& fields);
    void StartUp();

private:
    Ref<MarkerView> _markerView;
};

} // namespace game
