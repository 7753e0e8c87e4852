#pragma once

#include "engine/data/OrderedSet.h"
#include "game/Prelude.h"

namespace game {

class SceneRoomManager;

/// The room of every cell of a square grid laid over the pond, as the map's tool writes it. The element
/// of cell (x, y) is at `_yNum` × x + y; -1 is rock.
struct SceneRoomGridInfoData {
    static void Describe(Fields<SceneRoomGridInfoData>& fields);

    /// Throws when the grid is empty. Rows of the matrix run along x.
    bool LoadRoomIDMatrix(std::vector<std::vector<int>>& roomIDMatrix, Vec2& originPos) const;
    /// Fills the record from a matrix whose outer index is x.
    void SaveMatrix(const std::vector<std::vector<int>>& roomGridInfoMatrix, Vec2 originPos);

    int _xNum = 0;
    int _yNum = 0;
    Vec2 _originPos{};
    std::vector<int> _roomIDMatrix;
};

/// Tells which room a point of the pond lies in, and where in a room a thing may be put.
class SceneRoomGridsMono final : public Component {
public:
    /// The distance between the centres of neighbouring cells.
    static constexpr float GRID_GAP = 1.25f;

    static void Describe(Fields<SceneRoomGridsMono>& fields);

    void StartUp();
    void CleanupSelf();

    Vec2Int Pos2Coor(Vec2 pos) const;
    Vec2 Coor2Pos(Vec2Int coor) const { return Coor2Pos(coor.x, coor.y); }
    Vec2 Coor2Pos(int coorX, int coorY) const;

    /// -1 for rock and for points off the grid.
    int GetPosRoomID(Vec2 pos) const;
    int GetClosestRoomID(Vec2 pos) const;
    /// The room of the cell nearest `pos` on a grid of rooms, -1 for rock, whose cell (0, 0) lies at
    /// `origin`, as `GetClosestRoomID` finds it; -1 when the grid has no cell.
    static int ClosestRoomOnGrid(const std::vector<std::vector<int>>& rooms, Vec2 origin, Vec2 pos);
    /// Throws when the room has no cell.
    Vec2 GetRandomPosInRoom(int roomID) const;
    bool IsPositionAccessable(Vec2 pos, const OrderedSet<int>& openRoomList) const;
    /// Whether the point's cell and every cell around it lie in the open rooms: a point so far from the rock
    /// is in the water, without asking the rooms' outlines.
    bool IsWellInside(Vec2 pos, const OrderedSet<int>& openRoomList) const;

    const OrderedMap<int, std::vector<Vec2Int>>& RoomCells() const { return _roomIDGridDict; }

private:
    void Inject(Injector& inject) override { inject(_roomManager); }
    /// Whether the cell and the eight around it lie on the grid, in rooms that are open.
    bool IsAmongOpenRooms(Vec2Int cell, const OrderedSet<int>& openRoomList) const;

    std::string _gridInfoData = "MapRoomGrid";
    std::vector<std::vector<int>> _gridRoomIDMatrix;
    Vec2 _originPos{};
    OrderedMap<int, std::vector<Vec2Int>> _roomIDGridDict;
    Ref<SceneRoomManager> _roomManager;
    /// `IsWellInside` for each cell, for the open rooms that it was worked out for.
    mutable std::vector<std::vector<uint8_t>> _wellInside;
    mutable std::vector<int> _wellInsideRooms;
    /// The stamp of the set of open rooms last asked with: while it stays, so do the rooms.
    mutable uint64_t _wellInsideStamp = 0;
    mutable bool _isWellInsideKnown = false;
};

} // namespace game
