#pragma once

#include "game/Prelude.h"

namespace game {

class SceneRoomRoutineManager;

/// A place on the ways between rooms. Only its own list of neighbours leads anywhere from it.
class RoomNavNode final : public Component {
public:
    static void Describe(Fields<RoomNavNode>& fields);

    int ID = 0;
    std::vector<Ref<RoomNavNode>> NeighborNodeList;
};

/// The routing nodes of the map.
class RoomNavLayer final : public Component {
public:
    static void Describe(Fields<RoomNavLayer>& fields);

    void StartUp();

    std::vector<Ref<RoomNavNode>> NavNodes;

private:
    void Inject(Injector& inject) override { inject(_routineManager); }

    Ref<SceneRoomRoutineManager> _routineManager;
};

/// Marks a node that is handy to try routes from; it does nothing.
class RoomNavTester final : public Component {};

} // namespace game
