/*
 * Turns positions into pairs of whole numbers and back by one shared scale, so 1.234 is stored as
 * 123 and read as 1.23.
 */
#include "game/data/helpers/DataUtils.h"

#include <cmath>

namespace game::DataUtils {
namespace {

constexpr float STEPS_PER_UNIT = 100;

int ToSteps(float coordinate) {
    return static_cast<int>(std::lrint(coordinate * STEPS_PER_UNIT));
}

} // namespace

std::vector<int> ToIntArray(Vec2 position) {
    return {ToSteps(position.x), ToSteps(position.y)};
}

Vec2 ArrayToVector(const std::vector<int>& array) {
    return Vec2(array.at(0), array.at(1)) / STEPS_PER_UNIT;
}

} // namespace game::DataUtils
