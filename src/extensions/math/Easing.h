/*
 * Wraps the engine's easing curves in plain static functions, so that one can be passed wherever a
 * function of progress is wanted. The template arguments of a family fix the curve, and the calls
 * end in `Eased`.
 */
#pragma once

#include "engine/animation/Ease.h"

/// The engine's eases as plain functions of progress, by family: `Easing::Sinusoidal::Out(k)`.
namespace extensions::Easing {

using engine::Ease;

// The order is in, out, in-out. All three share one type, so a swapped pair would still compile
// and exchange the curves.
template <Ease EaseIn, Ease EaseOut, Ease EaseInOut>
struct Family {
    static float In(float k) { return Eased(EaseIn, k); }
    static float Out(float k) { return Eased(EaseOut, k); }
    static float InOut(float k) { return Eased(EaseInOut, k); }
};

inline float Linear(float k) {
    return Eased(Ease::Linear, k);
}

using Quadratic = Family<Ease::InQuad, Ease::OutQuad, Ease::InOutQuad>;
using Cubic = Family<Ease::InCubic, Ease::OutCubic, Ease::InOutCubic>;
using Quartic = Family<Ease::InQuart, Ease::OutQuart, Ease::InOutQuart>;
using Quintic = Family<Ease::InQuint, Ease::OutQuint, Ease::InOutQuint>;
using Sinusoidal = Family<Ease::InSine, Ease::OutSine, Ease::InOutSine>;
using Exponential = Family<Ease::InExpo, Ease::OutExpo, Ease::InOutExpo>;
using Circular = Family<Ease::InCirc, Ease::OutCirc, Ease::InOutCirc>;
using Elastic = Family<Ease::InElastic, Ease::OutElastic, Ease::InOutElastic>;
using Back = Family<Ease::InBack, Ease::OutBack, Ease::InOutBack>;
using Bounce = Family<Ease::InBounce, Ease::OutBounce, Ease::InOutBounce>;

} // namespace extensions::Easing
