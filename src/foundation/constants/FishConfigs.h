#pragma once

#include "foundation/Prelude.h"
#include "foundation/constants/FishNames.h"

#include <limits>

namespace foundation {

/// A closed range of numbers to draw from.
struct ValueRange {
    static void Describe(Fields<ValueRange>& fields);

    /// Both ends are included.
    float RandomValue() const;

    float minValue = 0;
    float maxValue = 0;
};

/// How often a creature with a behaviour tag acts on it.
struct TagChance {
    static void Describe(Fields<TagChance>& fields);

    /// Draws 0 to 99 and succeeds up to and including the percentage, so 25 wins 26 draws in 100.
    bool TryRollDiceToTrigger() const;

    std::string name;
    float percentage = 0;
};

/// The tuning of how creatures behave. Times are in seconds.
struct FishConfigs {
    static void Describe(Fields<FishConfigs>& fields);

    static constexpr int PIXEL_RATIO = 4;

    ValueRange TAG_CHECK_CD{20, 30};
    ValueRange RELEASE_TIP_SHOWING_SEC{50, 60};
    ValueRange RELEASE_TIP_HIDING_SEC{10, 15};
    ValueRange FOOD_TIP_SHOWING_SEC{5, 5};
    ValueRange FOOD_TIP_HIDING_SEC{30, 60};
    Vec2 RELEASE_OFFSET{3, 0};
    ValueRange SWIM_LANE_OFFSET{-5, 5};
    std::vector<TagChance> TAG_CHANCES{{FishTags::LightHover, 25},
                                       {FishTags::HeavyHover, 75},
                                       {FishTags::Dart, 20},
                                       {FishTags::Angry, 15},
                                       {FishTags::Amphibious, 100}};
    int LIGHT_HOVER_SECONDS = 2;
    int HEAVY_HOVER_SECONDS = 5;
    int DART_SECONDS = 2;
    float BOOST_SPEED_MULTIPLIER = 2;
    ValueRange LAND_IDLING_SECONDS{25, 35};
    float ANGLE_MAX = 80;
    float SAFE_DISTANCE = 5;
    float SPEED_CHANGE_RATE = 4;
    ValueRange DYNAMIC_SPEED_MULTIPLIER{0.2f, 2};
    float DRAG_SWIM_SPEED = 3;
    float DRAG_ROTATE_SPEED = 180;
    float HOP_ONTO_LOG_SPEED = 7.5f;
    float DIVE_INTO_WATER_SPEED = 5;
    int BEZIER_CURVE_SEGMENTS_PER_NODE = 3;
    float LIGHT_SPEED = 99999;
    float FINAL_COUNTDOWN_UNTIL_HUNGRY = 10;
    float FRESHLY_FED_QUICK_TIP_DISPLAY_DURATION = 5;
    float MAXIMUM_BUMP_DISTANCE = 0.8f;
    int FEED_CD_AT_LEVEL_1 = 3;
};

/// The tuning of the pond itself.
struct PondConfigs {
    static void Describe(Fields<PondConfigs>& fields);

    /// The heights that are under water.
    ValueRange WATER_LEVEL{std::numeric_limits<float>::lowest(), -1.5f};
    Vec2 DEFAULT_CAMERA_POS_AT_LEVEL1{28, -16.6f};
};

} // namespace foundation
