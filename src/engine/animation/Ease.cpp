/*
 * Turns linear progress into eased progress. Most curves are written once in their In form, and
 * Out and InOut derive the other two by mirroring it. Bounce is written the other way round, as an
 * Out curve, and RisingBounce turns it over. Eased handles both ends before it picks a curve, so
 * the curves matter only in between.
 */
#include "engine/animation/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float PI = std::numbers::pi_v<float>;

float Sine(float t) {
    return 1 - std::cos(t * PI / 2);
}
float Quad(float t) {
    return t * t;
}
float Cubic(float t) {
    return t * t * t;
}

float Quart(float t) {
    return Quad(Quad(t));
}
float Quint(float t) {
    return Quart(t) * t;
}
float Expo(float t) {
    // At t = 0 this is 2^-10, about 0.001, and not 0; the exact start comes from the check in
    // Eased.
    return std::exp2(10 * (t - 1));
}
float Circ(float t) {
    return 1 - std::sqrt(1 - t * t);
}
float Elastic(float t) {
    return Expo(t) * std::cos((1 - t) * PI * 20 / 3);
}

float Back(float t) {
    constexpr float TENTH_OVERSHOOT = 1.70158f;
    // Dips below 0 before it rises: t = 0.5 gives about -0.09.
    return t * t * ((TENTH_OVERSHOOT + 1) * t - TENTH_OVERSHOOT);
}

float Out(float (*in)(float), float t) {
    // Runs the curve backwards and upside down: Quad at 0.25 becomes 1 - 0.75², or 0.4375.
    return 1 - in(1 - t);
}
float InOut(float (*in)(float), float t) {
    // Each half is the curve at half size, the second mirrored: Quad gives 0.125 at 0.25 and 0.875
    // at 0.75.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

/// A fall and three bounces, each half as long as the one before.
float Bounce(float t) {
    // Starting at 1 enters the first arc at its middle, so it is only a fall. The arcs then take
    // 1, 1, 0.5 and 0.25 of the 2.75 units. At t = 0.5, time is 2.375, which leaves 0.375 in the
    // arc with half 0.5, and the result is about 0.77.
    float time = t * 2.75f + 1;
    float half = 1;
    // The limit on `half` keeps a rounding error near t = 1 from starting a fourth bounce.
    for (; time > 2 * half && half > 0.125f; half /= 2)
        time -= 2 * half;
    return 1 - time * (2 * half - time);
}

float RisingBounce(float t) {
    return Out(Bounce, t);
}

} // namespace

float Eased(Ease ease, float t) {
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return Sine(t);
    case Ease::OutSine: return Out(Sine, t);
    case Ease::InOutSine: return InOut(Sine, t);
    case Ease::InQuad: return Quad(t);
    case Ease::OutQuad: return Out(Quad, t);
    case Ease::InOutQuad: return InOut(Quad, t);
    case Ease::InCubic: return Cubic(t);
    case Ease::OutCubic: return Out(Cubic, t);
    case Ease::InOutCubic: return InOut(Cubic, t);
    case Ease::InQuart: return Quart(t);
    case Ease::OutQuart: return Out(Quart, t);
    case Ease::InOutQuart: return InOut(Quart, t);
    case Ease::InQuint: return Quint(t);
    case Ease::OutQuint: return Out(Quint, t);
    case Ease::InOutQuint: return InOut(Quint, t);
    case Ease::InExpo: return Expo(t);
    case Ease::OutExpo: return Out(Expo, t);
    case Ease::InOutExpo: return InOut(Expo, t);
    case Ease::InCirc: return Circ(t);
    case Ease::OutCirc: return Out(Circ, t);
    case Ease::InOutCirc: return InOut(Circ, t);
    case Ease::InBack: return Back(t);
    case Ease::OutBack: return Out(Back, t);
    case Ease::InOutBack: return InOut(Back, t);
    case Ease::InElastic: return Elastic(t);
    case Ease::OutElastic: return Out(Elastic, t);
    case Ease::InOutElastic: return InOut(Elastic, t);
    case Ease::InBounce: return RisingBounce(t);
    case Ease::OutBounce: return Bounce(t);
    case Ease::InOutBounce: return InOut(RisingBounce, t);
    // Reaches 1 at a third of the time, 0 at two thirds and 1 again at the end.
    case Ease::Flash: return (1 - std::cos(3 * PI * t)) / 2;
    case Ease::Step: return 0;
    }
    return t;
}

} // namespace engine
