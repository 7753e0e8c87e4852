#pragma once

#include "engine/math/Geometry.h"

#include <utility>

namespace extensions {

inline constexpr engine::Vec2 VECTOR2_HALF{0.5f, 0.5f};

/// 0 at 0, and ever closer to `maximum` as the value grows.
float LimitExtreme(float value, float maximum);
/// Overshoots and settles on `to` as `time` runs from 0 to 1.
float Spring(float from, float to, float time);
/// The nearest multiple of `step`, halves going away from zero. A step of 0 gives 0.
int RoundIntByStep(int num, int step);

constexpr float EvaluateBinomial(float a, float b, float c, float x) {
    return a * x * x + b * x + c;
}

constexpr float EvaluateTrinomial(float a, float b, float c, float d, float x) {
    return a * x * x * x + b * x * x + c * x + d;
}

/// Weighting curves over [0, 1]. The two inverse ones fall from 1 to 0; the others rise.
float WeightLow(float x);
float WeightHigh(float x);
float WeightLowTri(float x);
float WeightHighTri(float x);
float WeightLowInverseTri(float x);
float WeightHighInverseTri(float x);

engine::Vec2 RadianToVector2(float radian, float length = 1);
engine::Vec2 DegreeToVector2(float degree, float length = 1);
engine::Vec2 GetPointInDirection(float length, float degree);
/// A point on the circle itself is outside.
bool IsPointInCircle(engine::Vec2 point, engine::Vec2 origin, float radius);
float CosAngleBetweenVectors(engine::Vec2 a, engine::Vec2 b);

/// Turns counter-clockwise.
engine::Vec2 Rotate(engine::Vec2 vector, float degrees);
engine::Vec3 ToVector3(engine::Vec2 vector, float z = 0);
/// For `auto [x, y] = Deconstruct(vector);`.
std::pair<float, float> Deconstruct(engine::Vec2 vector);

/// Whether every channel of the two falls on the same step of 1/256.
bool IsApproximately(engine::Color color, engine::Color colorToCompare);

} // namespace extensions
