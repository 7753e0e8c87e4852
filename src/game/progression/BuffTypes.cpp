/*
 * Maps a buff's identifier to the kind of bonus it gives through a small fixed table, which needs
 * a new row for each new buff type.
 */
#include "game/progression/BuffTypes.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace game {

BuffTypes BuffMultiplierParser::Parse(std::string_view buffID) {
    static constexpr std::pair<std::string_view, BuffTypes> TYPES[] = {
        {"B_XP", BuffTypes::XP},         {"B_C", BuffTypes::CoinHarvest}, {"B_FOOD", BuffTypes::FoodCost},
        {"B_D", BuffTypes::TimeDecor},   {"B_FISH", BuffTypes::TimeFish}, {"B_E", BuffTypes::TimeEgg},
        {"B_A", BuffTypes::TimeAbility}, {"B_MINIXP", BuffTypes::MiniXP},
    };
    // Whole identifiers are compared, with case, so a longer name that merely begins with a known
    // one is refused.
    for (const auto& [id, type] : TYPES) {
        if (id == buffID) {
            return type;
        }
    }
    throw std::runtime_error("Unable to parse buffID: " + std::string(buffID));
}

} // namespace game
