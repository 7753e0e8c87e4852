/*
 * Names the fields of the routing components and, on start-up, hands the layer's nodes to the
 * routine manager, which builds its search graph from them.
 */
#include "game/shell/map/routing/RoomNavLayer.h"

#include "game/shell/map/routing/SceneRoomRoutineManager.h"

namespace game {
namespace {

const RegisterComponent<RoomNavNode, RoomNavLayer, RoomNavTester> REGISTERED;

} // namespace

void RoomNavNode::Describe(Fields<RoomNavNode>& fields) {
    fields.Add("id", &RoomNavNode::ID);
    fields.Optional("neighbours", &RoomNavNode::NeighborNodeList);
}

void RoomNavLayer::Describe(Fields<RoomNavLayer>& fields) {
    fields.Optional("nodes", &RoomNavLayer::NavNodes);
}

void RoomNavLayer::StartUp() {
    // A list that is already filled is kept; only an empty one is collected from the children.
    if (NavNodes.empty())
        NavNodes = GetNode().GetAllInChildren<RoomNavNode>(Inactive::Include);
    _routineManager->RegisterNodeMapLayer(*this);
}

} // namespace game
