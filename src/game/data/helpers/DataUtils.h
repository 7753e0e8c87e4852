#pragma once

#include "game/Prelude.h"

/// Positions are saved as two whole numbers, in hundredths of a world unit.
namespace game::DataUtils {

/// Halves go to the even number.
std::vector<int> ToIntArray(Vec2 position);
/// Throws when there are fewer than two numbers.
Vec2 ArrayToVector(const std::vector<int>& array);

} // namespace game::DataUtils
