// Plays the pond's keys through: the levels and missions hand them out, and every gate and chest must open
// with them, in an order that the game allows, before the last level. A mission that could never start
// would hold up its track for good, so each must become possible on the way.

#include "driver/ContentCheck.h"
#include "foundation/data/DatabaseConfiguration.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/LevelUpDataItem.h"
#include "game/data/sheets/MissionDefinition.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/world/unlockers/SetUnlockerEntity.h"

namespace driver {
namespace {

using namespace foundation;
using namespace game;

/// The level-up popup and a mission's card each have room for this many rewards.
constexpr size_t REWARD_SLOTS = 3;

// Reads the table whose records are of type T, keeping the rows in the order of the file. A
// configuration that lists no such table gives an empty list, and a row that throws is left out,
// so the walk goes on with what could be read. The file as a whole is read and parsed outside the
// try, so a failure there leaves this function.
template <class T>
std::vector<std::shared_ptr<T>> ReadRows(const DatabaseConfiguration& configuration) {
    std::vector<std::shared_ptr<T>> rows;
    const auto item = std::ranges::find(configuration.databaseTables, TypeName<T>(),
                                        &DatabaseConfigurationItem::recordType);
    if (item == configuration.databaseTables.end())
        return rows;
    const Json table =
        Json::Parse(Content::ReadText(Content::Require("tables", item->AddressablePath(), ".json")));
    // A row that cannot be read is told by the check of the table's ids.
    for (const Json& row : table.At("_items").Items()) {
        try {
            rows.push_back(ReadJson<std::shared_ptr<T>>(row));
        } catch (const std::exception&) {
        }
    }
    return rows;
}

// Adds up the amounts of the rewards that are keys, so a key reward of 2 beside one of 1 gives 3.
// Another kind of item adds nothing, and neither does a text that ItemInfo throws on.
int KeysIn(const std::vector<std::string>& rewards) {
    int keys = 0;
    for (const std::string& reward : rewards) {
        try {
            if (const ItemInfo item(reward); item.ItemType() == ItemType::Key)
                keys += item.Amount();
        } catch (const std::exception&) {
        }
    }
    return keys;
}

/// What a mission needs before it can start and be done: a level, sets found, a room open, and the lines
/// before it done.
struct Needs {
    // Stays 0 when the mission names no level, which the walk's own level, starting at 0, already
    // meets.
    int level = 0;
    std::set<std::string> sets;
    // Filled for an OpenRoom mission alone. Empty means that no room is asked for, which a plain 0
    // could not say, as 0 is itself the id of a room.
    std::optional<int> room;
    std::vector<std::string> lines;
};

// A greedy playthrough. The constructor reads the tables and works out what each mission needs;
// Run then climbs the levels, collecting keys and spending them while something can still be
// opened. The open rooms, found sets and done missions only ever grow.
class KeyWalk {
public:
    explicit KeyWalk(ContentCheck& check) : _check(check) {
        const auto configuration = Content::LoadConfig<DatabaseConfiguration>();
        _levels = ReadRows<LevelUpDataItem>(*configuration);
        _missions = ReadRows<MissionDefinition>(*configuration);
        _sets = ReadRows<SetStatsItem>(*configuration);
        // NeedsOf turns a species into its set through this map, so it must be full before the
        // needs are worked out below.
        for (const auto& species : ReadRows<EntityStatsItem>(*configuration))
            _setOfSpecies[species->id] = species->set;
        // Run takes the levels in this order and Met compares with the one reached last, so a row
        // out of place would make the level fall again during the walk.
        std::ranges::stable_sort(_levels, {}, &LevelUpDataItem::level);
        ReadChests();
        for (const auto& mission : _missions)
            _needs[mission->id] = NeedsOf(*mission);
        // A line's first row in the table carries what the whole line waits for.
        for (const auto& mission : _missions)
            _lineHead.try_emplace(mission->missionType, mission->id);
    }

    void Run() {
        CheckRewardSlots();
        // A room that opens from no other is open from the start. SpendAKey asks for an open
        // neighbour, so without such a room no gate could be reached.
        for (const auto& [room, from] : SceneExpansionManager::ROOM_UNLOCK_REQ())
            if (from.empty())
                _openRooms.insert(room);
        // An ordinary set without a chest has nothing to unlock and counts as found at once. A
        // festival set without one is not added, so a mission that names it is reported as one
        // that can never be done.
        for (const auto& set : _sets)
            if (!set->IsEventSet() && !_chestRoom.contains(set->id))
                _foundSets.insert(set->id);
        for (const auto& level : _levels) {
            _level = level->level;
            _keys += KeysIn(level->rewards);
            // A key is spent only when no mission can be paid, and one at a time, so that the
            // missions which a new set or room brings are paid before the next choice. Each round
            // that returns true adds to a finite set of missions, sets or rooms, so the loop ends.
            while (PayMissions() || SpendAKey()) {
            }
        }
        for (const auto& [room, from] : SceneExpansionManager::ROOM_UNLOCK_REQ())
            if (!_openRooms.contains(room))
                _check.Problem("{}: with the keys that the levels and missions hand out, room {} never opens",
                               Where(), room);
        for (const auto& [set, room] : _chestRoom)
            if (!_foundSets.contains(set))
                _check.Problem(
                    "{}: with the keys that the levels and missions hand out, the chest of {} in room "
                    "{} never opens",
                    Where(), set, room);
        for (const auto& mission : _missions)
            if (!_done.contains(mission->id))
                _check.Problem(
                    "Database_Missions.json: '{}' can never be done, so its track would wait for it "
                    "for good",
                    mission->id);
    }

private:
    static std::string Where() { return "Database_Levels.json and Database_Missions.json"; }

    void CheckRewardSlots() {
        for (const auto& level : _levels)
            if (level->rewards.size() > REWARD_SLOTS)
                _check.Problem("Database_Levels.json: level {} has more rewards than the popup shows",
                               level->level);
        for (const auto& mission : _missions)
            if (mission->rewards.size() > REWARD_SLOTS)
                _check.Problem("Database_Missions.json: '{}' has more rewards than its card shows",
                               mission->id);
    }

    /// The chests stand where the map places them.
    void ReadChests() {
        const auto placed = Content::ReadXml(Content::Require("templates", "PondPlaced", ".xml"));
        for (const XmlElement& node : placed->children) {
            const std::string* from = node.Attribute("from");
            const std::string* set = node.Attribute("set");
            const std::string* room = node.Attribute("room");
            // A node that lacks its set or room is passed over. If a set has two chests, the later
            // node wins.
            if (from && *from == "SetChest" && set && room)
                _chestRoom[*set] = std::stoi(*room);
        }
    }

    // Gathers the needs from the mission's JSON arguments. When something throws half way, the
    // needs found until then are returned, so a mission with unreadable arguments is not held up
    // here for that reason.
    Needs NeedsOf(const MissionDefinition& mission) const {
        Needs needs;
        try {
            const Json arguments = mission.argsJson.empty() ? Json() : Json::Parse(mission.argsJson);
            if (!arguments.IsObject())
                return needs;
            // A missing key, or a value that is no integer, counts as 0. With PrereqLevel 4 and
            // Level 6 the mission waits for 6, the higher of the two.
            const auto number = [&](const char* key) {
                const Json* value = arguments.Find(key);
                return value && value->IsInteger() ? static_cast<int>(value->AsInteger()) : 0;
            };
            needs.level = std::max({number("PrereqLevel"), number("Level")});
            for (const char* key : {"SetID", "TargetSetID", "AttackingBumperSetID", "PrereqSetDiscovered"})
                if (const Json* set = arguments.Find(key); set && set->IsString())
                    needs.sets.insert(set->AsString());
            // A species can be had once its set is found, so its set is what is noted. A species
            // without a row adds no need.
            for (const char* key :
                 {"SpeciesID", "TargetSpeciesID", "PrereqSpeciesUnlocked", "PrereqSpeciesDiscovered"})
                if (const Json* species = arguments.Find(key); species && species->IsString())
                    if (const auto set = _setOfSpecies.find(species->AsString()); set != _setOfSpecies.end())
                        needs.sets.insert(set->second);
            // A set to discover is found by the mission itself, at its chest.
            if (const Json* sets = arguments.Find("SetIDs"); sets && sets->IsArray())
                for (const Json& set : sets->Items())
                    if (set.IsString())
                        needs.sets.insert(set.AsString());
            if (mission.strategyName == "OpenRoom")
                needs.room = number("RoomID");
            if (const Json* lines = arguments.Find("PrereqMissionTypesComplete"); lines && lines->IsArray())
                for (const Json& line : lines->Items())
                    if (line.IsString())
                        needs.lines.push_back(line.AsString());
        } catch (const std::exception&) {
            // Told by the check of the mission's arguments.
        }
        return needs;
    }

    // Tells whether the walk's present state satisfies the needs. It changes nothing, so
    // PayMissions can ask again after each step.
    bool Met(const Needs& needs) const {
        if (_level < needs.level || (needs.room && !_openRooms.contains(*needs.room)))
            return false;
        if (!std::ranges::all_of(needs.sets,
                                 [&](const std::string& set) { return _foundSets.contains(set); }))
            return false;
        // A line is done when every mission whose type matches its name is done. A name that
        // matches no mission is therefore met at once.
        return std::ranges::all_of(needs.lines, [&](const std::string& line) {
            return std::ranges::all_of(_missions, [&](const auto& mission) {
                return !SameName(mission->missionType, line) || _done.contains(mission->id);
            });
        });
    }

    /// A mission is done once it, the head of its line and the rows before it on its track can be.
    bool CanBeDone(const MissionDefinition& mission) const {
        // The head's needs hold back every row of its line, even a row that names none itself. The
        // constructor fills both maps from the same missions, so the lookups by at find their
        // entries.
        if (!Met(_needs.at(mission.id)) || !Met(_needs.at(_lineHead.at(mission.missionType))))
            return false;
        // Only rows of the same type and category with a lower display order are waited for. With
        // orders 1, 2 and 2, both rows of order 2 wait for the first and not for each other.
        return std::ranges::all_of(_missions, [&](const auto& other) {
            return other->missionType != mission.missionType ||
                   other->missionCategory != mission.missionCategory ||
                   other->displayOrder >= mission.displayOrder || _done.contains(other->id);
        });
    }

    // One pass in table order. A mission is marked done at once, so a later row that waits for it
    // can follow in the same pass, while an earlier row has to wait for the next call. The mark
    // also keeps its rewards from being counted twice.
    bool PayMissions() {
        bool paid = false;
        for (const auto& mission : _missions) {
            if (_done.contains(mission->id) || !CanBeDone(*mission))
                continue;
            _done.insert(mission->id);
            _keys += KeysIn(mission->rewards);
            paid = true;
        }
        return paid;
    }

    /// A chest first, since a new set brings new missions; then the first gate that can be reached.
    bool SpendAKey() {
        // Takes the first chest in table order that stands in an open room and can be paid. A
        // dearer chest is passed over, and the keys may then go to a gate: with 1 key and a chest
        // that needs 2, the key opens a room.
        for (const auto& set : _sets) {
            const auto chest = _chestRoom.find(set->id);
            if (chest == _chestRoom.end() || _foundSets.contains(set->id) ||
                !_openRooms.contains(chest->second) || _keys < set->keysNeeded)
                continue;
            _keys -= set->keysNeeded;
            _foundSets.insert(set->id);
            return true;
        }
        if (_keys < 1)
            return false;
        for (const auto& [room, from] : SceneExpansionManager::ROOM_UNLOCK_REQ()) {
            if (_openRooms.contains(room) ||
                std::ranges::none_of(from, [&](int other) { return _openRooms.contains(other); }))
                continue;
            // A barred gate needs the set that bars it to be found as well as a key, so it is left
            // until that set's chest has been opened.
            const auto barred = RoomUnlockerEntity::BARRING_SETS().find(room);
            if (barred != RoomUnlockerEntity::BARRING_SETS().end() && !_foundSets.contains(barred->second))
                continue;
            --_keys;
            _openRooms.insert(room);
            return true;
        }
        return false;
    }

    ContentCheck& _check;
    std::vector<std::shared_ptr<LevelUpDataItem>> _levels;
    std::vector<std::shared_ptr<MissionDefinition>> _missions;
    std::vector<std::shared_ptr<SetStatsItem>> _sets;
    std::map<std::string, std::string> _setOfSpecies;
    std::map<std::string, int> _chestRoom;
    std::map<std::string, Needs> _needs;
    // From a mission type to the id of the first row of that type in the table.
    std::map<std::string, std::string> _lineHead;

    int _level = 0;
    int _keys = 0;
    std::set<int> _openRooms;
    std::set<std::string> _foundSets;
    std::set<std::string> _done;
};

void CheckKeys(ContentCheck& check) {
    KeyWalk(check).Run();
}

const ContentCheck::Register KEYS("keys", CheckKeys);

} // namespace
} // namespace driver
