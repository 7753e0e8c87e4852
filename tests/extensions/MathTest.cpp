/*
 * Checks rounding, geometry, easing curves and a value that glides towards a goal. The easing
 * families are tested by the symmetry they share and not by tables of values, while the
 * interpolator is checked step by step.
 */
#include "extensions/math/Easing.h"
#include "extensions/math/MathExtensions.h"
#include "extensions/math/ValueInterpolator.h"

#include <gmock/gmock.h>

namespace extensions {
namespace {

TEST(MathExtensions, RoundsHalfStepsAwayFromZero) {
    for (auto [num, step, rounded] :
         {std::array{7, 5, 5}, {8, 5, 10}, {-8, 5, -10}, {6, 4, 8}, {-6, 4, -8}, {3, 0, 0}})
        EXPECT_EQ(RoundIntByStep(num, step), rounded) << num << " by " << step;
}

TEST(MathExtensions, SpringOvershootsBetweenFixedEnds) {
    // Progress is limited to 0 to 1, so -1 and 2 give the exact ends.
    EXPECT_EQ(Spring(0, 10, -1), 0);
    EXPECT_GT(Spring(0, 10, 0.5f), 10);
    EXPECT_EQ(Spring(0, 10, 2), 10);
}

TEST(MathExtensions, Boundaries) {
    // The offset is (3,4), a distance of exactly 5, and the edge itself does not count as inside.
    EXPECT_FALSE(IsPointInCircle({4, 5}, {1, 1}, 5));
    EXPECT_TRUE(IsPointInCircle({4, 5}, {1, 1}, 5.01f));
    EXPECT_TRUE(IsApproximately({0.5f, 0, 0, 1}, {0.501f, 0, 0, 1}));
    EXPECT_FALSE(IsApproximately({0.5f, 0, 0, 1}, {0.503f, 0, 0, 1}));
    EXPECT_LT(glm::distance(GetPointInDirection(2, 90), engine::Vec2(0, 2)), 1e-5f);
}

template <class... Families>
void ExpectMirrored() {
    for (float k : {0.1f, 0.35f, 0.8f}) {
        // Out is In turned around, so the two add up to 1 at mirrored positions. The first half of
        // InOut is In at half size. The pack fills one array with a result per family.
        EXPECT_THAT((std::array{Families::In(k) + Families::Out(1 - k)...}),
                    testing::Each(testing::FloatNear(1, 1e-4f)));
        EXPECT_THAT((std::array{2 * Families::InOut(k / 2) - Families::In(k)...}),
                    testing::Each(testing::FloatNear(0, 1e-4f)));
    }
}

TEST(Easing, EachFamilyMirrorsItself) {
    using namespace Easing;
    ExpectMirrored<Quadratic, Cubic, Quartic, Quintic, Sinusoidal, Exponential, Circular, Elastic, Back,
                   Bounce>();
    EXPECT_NEAR(Sinusoidal::Out(1 / 3.0f), 0.5f, 1e-6);
}

TEST(ValueInterpolator, SlowsDownAndStopsOnTheGoal) {
    ValueInterpolator value{.goalValue = 10};
    // The step is the distance times 4 times the elapsed time: 10 * 4 * 0.1 = 4.
    EXPECT_FLOAT_EQ(value.Update(0.1f), 4);
    EXPECT_EQ(value.lastValue, 0);
    value.currentValue = 9.7f;
    // Near the goal that product would be only 0.12, so a smallest step of 0.2 takes over. The
    // next update would overshoot and lands on 10 instead.
    EXPECT_FLOAT_EQ(value.Update(0.1f), 9.9f);
    EXPECT_EQ(value.Update(1), 10);
}

TEST(ValueInterpolator, LoopsTheShorterWay) {
    // From 350 to 10 the way over 360 is 20 long, and a quarter of it leads to 355. From 2 to 322
    // it runs backwards by 10 and wraps to 352.
    for (auto [from, to, next] : {std::array{350.f, 10.f, 355.f}, {10, 350, 5}, {2, 322, 352}}) {
        float result = 0;
        ValueInterpolator::InterpolateLooped([&] { return to; }, [&] { return from; },
                                             [&](float value) { result = value; }, 360, 0.0625f, 4, 0.2f);
        EXPECT_FLOAT_EQ(result, next);
    }
}

} // namespace
} // namespace extensions
