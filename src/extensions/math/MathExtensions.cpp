/*
 * Small stateless helpers for shaping values, weighting progress, and handling plane vectors and
 * colours.
 */
#include "extensions/math/MathExtensions.h"

#include <cmath>
#include <cstdint>
#include <numbers>

namespace extensions {

using namespace engine;

// Every 2 units of value cut the remaining gap to a tenth: with a maximum of 10, a value of 2
// gives 9 and 4 gives 9.9.
float LimitExtreme(float value, float maximum) {
    return (1 - std::pow(10.0f, -value / 2)) * maximum;
}

float Spring(float from, float to, float time) {
    // Without the clamp, a time above 1 would raise a negative base to a fractional power below,
    // which is not a number.
    const float t = Clamp01(time);
    const float swing = std::sin(std::numbers::pi_v<float> * t * (2.5f * t * t * t + 0.2f));
    // The factor goes above 1 on the way, so the lerp must not clamp, or the overshoot would be
    // lost.
    return LerpUnclamped(from, to, (1 + 1.2f * (1 - t)) * (t + std::pow(1 - t, 2.2f) * swing));
}

int RoundIntByStep(int num, int step) {
    if (step == 0)
        return 0;
    // 64 bits keep the sum below from overflowing near the limits of int. With a step of 10, 15
    // becomes 25 / 10 * 10 = 20, and -15 becomes -20.
    const int64_t half = step / 2;
    return static_cast<int>((num < 0 ? num - half : num + half) / step * step);
}

float WeightLow(float x) {
    return EvaluateBinomial(-1, 2, 0, x);
}

float WeightHigh(float x) {
    return x * x;
}

// Steep at both ends and flattest at 0.5, the opposite of `WeightHighTri`, which is level at both
// ends.
float WeightLowTri(float x) {
    return EvaluateTrinomial(2, -3, 2, 0, x);
}

float WeightHighTri(float x) {
    return EvaluateTrinomial(-2, 3, 0, 0, x);
}

// Equals 1 - `WeightHighTri(x)`.
float WeightLowInverseTri(float x) {
    return EvaluateTrinomial(2, -3, 0, 1, x);
}

// Equals 1 - `WeightLowTri(x)`.
float WeightHighInverseTri(float x) {
    return EvaluateTrinomial(-2, 3, -2, 1, x);
}

Vec2 RadianToVector2(float radian, float length) {
    return Vec2{std::cos(radian), std::sin(radian)} * length;
}

Vec2 DegreeToVector2(float degree, float length) {
    return RadianToVector2(glm::radians(degree), length);
}

Vec2 GetPointInDirection(float length, float degree) {
    return DegreeToVector2(degree, length);
}

bool IsPointInCircle(Vec2 point, Vec2 origin, float radius) {
    const Vec2 offset = point - origin;
    return glm::dot(offset, offset) < radius * radius;
}

// Gives the cosine, not the angle. Neither vector may have zero length.
float CosAngleBetweenVectors(Vec2 a, Vec2 b) {
    return glm::dot(a, b) / (glm::length(a) * glm::length(b));
}

Vec2 Rotate(Vec2 vector, float degrees) {
    return Rotated(vector, degrees);
}

Vec3 ToVector3(Vec2 vector, float z) {
    return {vector, z};
}

std::pair<float, float> Deconstruct(Vec2 vector) {
    return {vector.x, vector.y};
}

bool IsApproximately(Color color, Color colorToCompare) {
    // Close values can still differ if a rounding boundary lies between them: 0.5019 gives 128 but
    // 0.502 gives 129.
    return std::ranges::all_of(std::array{&Color::r, &Color::g, &Color::b, &Color::a}, [&](auto channel) {
        return RoundToInt(color.*channel * 256) == RoundToInt(colorToCompare.*channel * 256);
    });
}

} // namespace extensions
