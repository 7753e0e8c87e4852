#include "game/shell/map/rooms/SceneRoomGridsMono.h"

#include "extensions/collections/ListExtensions.h"
#include "game/shell/map/rooms/SceneRoomManager.h"

namespace game {
namespace {

const RegisterComponent<SceneRoomGridsMono> REGISTERED;

/// Halves go to the even neighbour, as everywhere that the save rounds.
int RoundToEven(float value) {
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

void SceneRoomGridInfoData::Describe(Fields<SceneRoomGridInfoData>& fields) {
    fields.Add("_xNum", &SceneRoomGridInfoData::_xNum);
    fields.Add("_yNum", &SceneRoomGridInfoData::_yNum);
    fields.Add("_originPos", &SceneRoomGridInfoData::_originPos);
    fields.Add("_roomIDMatrix", &SceneRoomGridInfoData::_roomIDMatrix);
}

bool SceneRoomGridInfoData::LoadRoomIDMatrix(std::vector<std::vector<int>>& roomIDMatrix,
                                             Vec2& originPos) const {
    if (_xNum <= 0 || _yNum <= 0)
        throw std::runtime_error("No room information is founded");
    if (_roomIDMatrix.size() != static_cast<size_t>(_xNum) * _yNum)
        throw std::runtime_error(fmt::format("The room grid holds {} cells instead of {} x {}",
                                             _roomIDMatrix.size(), _xNum, _yNum));
    roomIDMatrix.assign(_xNum, std::vector<int>(_yNum));
    for (int x = 0; x < _xNum; ++x)
        for (int y = 0; y < _yNum; ++y)
            roomIDMatrix[x][y] = _roomIDMatrix[static_cast<size_t>(_yNum) * x + y];
    originPos = _originPos;
    return true;
}

void SceneRoomGridInfoData::SaveMatrix(const std::vector<std::vector<int>>& roomGridInfoMatrix,
                                       Vec2 originPos) {
    _originPos = originPos;
    _xNum = static_cast<int>(roomGridInfoMatrix.size());
    _yNum = _xNum > 0 ? static_cast<int>(roomGridInfoMatrix[0].size()) : 0;
    _roomIDMatrix.assign(static_cast<size_t>(_xNum) * _yNum, -1);
    for (int x = 0; x < _xNum; ++x)
        for (int y = 0; y < _yNum; ++y)
            _roomIDMatrix[static_cast<size_t>(_yNum) * x + y] = roomGridInfoMatrix.at(x).at(y);
}

void SceneRoomGridsMono::Describe(Fields<SceneRoomGridsMono>& fields) {
    fields.Optional("grid", &SceneRoomGridsMono::_gridInfoData);
}

void SceneRoomGridsMono::StartUp() {
    const auto data = Content::LoadJson<SceneRoomGridInfoData>("config", _gridInfoData);
    data->LoadRoomIDMatrix(_gridRoomIDMatrix, _originPos);
    _isWellInsideKnown = false;
    _roomIDGridDict.clear();
    for (int x = 0; x < static_cast<int>(_gridRoomIDMatrix.size()); ++x)
        for (int y = 0; y < static_cast<int>(_gridRoomIDMatrix[x].size()); ++y)
            if (const int room = _gridRoomIDMatrix[x][y]; room != -1)
                _roomIDGridDict[room].push_back({x, y});
    _roomManager->InitRoomGridMono(this);
}

void SceneRoomGridsMono::CleanupSelf() {
    _gridRoomIDMatrix.clear();
    _isWellInsideKnown = false;
    _roomIDGridDict.clear();
}

Vec2Int SceneRoomGridsMono::Pos2Coor(Vec2 pos) const {
    const Vec2 scaled = (pos - _originPos) / GRID_GAP;
    return {RoundToEven(scaled.x), RoundToEven(scaled.y)};
}

Vec2 SceneRoomGridsMono::Coor2Pos(int coorX, int coorY) const {
    return _originPos + Vec2(static_cast<float>(coorX) * GRID_GAP, static_cast<float>(coorY) * GRID_GAP);
}

int SceneRoomGridsMono::GetPosRoomID(Vec2 pos) const {
    const Vec2Int cell = Pos2Coor(pos);
    if (cell.x < 0 || cell.x >= static_cast<int>(_gridRoomIDMatrix.size()))
        return -1;
    const std::vector<int>& column = _gridRoomIDMatrix[cell.x];
    if (cell.y < 0 || cell.y >= static_cast<int>(column.size()))
        return -1;
    return column[cell.y];
}

bool SceneRoomGridsMono::IsWellInside(Vec2 pos, const OrderedSet<int>& openRoomList) const {
    // The fish ask many times a frame, and the open rooms seldom change: each cell's answer is worked out
    // once for the rooms that are open.
    if (!_isWellInsideKnown ||
        (openRoomList.Stamp() != _wellInsideStamp && openRoomList.Items() != _wellInsideRooms)) {
        _wellInsideRooms = openRoomList.Items();
        _wellInside.assign(_gridRoomIDMatrix.size(), {});
        for (int x = 0; x < std::ssize(_gridRoomIDMatrix); ++x) {
            _wellInside[x].assign(_gridRoomIDMatrix[x].size(), 0);
            for (int y = 0; y < std::ssize(_gridRoomIDMatrix[x]); ++y)
                _wellInside[x][y] = IsAmongOpenRooms({x, y}, openRoomList);
        }
        _isWellInsideKnown = true;
    }
    _wellInsideStamp = openRoomList.Stamp();
    const Vec2Int cell = Pos2Coor(pos);
    return cell.x >= 0 && cell.x < std::ssize(_wellInside) && cell.y >= 0 &&
           cell.y < std::ssize(_wellInside[cell.x]) && _wellInside[cell.x][cell.y];
}

bool SceneRoomGridsMono::IsAmongOpenRooms(Vec2Int cell, const OrderedSet<int>& openRoomList) const {
    for (int x = cell.x - 1; x <= cell.x + 1; ++x)
        for (int y = cell.y - 1; y <= cell.y + 1; ++y) {
            if (x < 0 || x >= std::ssize(_gridRoomIDMatrix) || y < 0 || y >= std::ssize(_gridRoomIDMatrix[x]))
                return false;
            const int room = _gridRoomIDMatrix[x][y];
            if (room < 0 || !openRoomList.contains(room))
                return false;
        }
    return true;
}

int SceneRoomGridsMono::GetClosestRoomID(Vec2 pos) const {
    return ClosestRoomOnGrid(_gridRoomIDMatrix, _originPos, pos);
}

int SceneRoomGridsMono::ClosestRoomOnGrid(const std::vector<std::vector<int>>& rooms, Vec2 origin, Vec2 pos) {
    // A point that is nowhere lies in no room.
    if (!std::isfinite(pos.x) || !std::isfinite(pos.y))
        return -1;
    const int across = static_cast<int>(rooms.size());
    if (across == 0 || rooms[0].empty())
        return -1;
    int high = 0;
    for (const std::vector<int>& column : rooms)
        high = std::max(high, static_cast<int>(column.size()));
    const auto at = [&](int x, int y) {
        return origin + Vec2(static_cast<float>(x) * GRID_GAP, static_cast<float>(y) * GRID_GAP);
    };
    // The point's own cell, where it lies on the grid in a room. Held to the grid before it is made a whole
    // number, so that a point far off stays in range.
    const Vec2 scaled = (pos - origin) / GRID_GAP;
    const Vec2 held =
        glm::clamp(scaled, Vec2(-1), Vec2(static_cast<float>(across), static_cast<float>(high)));
    if (const Vec2Int own{RoundToEven(held.x), RoundToEven(held.y)};
        own.x >= 0 && own.x < across && own.y >= 0 && own.y < static_cast<int>(rooms[own.x].size()) &&
        rooms[own.x][own.y] >= 0)
        return rooms[own.x][own.y];

    // The nearest cell of a room; of cells as near, the one of the first column, and in it the lowest. The
    // answer is the one that a look along each column from its foot has always given: a column counts only
    // up to its first cell of a room nearer than a cell's width, which the cells above it seldom beat. Only
    // the few columns within that reach can have such a cell, among their few cells within it.
    std::array<int, 4> stopColumns{-1, -1, -1, -1};
    std::array<int, 4> stopRows{};
    const int firstNear =
        static_cast<int>(std::clamp(std::floor(scaled.x) - 1, -1.0f, static_cast<float>(across)));
    for (int x = std::max(firstNear, 0), slot = 0; x <= std::min(firstNear + 3, across - 1); ++x, ++slot) {
        const std::vector<int>& column = rooms[x];
        const int low =
            static_cast<int>(std::clamp(std::floor(scaled.y) - 1, 0.0f, static_cast<float>(high)));
        for (int y = low; y <= std::min(low + 3, static_cast<int>(column.size()) - 1); ++y)
            if (column[y] != -1 && glm::distance(at(x, y), pos) < GRID_GAP) {
                stopColumns[slot] = x;
                stopRows[slot] = y;
                break;
            }
    }
    const auto isLookedAt = [&](int x, int y) {
        for (size_t slot = 0; slot < stopColumns.size(); ++slot)
            if (stopColumns[slot] == x)
                return y <= stopRows[slot];
        return true;
    };

    // Outward from the cell nearest the point, held to the grid, a ring of cells at a time, until no cell of
    // the next ring can be as near as the best found.
    const Vec2Int centre{
        static_cast<int>(std::clamp(std::nearbyint(scaled.x), 0.0f, static_cast<float>(across - 1))),
        static_cast<int>(std::clamp(std::nearbyint(scaled.y), 0.0f, static_cast<float>(high - 1)))};
    const Vec2 off = glm::abs(at(centre.x, centre.y) - pos);
    const float offCentre = std::max(off.x, off.y);
    // Room for the roundings of the distances, so that a ring is never passed over too soon.
    constexpr float SLACK = GRID_GAP / 64;
    Vec2Int best{0, 0};
    float bestDistance = std::numeric_limits<float>::infinity();
    const auto consider = [&](int x, int y) {
        if (x < 0 || x >= across || y < 0 || y >= static_cast<int>(rooms[x].size()) || rooms[x][y] == -1 ||
            !isLookedAt(x, y))
            return;
        const float distance = glm::distance(at(x, y), pos);
        if (distance < bestDistance ||
            (distance == bestDistance && (x < best.x || (x == best.x && y < best.y)))) {
            bestDistance = distance;
            best = {x, y};
        }
    };
    const int rings = std::max({centre.x, across - 1 - centre.x, centre.y, high - 1 - centre.y});
    for (int ring = 0; ring <= rings; ++ring) {
        if (static_cast<float>(ring) * GRID_GAP - offCentre - SLACK > bestDistance)
            break;
        if (ring == 0) {
            consider(centre.x, centre.y);
            continue;
        }
        for (int x = centre.x - ring; x <= centre.x + ring; ++x) {
            consider(x, centre.y - ring);
            consider(x, centre.y + ring);
        }
        for (int y = centre.y - ring + 1; y <= centre.y + ring - 1; ++y) {
            consider(centre.x - ring, y);
            consider(centre.x + ring, y);
        }
    }
    return rooms[best.x][best.y];
}

Vec2 SceneRoomGridsMono::GetRandomPosInRoom(int roomID) const {
    if (!_roomIDGridDict.contains(roomID))
        throw std::out_of_range(fmt::format("Room {} has no cell in the grid", roomID));
    const Vec2Int cell = RandomItem(_roomIDGridDict.at(roomID));
    const float half = GRID_GAP / 2;
    return Coor2Pos(cell) + Vec2(Random::Range(-half, half), Random::Range(-half, half));
}

bool SceneRoomGridsMono::IsPositionAccessable(Vec2 pos, const OrderedSet<int>& openRoomList) const {
    const int room = GetPosRoomID(pos);
    return room != -1 && openRoomList.contains(room);
}

} // namespace game
