/*
 * Reads a list of rooms from a JSON file and makes a named child node for each point of the kinds
 * that are switched on. The Describe methods tie keys to fields, CreateChildrenFromJson fills the
 * structures from them, and CreateMarkers and CreateMarker turn each room into nodes. DrawGizmos
 * works later from the children alone, and tells their kinds by their names.
 */
#include "extensions/scene/RoomInfoConvertor.h"

#include "extensions/diagnostics/Gizmos.h"

namespace extensions {
namespace {

const RegisterComponent<RoomInfoConvertor, MapConvertor> REGISTERED;

constexpr float MARKER_RADIUS = 0.2f;
// These words must match the ones that CreateMarkers puts into the names, or the markers are not
// given their colours.
constexpr std::pair<std::string_view, Color> MARKER_COLOURS[] = {
    {"Bound", Gizmos::YELLOW}, {"Grid", {1, 0, 0}}, {"Center", {0, 0, 1}}};

} // namespace

void JsonRoomInfoPos::Describe(Fields<JsonRoomInfoPos>& fields) {
    fields.Add("x", &JsonRoomInfoPos::x);
    fields.Add("y", &JsonRoomInfoPos::y);
}

void JsonRoomInfo::Describe(Fields<JsonRoomInfo>& fields) {
    fields.Add("id", &JsonRoomInfo::id);
    fields.Add("bounds", &JsonRoomInfo::bounds);
    fields.Add("centerPoint", &JsonRoomInfo::centerPoint);
    fields.Add("gridPoints", &JsonRoomInfo::gridPoints);
    fields.Add("connectedRooms", &JsonRoomInfo::connectedRooms);
}

void JsonRoomsInfo::Describe(Fields<JsonRoomsInfo>& fields) {
    fields.Add("roomList", &JsonRoomsInfo::roomList);
}

void RoomInfoConvertor::Describe(Fields<RoomInfoConvertor>& fields) {
    fields.Add("jsonFile", &RoomInfoConvertor::_jsonFile);
    // With all three switches off, a conversion still reads the file but makes no nodes.
    fields.Optional("includeBounds", &RoomInfoConvertor::_includeBounds);
    fields.Optional("includeGrid", &RoomInfoConvertor::_includeGrid);
    fields.Optional("includeCenter", &RoomInfoConvertor::_includeCenter);
}

void RoomInfoConvertor::CreateChildrenFromJson() {
    const auto file = Content::Require("rooms", _jsonFile, ".json");
    JsonRoomsInfo rooms;
    Content::Reading(file, [&] { FillFromJson(Json::Parse(Content::ReadText(file)), rooms); });
    for (const JsonRoomInfo& room : rooms.roomList)
        CreateMarkers(room);
}

void RoomInfoConvertor::DrawGizmos() const {
    for (const Ref<Node>& child : GetNode().Children()) {
        for (const auto& [kind, colour] : MARKER_COLOURS) {
            // The kind stands in the middle of a name such as "Room3Grid7", so it is looked for at
            // any place.
            if (child->Name().find(kind) != std::string::npos)
                Gizmos::SetColour(colour);
        }
        Gizmos::DrawSphere(child->Position(), MARKER_RADIUS);
    }
}

void RoomInfoConvertor::CreateMarkers(const JsonRoomInfo& room) {
    // The numbers of the grid markers go on from those of the outline.
    int number = 0;
    // A room with id 2 and four outline points gets Room2Bound0 to Room2Bound3, and its grid then
    // starts at Room2Grid4. With the outline switched off, the grid starts at 0.
    if (_includeBounds) {
        for (JsonRoomInfoPos point : room.bounds)
            CreateMarker(fmt::format("Room{0}Bound{1}", room.id, number++), point);
    }
    if (_includeGrid) {
        for (JsonRoomInfoPos point : room.gridPoints)
            CreateMarker(fmt::format("Room{0}Grid{1}", room.id, number++), point);
    }
    if (_includeCenter)
        CreateMarker(fmt::format("Room{0}Center", room.id), room.centerPoint);
}

void RoomInfoConvertor::CreateMarker(std::string name, JsonRoomInfoPos point) {
    // The offset is in world units and is added after scaling: pixel (100, 50) becomes (4, 2) and
    // lands at (4, -62).
    GetNode().CreateChild(std::move(name))->SetPosition(MAP_OFFSET + point.ToPos() * UNIT_RATIO);
}

} // namespace extensions
