#pragma once

#include <string_view>

namespace game {

/// What a buff multiplies.
enum class BuffTypes { XP, CoinHarvest, FoodCost, TimeDecor, TimeFish, TimeEgg, TimeAbility, MiniXP };

namespace BuffMultiplierParser {

/// Throws for anything but the exact identifier of a buff.
BuffTypes Parse(std::string_view buffID);

} // namespace BuffMultiplierParser
} // namespace game
