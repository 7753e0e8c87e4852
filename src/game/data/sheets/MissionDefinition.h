#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// The two tracks that each give the player one mission at a time.
enum class MissionCategory { Turtle, Crab };

/// The story lines. A collected mission is never offered again.
enum class MissionType {
    Starter,
    Story_Easy,
    Story_Hard,
    Story_Easy_S007,
    Story_Hard_S007,
    Story_Easy_S009,
    Story_Hard_S009,
    Story_Easy_S010,
    Story_Hard_S010,
};

/// One mission. Its goal type, named by `strategyName`, reads its goal and prerequisites from `argsJson`.
class MissionDefinition final : public TableRow<> {
public:
    static void Describe(Fields<MissionDefinition>& fields);

    game::MissionType CurrentMissionType() const { return _missionType; }
    game::MissionCategory CurrentMissionCategory() const { return _missionCategory; }

    std::string missionType;
    std::string missionCategory;
    /// The mission's place in its line; lower comes first.
    int displayOrder = 0;
    std::string strategyName;
    std::string titleLocalisationKey;
    /// Its places {0}, {1} and {2} are filled by the goal type.
    std::string instructionLocalisationKey;
    /// A JSON object, or empty.
    std::string argsJson;
    std::vector<std::string> rewards;

private:
    void OnAfterDeserialize();

    game::MissionType _missionType{};
    game::MissionCategory _missionCategory{};
};

} // namespace game
