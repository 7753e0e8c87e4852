/*
 * Eases values towards goals in steps proportional to the distance left, with a minimum pace and a
 * cap at the goal. `Update` works on the object's own fields, while the static functions read the
 * goal and the current value once each and hand the result to the setter. All of them size their
 * move with `Step`.
 */
#include "extensions/math/ValueInterpolator.h"

#include <cmath>

namespace extensions {
namespace {

/// How far to move along a signed difference.
float Step(float difference, float deltaTime, float rateMult, float minRate) {
    const float distance = std::abs(difference);
    // The cap comes last, so neither a long frame nor the minimum can overshoot. With rates 4 and
    // 0.2 and a delta of 0.1, a distance of 10 moves 4, while 0.01 moves 0.01 rather than 0.02.
    const float step = std::min(std::max(deltaTime * minRate, distance * deltaTime * rateMult), distance);
    return difference >= 0 ? step : -step;
}

} // namespace

float ValueInterpolator::Update(float deltaTime) {
    const float difference = goalValue - currentValue;
    lastValue = currentValue;
    // Easing scales the time, and so both the proportional step and the minimum.
    currentValue += Step(difference, deltaTime * easingCurve(difference), rateMult, minRate * goalValue);
    return currentValue;
}

void ValueInterpolator::Interpolate(const Getter<float>& getIntended, const Getter<float>& getCurrent,
                                    const Setter<float>& set, float deltaTime, float rateMult,
                                    float minRate) {
    const float goal = getIntended();
    const float current = getCurrent();
    set(current + Step(goal - current, deltaTime, rateMult, minRate));
}

void ValueInterpolator::Interpolate(const Getter<engine::Vec3>& getIntended,
                                    const Getter<engine::Vec3>& getCurrent, const Setter<engine::Vec3>& set,
                                    float deltaTime, float rateMult, float minRate) {
    // The padded distance is both divisor and cap, so a full step lands on the goal.
    const engine::Vec3 goal = getIntended();
    const engine::Vec3 current = getCurrent();
    // The addend keeps the division defined once the value has arrived.
    const float distance = glm::distance(goal, current) + 0.001f;
    set(current + (goal - current) / distance * Step(distance, deltaTime, rateMult, minRate));
}

void ValueInterpolator::InterpolateLooped(const Getter<float>& getIntended, const Getter<float>& getCurrent,
                                          const Setter<float>& set, float loopMax, float deltaTime,
                                          float rateMult, float minRate) {
    const float goal = getIntended();
    const float current = getCurrent();
    // For values within one loop this is the way down, zero or negative. With a loop of 360, going
    // from 350 to 10 gives -340 down and 20 up, so 20 is taken; an exact half turn goes down.
    const float downwards = std::fmod(goal - current - loopMax, loopMax);
    const float upwards = std::fmod(downwards + loopMax, loopMax);
    const float difference = std::abs(downwards) > std::abs(upwards) ? upwards : downwards;
    set(std::fmod(current + Step(difference, deltaTime, rateMult, minRate) + loopMax, loopMax));
}

} // namespace extensions
