#pragma once

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// GLM leaves a vector uninitialised unless told otherwise: write `Vec2 offset{};`.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec2Int = glm::ivec2;

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// `t` is clamped to [0, 1].
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two, in [0, 1]; 0 when they are equal.
float InverseLerp(float from, float to, float value);
float MoveTowards(float current, float target, float maxDelta);
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance);
/// Critically damped approach to a target. `velocity` is the caller's state between frames.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime);
/// Wraps into [0, length).
float Repeat(float value, float length);
bool Approximately(float a, float b);

/// Halves go to the even neighbour. These three saturate, and give 0 for not-a-number.
int RoundToInt(double value);
int FloorToInt(double value);
int CeilToInt(double value);

/// The shortest signed turn between two angles, in degrees.
float DeltaAngle(float from, float to);
/// The direction of a vector in degrees, counter-clockwise from the x axis.
float AngleOf(Vec2 direction);
Vec2 Rotated(Vec2 vector, float degrees);
/// A vector too short to have a direction gives zero.
Vec2 Normalised(Vec2 vector);

/// Red, green, blue and straight alpha, each from 0 to 1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    /// Reads "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view text);

    /// "#RRGGBB", with the alpha appended when it is not 1.
    std::string ToHex() const;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    bool operator==(const Color&) const = default;
};

/// An upright rectangle. y is up, so `min` is the bottom left corner.
struct Rect {
    Vec2 min{};
    Vec2 max{};

    static Rect FromCentre(Vec2 centre, Vec2 size) { return {centre - size / 2.0f, centre + size / 2.0f}; }

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Centre() const { return (min + max) / 2.0f; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Overlaps(const Rect& o) const {
        return o.max.x >= min.x && o.min.x <= max.x && o.max.y >= min.y && o.min.y <= max.y;
    }
    Vec2 ClosestPoint(Vec2 point) const { return glm::clamp(point, min, max); }
    Rect Including(Vec2 point) const { return {glm::min(min, point), glm::max(max, point)}; }
    Rect Including(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Rect Intersection(const Rect& other) const {
        return {glm::max(min, other.min), glm::min(max, other.max)};
    }
    /// Grown by `margin` on every side.
    Rect Expanded(Vec2 margin) const { return {min - margin, max + margin}; }

    bool operator==(const Rect&) const = default;
};

/// A transform of the plane, given by where it takes the two axes and the origin.
struct Affine {
    Vec2 x{1, 0};
    Vec2 y{0, 1};
    Vec2 origin{};

    /// Scales, then turns counter-clockwise, then moves.
    static Affine From(Vec2 position, float degrees, Vec2 scale);

    bool operator==(const Affine&) const = default;

    Vec2 Point(Vec2 p) const { return {x.x * p.x + y.x * p.y + origin.x, x.y * p.x + y.y * p.y + origin.y}; }
    Vec2 Direction(Vec2 d) const { return {x.x * d.x + y.x * d.y, x.y * d.x + y.y * d.y}; }
    /// The upright rectangle around a transformed one.
    Rect Bounds(const Rect& rect) const;
    float Determinant() const { return x.x * y.y - x.y * y.x; }
    /// A collapsed transform has no inverse, and gives one that takes every point to zero.
    Affine Inverse() const;

    /// Applies `inner` first.
    Affine operator*(const Affine& inner) const {
        return {Direction(inner.x), Direction(inner.y), Point(inner.origin)};
    }
};

} // namespace engine
