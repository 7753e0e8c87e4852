/*
 * Declares a conversation row whose type is read as text and then parsed into an enum for Type().
 */
#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

// Spelled as the names that the table's type text is parsed into.
enum class HCConversationType { rehire, hire, timeOut, leaving, misc, initialConversation };

/// One conversation of the hired character.
class HCCharacterDataItem final : public TableRow<> {
public:
    static void Describe(Fields<HCCharacterDataItem>& fields);

    HCConversationType Type() const { return _type; }

    std::string type;
    std::vector<std::string> texts;
    std::vector<std::string> animations;

private:
    void OnAfterDeserialize() { _type = ParseEnum<HCConversationType>(type, true); }

    // Reads as rehire until OnAfterDeserialize has run.
    HCConversationType _type{};
};

} // namespace game
