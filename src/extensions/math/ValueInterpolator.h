#pragma once

#include "engine/math/Geometry.h"

#include <functional>

namespace extensions {

/// Moves a value towards a goal, more slowly as it gets near, and never past it.
struct ValueInterpolator {
    static constexpr float MIN_RATE = 0.2f;
    static constexpr float RATE_MULT = 4.0f;

    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;

    /// The smallest step per second, as a fraction of the goal.
    float minRate = MIN_RATE;
    /// The step per second, as a multiple of the distance left.
    float rateMult = RATE_MULT;
    float goalValue = 0;
    float currentValue = 0;
    /// The value before the last update.
    float lastValue = 0;
    /// Scales the step; it is given the signed distance left.
    std::function<float(float)> easingCurve = [](float) { return 1.0f; };

    /// Takes one step and returns the new value.
    float Update(float deltaTime);

    /// One step of a value that is kept elsewhere. Here `minRate` is in units per second.
    static void Interpolate(const Getter<float>& getIntended, const Getter<float>& getCurrent,
                            const Setter<float>& set, float deltaTime, float rateMult, float minRate);
    static void Interpolate(const Getter<engine::Vec3>& getIntended, const Getter<engine::Vec3>& getCurrent,
                            const Setter<engine::Vec3>& set, float deltaTime, float rateMult, float minRate);
    /// The same, the shorter way round, for a value that wraps at `loopMax`.
    static void InterpolateLooped(const Getter<float>& getIntended, const Getter<float>& getCurrent,
                                  const Setter<float>& set, float loopMax, float deltaTime, float rateMult,
                                  float minRate);
};

} // namespace extensions
