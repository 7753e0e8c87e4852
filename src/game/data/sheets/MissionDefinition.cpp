/*
 * Registers the mission row, binds its columns and parses its type and category into the enums
 * that the accessors give. The other columns stay as they were read.
 */
#include "game/data/sheets/MissionDefinition.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<MissionDefinition> REGISTERED;

} // namespace

void MissionDefinition::Describe(Fields<MissionDefinition>& fields) {
    fields.Add("id", &MissionDefinition::id);
    fields.Add("missionType", &MissionDefinition::missionType);
    fields.Add("missionCategory", &MissionDefinition::missionCategory);
    fields.Add("displayOrder", &MissionDefinition::displayOrder);
    fields.Add("strategyName", &MissionDefinition::strategyName);
    fields.Add("titleLocalisationKey", &MissionDefinition::titleLocalisationKey);
    fields.Add("instructionLocalisationKey", &MissionDefinition::instructionLocalisationKey);
    // Bound as plain text, so a mistake inside the JSON does not show while the row is read.
    fields.Add("argsJson", &MissionDefinition::argsJson);
    fields.Add("rewards", &MissionDefinition::rewards);
    fields.AfterRead(&MissionDefinition::OnAfterDeserialize);
}

// Runs after the columns are in; before that both accessors give the first enumerators, Starter
// and Turtle.
void MissionDefinition::OnAfterDeserialize() {
    _missionType = ParseEnum<game::MissionType>(missionType, true);
    _missionCategory = ParseEnum<game::MissionCategory>(missionCategory, true);
}

} // namespace game
