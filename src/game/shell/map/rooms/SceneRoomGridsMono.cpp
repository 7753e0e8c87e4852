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
    if (!_isWellInsideKnown || openRoomList.Items() != _wellInsideRooms) {
        _wellInsideRooms = openRoomList.Items();
        _wellInside.assign(_gridRoomIDMatrix.size(), {});
        for (int x = 0; x < std::ssize(_gridRoomIDMatrix); ++x) {
            _wellInside[x].assign(_gridRoomIDMatrix[x].size(), 0);
            for (int y = 0; y < std::ssize(_gridRoomIDMatrix[x]); ++y)
                _wellInside[x][y] = IsAmongOpenRooms({x, y}, openRoomList);
        }
        _isWellInsideKnown = true;
    }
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
    if (const int room = GetPosRoomID(pos); room >= 0)
        return room;
    Vec2Int best{0, 0};
    float bestDistance = std::numeric_limits<float>::infinity();
    for (int x = 0; x < static_cast<int>(_gridRoomIDMatrix.size()); ++x) {
        for (int y = 0; y < static_cast<int>(_gridRoomIDMatrix[x].size()); ++y) {
            if (_gridRoomIDMatrix[x][y] == -1)
                continue;
            const float distance = glm::distance(Coor2Pos(x, y), pos);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {x, y};
            }
            // Along one column the cells only get further once one is this near.
            if (distance < GRID_GAP)
                break;
        }
    }
    if (_gridRoomIDMatrix.empty() || _gridRoomIDMatrix[0].empty())
        return -1;
    return _gridRoomIDMatrix[best.x][best.y];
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
