/*
 * Checks easing functions and keyframe curves by value: interpolation between keys, wrapping
 * outside them, smoothing, parsing faults, and sampling from a remembered key. Curves are built
 * from text such as "0: 0; 2: 10", with each key's time before its colon, and an optional default
 * ease and wrap. The last test holds the quick sampling path to the plain search, bit for bit.
 */
#include "engine/animation/AnimationCurve.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>

using namespace engine;

// Near its upright end a circular ease moves by about sqrt(2 * 0.0001), or 0.014, in one step,
// which is under the 0.02 allowed. With 1000 steps it would be about 0.045 and fail.
TEST(Ease, NoneButStepJumps) {
    for (const Ease ease : EnumValues<Ease>()) {
        // Fine steps, since the circular eases are upright at one end.
        for (int i = 0; i < 10000 && ease != Ease::Step; ++i)
            ASSERT_NEAR(Eased(ease, i / 10000.0f), Eased(ease, (i + 1) / 10000.0f), 0.02f)
                << EnumName(ease) << " at " << i;
    }
    // OutBack passes its target before settling; 0.58 is about where it peaks, a tenth too far.
    EXPECT_NEAR(Eased(Ease::OutBack, 0.58f), 1.1f, 0.001f);
}

TEST(AnimationCurve, FollowsItsKeysEasesAndWrap) {
    // An ease written on a key shapes the stretch that leads to it: InQuad halfway to 10 gives
    // 0.25 * 10 = 2.5. Without a wrap, times outside the keys hold the nearest end. Looping over 2
    // seconds takes -1.5 to 0.5, hence 2.5, while PingPong turns 2.5 back to 1.5, hence 7.5.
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
    // A steep rise followed by a nearly flat stretch is where a smooth curve would swing above 1.
    const AnimationCurve rise("0: 0; 0.1: 0.95; 1: 1; 2: 1");
    for (float time = 0; time < 2; time += 0.01f)
        ASSERT_LE(rise.Evaluate(time), 1.0001f);
    // The first and last values are equal, so the slope at both ends is taken across the join:
    // from -1 to 1 over two seconds, which is 1. Flat ends would give nearly 0 at 0.01 instead of
    // 0.01.
    const AnimationCurve wave("0: 0; 1: 1; 2: 0; 3: -1; 4: 0");
    EXPECT_NEAR(wave.Evaluate(0.01f), 0.01f, 0.001f);
    EXPECT_NEAR(wave.Evaluate(3.99f), -0.01f, 0.001f);
}

// Among these are an empty text, a key without a value, two keys at one time, and five values
// where a key holds at most four.
TEST(AnimationCurve, RefusesMalformedKeys) {
    for (const char* text :
         {"", "5", "0:", "0: x", "0: 1 Wobbly", "0: Linear", "1: 0; 1: 1", "0: nan", "0: 1 2 3 4 5"})
        EXPECT_THROW(AnimationCurve{text}, std::invalid_argument) << text;
}

TEST(AnimationCurve, ARememberedKeyGivesTheSampleOfASearchFromTheFirst) {
    const AnimationCurve curves[] = {
        AnimationCurve("0: 0 1; 0.25: 2 -1; 0.5: 1 3 OutQuad; 1.2: -2 0; 1.3: 0 1"),
        AnimationCurve("0: -5; 0.1: 3; 0.4: 7; 0.9: -5", std::nullopt, Wrap::Loop),
        AnimationCurve("0.5: 1 2; 1: 2 0 InOutSine; 2: 0 1", Ease::Linear, Wrap::PingPong),
        AnimationCurve("0.2: 4"),
    };
    // A frame at a time across several loops, then back a few frames at a time, then jumps either way, onto
    // keys and just past them, and beyond both ends.
    std::vector<float> times;
    for (int frame = 0; frame < 200; ++frame)
        times.push_back(frame / 60.0f);
    for (int frame = 200; frame > -20; frame -= 3)
        times.push_back(frame / 60.0f);
    for (const float time : {0.0f, 5.5f, 0.3f, 1.3f, 1.29999f, -2.0f, 0.25f, 0.2500001f, 100.0f,
                             std::numeric_limits<float>::quiet_NaN(), 0.7f, 0.1f, 0.1f})
        times.push_back(time);
    // Compares bits, because a NaN never equals itself with == and the times include one; it also
    // tells 0 from -0.
    const auto same = [](float a, float b) {
        return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
    };

    for (size_t c = 0; c < std::size(curves); ++c) {
        const AnimationCurve& curve = curves[c];
        // Each width of sample carries its own hint from one time to the next, so none profits
        // from another's search.
        uint32_t first = 0, pair = 0, whole = 0;
        for (size_t i = 0; i < times.size(); ++i) {
            // A hint from somewhere else altogether is only a longer search.
            if (i == 150)
                first = pair = whole = 1000;
            const float time = times[i];
            const AnimatedValue searched = curve.Sample(time);
            const float one = curve.SampleFrom<float>(time, first);
            const Vec2 two = curve.SampleFrom<Vec2>(time, pair);
            const AnimatedValue four = curve.SampleFrom<AnimatedValue>(time, whole);
            ASSERT_TRUE(same(one, searched.x)) << "curve " << c << " at " << time;
            ASSERT_TRUE(same(two.x, searched.x) && same(two.y, searched.y))
                << "curve " << c << " at " << time;
            for (int lane = 0; lane < 4; ++lane)
                ASSERT_TRUE(same(four[lane], searched[lane])) << "curve " << c << " at " << time;
        }
    }
}
