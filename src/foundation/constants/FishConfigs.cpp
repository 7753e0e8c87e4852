/*
 * Ties the tuning of creatures and the pond to its keys, and makes the random draws that the
 * tuning calls for. A ValueRange yields a number and a TagChance a yes or no. Neither remembers
 * its last result, so each call draws anew and a caller that needs a steady value has to keep it.
 */
#include "foundation/constants/FishConfigs.h"

#include "engine/math/Random.h"

namespace foundation {

void ValueRange::Describe(Fields<ValueRange>& fields) {
    fields.Optional("MinValue", &ValueRange::minValue);
    fields.Optional("MaxValue", &ValueRange::maxValue);
}

void TagChance::Describe(Fields<TagChance>& fields) {
    fields.Optional("Name", &TagChance::name);
    fields.Optional("Percentage", &TagChance::percentage);
}

// The keys repeat the member names exactly. PIXEL_RATIO is a compile-time constant and has no key,
// so it cannot be tuned this way.
void FishConfigs::Describe(Fields<FishConfigs>& fields) {
    fields.Optional("TAG_CHECK_CD", &FishConfigs::TAG_CHECK_CD);
    fields.Optional("RELEASE_TIP_SHOWING_SEC", &FishConfigs::RELEASE_TIP_SHOWING_SEC);
    fields.Optional("RELEASE_TIP_HIDING_SEC", &FishConfigs::RELEASE_TIP_HIDING_SEC);
    // The default range has equal ends, 5 and 5, which makes the drawn time a fixed one.
    fields.Optional("FOOD_TIP_SHOWING_SEC", &FishConfigs::FOOD_TIP_SHOWING_SEC);
    fields.Optional("FOOD_TIP_HIDING_SEC", &FishConfigs::FOOD_TIP_HIDING_SEC);
    fields.Optional("RELEASE_OFFSET", &FishConfigs::RELEASE_OFFSET);
    fields.Optional("SWIM_LANE_OFFSET", &FishConfigs::SWIM_LANE_OFFSET);
    // Each entry pairs a tag from FishTags with a percentage. The default of 100 for Amphibious
    // wins every draw, since the highest draw is 99.
    fields.Optional("TAG_CHANCES", &FishConfigs::TAG_CHANCES);
    fields.Optional("LIGHT_HOVER_SECONDS", &FishConfigs::LIGHT_HOVER_SECONDS);
    fields.Optional("HEAVY_HOVER_SECONDS", &FishConfigs::HEAVY_HOVER_SECONDS);
    fields.Optional("DART_SECONDS", &FishConfigs::DART_SECONDS);
    fields.Optional("BOOST_SPEED_MULTIPLIER", &FishConfigs::BOOST_SPEED_MULTIPLIER);
    fields.Optional("LAND_IDLING_SECONDS", &FishConfigs::LAND_IDLING_SECONDS);
    fields.Optional("ANGLE_MAX", &FishConfigs::ANGLE_MAX);
    fields.Optional("SAFE_DISTANCE", &FishConfigs::SAFE_DISTANCE);
    fields.Optional("SPEED_CHANGE_RATE", &FishConfigs::SPEED_CHANGE_RATE);
    fields.Optional("DYNAMIC_SPEED_MULTIPLIER", &FishConfigs::DYNAMIC_SPEED_MULTIPLIER);
    fields.Optional("DRAG_SWIM_SPEED", &FishConfigs::DRAG_SWIM_SPEED);
    fields.Optional("DRAG_ROTATE_SPEED", &FishConfigs::DRAG_ROTATE_SPEED);
    fields.Optional("HOP_ONTO_LOG_SPEED", &FishConfigs::HOP_ONTO_LOG_SPEED);
    fields.Optional("DIVE_INTO_WATER_SPEED", &FishConfigs::DIVE_INTO_WATER_SPEED);
    fields.Optional("BEZIER_CURVE_SEGMENTS_PER_NODE", &FishConfigs::BEZIER_CURVE_SEGMENTS_PER_NODE);
    fields.Optional("LIGHT_SPEED", &FishConfigs::LIGHT_SPEED);
    fields.Optional("FINAL_COUNTDOWN_UNTIL_HUNGRY", &FishConfigs::FINAL_COUNTDOWN_UNTIL_HUNGRY);
    fields.Optional("FRESHLY_FED_QUICK_TIP_DISPLAY_DURATION",
                    &FishConfigs::FRESHLY_FED_QUICK_TIP_DISPLAY_DURATION);
    fields.Optional("MAXIMUM_BUMP_DISTANCE", &FishConfigs::MAXIMUM_BUMP_DISTANCE);
    fields.Optional("FEED_CD_AT_LEVEL_1", &FishConfigs::FEED_CD_AT_LEVEL_1);
}

void PondConfigs::Describe(Fields<PondConfigs>& fields) {
    // The default lower end is the lowest finite float, so in practice only the upper end of -1.5
    // limits: a height of -3 is under water and 0 is not.
    fields.Optional("WATER_LEVEL", &PondConfigs::WATER_LEVEL);
    fields.Optional("DEFAULT_CAMERA_POS_AT_LEVEL1", &PondConfigs::DEFAULT_CAMERA_POS_AT_LEVEL1);
}

// Both arguments are floats, and either end can be drawn. The whole-number draw in
// TryRollDiceToTrigger differs, as it leaves out its upper bound.
float ValueRange::RandomValue() const {
    return Random::Range(minValue, maxValue);
}

// The draw is a whole number, so a fraction adds nothing: 20.5 wins on 0 to 20, the same 21 draws
// as 20. A percentage of 0 still wins on a draw of 0, and only a negative one never wins.
bool TagChance::TryRollDiceToTrigger() const {
    return percentage >= static_cast<float>(Random::Range(0, 100));
}

} // namespace foundation
