#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Ease, NoneButStepJumps) {
    for (const Ease ease : EnumValues<Ease>()) {
        // Fine steps, since the circular eases are upright at one end.
        for (int i = 0; i < 10000 && ease != Ease::Step; ++i)
            ASSERT_NEAR(Eased(ease, i / 10000.0f), Eased(ease, (i + 1) / 10000.0f), 0.02f)
                << EnumName(ease) << " at " << i;
    }
    EXPECT_NEAR(Eased(Ease::OutBack, 0.58f), 1.1f, 0.001f);
}

TEST(AnimationCurve, FollowsItsKeysEasesAndWrap) {
    const struct {
        AnimationCurve curve;
        float time, expected;
    } cases[] = {
        {AnimationCurve("0: 0; 2: 10", Ease::Linear), 0.5f, 2.5f},
        {AnimationCurve("0: 0; 2: 10 InQuad", Ease::Linear), 1, 2.5f},
        {AnimationCurve("0: false; 1: true", Ease::Step), 0.99f, 0},
        {AnimationCurve("0: false; 1: true", Ease::Step), 1, 1},
        {AnimationCurve("1: 4; 2: 8"), -3, 4},
        {AnimationCurve("1: 4; 2: 8"), 9, 8},
        {AnimationCurve("0: 0; 2: 10", Ease::Linear, Wrap::Loop), -1.5f, 2.5f},
        {AnimationCurve("0: 0; 2: 10", Ease::Linear, Wrap::PingPong), 2.5f, 7.5f},
    };
    for (const auto& [curve, time, expected] : cases)
        EXPECT_NEAR(curve.Evaluate(time), expected, 1e-4f) << "at " << time;
}

TEST(AnimationCurve, SmoothKeysNeitherOvershootNorStallWhereALoopCloses) {
    const AnimationCurve rise("0: 0; 0.1: 0.95; 1: 1; 2: 1");
    for (float time = 0; time < 2; time += 0.01f)
        ASSERT_LE(rise.Evaluate(time), 1.0001f);
    const AnimationCurve wave("0: 0; 1: 1; 2: 0; 3: -1; 4: 0");
    EXPECT_NEAR(wave.Evaluate(0.01f), 0.01f, 0.001f);
    EXPECT_NEAR(wave.Evaluate(3.99f), -0.01f, 0.001f);
}

TEST(AnimationCurve, RefusesMalformedKeys) {
    for (const char* text :
         {"", "5", "0:", "0: x", "0: 1 Wobbly", "0: Linear", "1: 0; 1: 1", "0: nan", "0: 1 2 3 4 5"})
        EXPECT_THROW(AnimationCurve{text}, std::invalid_argument) << text;
}
