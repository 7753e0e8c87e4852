#include "driver/ContentCheck.h"
#include "engine/data/Content.h"
#include "engine/data/Xml.h"
#include "engine/math/Collider.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/FoodPotData.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/shell/map/MapView.h"
#include "game/shell/map/StandaloneMap.h"
#include "game/shell/map/markers/SceneMarkerManager.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneExpansionMono.h"
#include "game/shell/map/rooms/SceneRoomColliderMono.h"
#include "game/shell/map/rooms/SceneRoomGridsMono.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"

namespace driver {
namespace {

using namespace game;

/// The half extents of the view that leaves the camera least room: at its closest zoom, in a window of
/// 21:9, the widest that the game is laid out for.
constexpr Vec2 CLOSEST_VIEW{0.5f * 8 * 21 / 9, 0.5f * 8};

/// Ways to open the rooms one at a time. Where the way forks, each branch is taken first once.
const std::vector<std::vector<int>> OPENING_ORDERS{
    {0, 3, 4, 1, 2, 5, 6, 7, 8, 9, 10, 14, 11, 12, 13, 15, 16, 17, 18, 19},
    {0, 3, 4, 1, 2, 5, 6, 7, 8, 9, 10, 14, 18, 17, 16, 15, 19, 11, 12, 13},
    {0, 3, 4, 1, 2, 5, 6, 7, 8, 9, 10, 14, 18, 19, 17, 15, 16, 11, 12, 13},
};

class MapCheck {
public:
    explicit MapCheck(ContentCheck& check) : _check(check) {
        Stage& stage = Stage::Current();
        _map = LoadStandaloneMap(stage);
        _view = _map->Roots().front()->Get<MapView>();
        _view->StartChildControllers();
        _rooms = _map->Resolve<SceneRoomManager>();
        _routing = _map->Resolve<SceneRoomRoutineManager>();
        _expansion = _map->Resolve<SceneExpansionManager>();
        _bounds = _map->Resolve<WorldBounds>();
        _gameData = stage.Root().Resolve<PeloraGameData>();
        _rooms->InitUnlockedRoomSet(_gameData->mapData);
    }

    ~MapCheck() { _map->Destroy(); }

    void RoomsBorderThoseTheyOpenFrom() {
        const auto& colliders = _rooms->RoomColliders()->RoomColliderList();
        if (colliders.size() != SceneExpansionManager::ROOM_UNLOCK_REQ().size())
            _check.Problem("MapView: {} room outlines for {} rooms", colliders.size(),
                           SceneExpansionManager::ROOM_UNLOCK_REQ().size());
        for (const auto& [room, from] : SceneExpansionManager::ROOM_UNLOCK_REQ()) {
            if (!_rooms->RoomGrids()->RoomCells().contains(room))
                _check.Problem("MapView: room {} has no cell of water in the grid", room);
            for (const int other : from)
                if (!colliders.at(room)->Overlaps(*colliders.at(other)))
                    _check.Problem("MapView: room {} opens from room {}, which it does not touch", room,
                                   other);
        }
    }

    /// Opens the rooms in order and, after each, sees that every gate can be looked at and every open room
    /// can be reached from every other.
    void EachRoomCanBeOpenedAndReached(const std::vector<int>& order) {
        for (const int room : order) {
            if (room != 0)
                _expansion->OnUnlockRoomHandle(room);
            GatesCanBeSeen();
        }
        RoutesJoinOpenRooms();
    }

    /// Every ordinary set's food is sold by the pot of a room that is open by the time the set's chest can be
    /// opened, when the rooms open in this order; the first set's, which has no chest, by a pot of the first
    /// room. Otherwise a player could open a set whose fish none of the open pots can feed.
    void FoodIsSoldBeforeEachChestOpens(const std::vector<int>& order) {
        std::map<int, std::vector<std::string>> potsOfRoom;
        if (const auto* markers =
                _map->Resolve<SceneMarkerManager>()->GetMarkerOfType(SceneMarkerTypes::FoodPot))
            for (const MarkerInfoPtr& marker : *markers)
                if (const auto* pot = dynamic_cast<const SceneFoodPotMarkerInfo*>(marker.get()))
                    potsOfRoom[_rooms->GetClosestRoomID(pot->Position)].push_back(pot->FoodSpotID);
        // The chests stand in the map's template of placed things, each with its set and room.
        std::map<std::string, int> chestRooms;
        for (const XmlElement& node :
             Content::ReadXml(Content::Require("templates", "PondPlaced", ".xml"))->children) {
            const std::string* from = node.Attribute("from");
            const std::string* set = node.Attribute("set");
            const std::string* room = node.Attribute("room");
            if (from && *from == "SetChest" && set && room)
                chestRooms[*set] = std::stoi(*room);
        }
        if (chestRooms.empty())
            _check.Problem("MapView: the map has no set chest");

        Scene& root = Stage::Current().Root();
        const auto pots = root.Resolve<IDatabaseTable<FoodPotData>>();
        pots->GetAllItemsSynchronous(true);
        const auto sets = root.Resolve<IDatabaseTable<SetStatsItem>>();
        for (const auto& set : sets->GetAllItemsSynchronous(true)) {
            if (set->IsEventSet())
                continue;
            const auto chest = chestRooms.find(set->id);
            const int opensWith = chest == chestRooms.end() ? order.front() : chest->second;
            const auto last = std::ranges::find(order, opensWith);
            const bool sold =
                std::any_of(order.begin(), last == order.end() ? last : last + 1, [&](int room) {
                    return std::ranges::any_of(potsOfRoom[room], [&](const std::string& potID) {
                        const auto pot = pots->GetItemSynchronous(potID);
                        return pot && std::ranges::any_of(pot->foodList, [&](const FoodPotItem& offer) {
                                   return offer.itemID == set->validFood;
                               });
                    });
                });
            if (!sold)
                _check.Problem("MapView: no pot of the rooms open by room {} sells {}, the food of set {}",
                               opensWith, set->validFood, set->id);
        }
    }

private:
    void GatesCanBeSeen() {
        const Rect view = _bounds->Area().Expanded(-CLOSEST_VIEW);
        for (const auto& [room, from] : SceneExpansionManager::ROOM_UNLOCK_REQ()) {
            if (!_expansion->IsReachable(room))
                continue;
            const Vec2 gate = _rooms->GetRoomCenter(room);
            if (_rooms->RoomGrids()->GetPosRoomID(gate) != room)
                _check.Problem("MapView: the gate of room {} at ({}, {}) is not in its room's water", room,
                               gate.x, gate.y);
            if (!view.Contains(gate))
                _check.Problem("MapView: with rooms {} open, the camera cannot reach the gate of room {}",
                               OpenRooms(), room);
        }
    }

    void RoutesJoinOpenRooms() {
        const OrderedSet<int> open = _rooms->UnlockedRoomSet();
        for (const int from : open) {
            for (const int to : open) {
                const std::vector<Vec2> route = _routing->GetRoutine(Centre(from), Centre(to));
                for (size_t i = 1; i < route.size(); ++i) {
                    if (LeavesWater(route[i - 1], route[i])) {
                        _check.Problem("MapView: the way from room {} to room {} leaves the open water", from,
                                       to);
                        break;
                    }
                }
            }
        }
    }

    /// A point of the room's own water near its middle.
    Vec2 Centre(int room) const { return _rooms->GetRoomCenter(room); }

    bool LeavesWater(Vec2 from, Vec2 to) const {
        const int steps = std::max(1, static_cast<int>(glm::distance(from, to) / 0.25f));
        for (int i = 0; i <= steps; ++i)
            if (!_rooms->IsPositionAccessible(glm::mix(from, to, static_cast<float>(i) / steps)))
                return true;
        return false;
    }

    std::string OpenRooms() const {
        std::vector<std::string> rooms;
        for (const int room : _rooms->UnlockedRoomSet())
            rooms.push_back(std::to_string(room));
        return fmt::format("{}", fmt::join(rooms, " "));
    }

    ContentCheck& _check;
    Ref<Scene> _map;
    Ref<MapView> _view;
    Ref<SceneRoomManager> _rooms;
    Ref<SceneRoomRoutineManager> _routing;
    Ref<SceneExpansionManager> _expansion;
    Ref<WorldBounds> _bounds;
    Ref<PeloraGameData> _gameData;
};

void CheckMap(ContentCheck& check) {
    for (const std::vector<int>& order : OPENING_ORDERS) {
        MapCheck map(check);
        if (&order == &OPENING_ORDERS.front()) {
            map.RoomsBorderThoseTheyOpenFrom();
            map.FoodIsSoldBeforeEachChestOpens(order);
        }
        map.EachRoomCanBeOpenedAndReached(order);
    }
}

const ContentCheck::Register MAP("the map", CheckMap);

} // namespace
} // namespace driver
