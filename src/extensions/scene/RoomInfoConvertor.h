#pragma once

#include "extensions/Prelude.h"

namespace extensions {

/// A point in the pixels of the source map.
struct JsonRoomInfoPos {
    int x = 0;
    int y = 0;

    static void Describe(Fields<JsonRoomInfoPos>& fields);
    Vec2 ToPos() const { return {x, y}; }
};

struct JsonRoomInfo {
    int id = 0;
    std::vector<JsonRoomInfoPos> bounds;
    JsonRoomInfoPos centerPoint;
    std::vector<JsonRoomInfoPos> gridPoints;
    std::vector<std::string> connectedRooms;

    static void Describe(Fields<JsonRoomInfo>& fields);
};

struct JsonRoomsInfo {
    std::vector<JsonRoomInfo> roomList;

    static void Describe(Fields<JsonRoomsInfo>& fields);
};

/// An aid to laying out a map: makes a marker node for each point of content/rooms/NAME.json.
class RoomInfoConvertor final : public Component {
public:
    /// World units per source pixel.
    static constexpr float UNIT_RATIO = 0.04f;
    static constexpr Vec2 MAP_OFFSET{0, -64};

    static void Describe(Fields<RoomInfoConvertor>& fields);

    /// Adds to any markers that are there already.
    void CreateChildrenFromJson();
    /// A sphere for each child: yellow on outlines, red on grids and blue at centres.
    void DrawGizmos() const;

private:
    void CreateMarkers(const JsonRoomInfo& room);
    void CreateMarker(std::string name, JsonRoomInfoPos point);

    std::string _jsonFile;
    bool _includeBounds = false;
    bool _includeGrid = false;
    bool _includeCenter = false;
};

/// Marks the node that holds a converted map.
class MapConvertor final : public Component {};

} // namespace extensions
