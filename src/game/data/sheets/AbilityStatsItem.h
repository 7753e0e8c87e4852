/*
 * Holds one ability row as read, together with the enum derived from its type text.
 */
#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

// ParseEnum matches these names against the table's text, so renaming one also changes which text
// is accepted.
enum class AbilityType { ONEOFF, PASSIVE, PERSIST };

/// An ability that a decoration can lend.
class AbilityStatsItem final : public TableRow<> {
public:
    static void Describe(Fields<AbilityStatsItem>& fields);

    AbilityType CurrentAbilityType() const { return _currentAbilityType; }

    std::string type;
    std::string group;
    bool self = false;
    std::string name;
    std::string desc;
    std::string legalEntsFunc;
    std::string activateFunc;
    std::string deactivateFunc;
    std::string disabledTexts;
    int distance = 0;
    int time = 0;
    int duration = 0;
    std::string arg1;
    std::string arg2;
    std::string arg3;
    int abilityRating = 0;
    std::string argsJson;

private:
    void OnAfterDeserialize() { _currentAbilityType = ParseEnum<AbilityType>(type, true); }

    // Value-initialised to ONEOFF until a row is read. Assigning type later does not update it.
    AbilityType _currentAbilityType{};
};

} // namespace game
