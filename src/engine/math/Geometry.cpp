/*
 * Scalar, angle, vector, colour and affine helpers that keep no state of their own; SmoothDamp
 * alone writes back, through the velocity its caller holds. Degenerate input such as equal ends, a
 * zero length or a collapsed transform gets a fixed answer rather than a division by zero. Angles
 * are in degrees and turn to radians only at the trigonometric calls.
 */
#include "engine/math/Geometry.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// A cast from a double that int cannot hold is undefined, so the clamp comes first, and
// not-a-number is caught before it because a clamp would let it through.
int Saturate(double whole) {
    using Limits = std::numeric_limits<int>;
    return std::isnan(whole) ? 0 : static_cast<int>(std::clamp<double>(whole, Limits::min(), Limits::max()));
}

} // namespace

float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return target > current ? current + maxDelta : current - maxDelta;
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDistance) {
    const float distance = glm::distance(current, target);
    // The zero test matters for a negative maxDistance, which moves away from the target: without
    // it, equal points would divide zero by zero.
    if (distance == 0 || distance <= maxDistance)
        return target;
    return current + (target - current) / distance * maxDistance;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // The exact solution of the spring over one step, so a long frame cannot make it ring.
    const float stiffness = 2 / std::max(smoothTime, 1e-4f);
    const float decay = std::exp(-stiffness * deltaTime);
    const float offset = current - target;
    const float drift = (velocity + stiffness * offset) * deltaTime;
    // From 0 towards 10 at rest, with smoothTime 1 and deltaTime 0.5, stiffness is 2, decay 0.368,
    // offset and drift both -10: newOffset is -7.36, so the result is 2.64 and the velocity 7.36.
    const float newOffset = (offset + drift) * decay;
    const bool overshot = offset * newOffset < 0;
    velocity = overshot ? 0 : (velocity - stiffness * drift) * decay;
    return overshot ? target : target + newOffset;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime) {
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime)};
}

float Repeat(float value, float length) {
    // Floor, unlike a truncating remainder, carries negatives upwards: -90 over 360 gives -90 +
    // 360 = 270. The clamp holds rounding error within the bounds.
    return length > 0 ? std::clamp(value - std::floor(value / length) * length, 0.0f, length) : 0;
}

bool Approximately(float a, float b) {
    // The tolerance scales with the larger magnitude, so nothing but 0 itself is approximately 0.
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

int RoundToInt(double value) {
    return Saturate(std::nearbyint(value));
}

int FloorToInt(double value) {
    return Saturate(std::floor(value));
}

int CeilToInt(double value) {
    return Saturate(std::ceil(value));
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    // From 350 to 10, -340 wraps to 20; from 10 to 350, 340 becomes -20. A half turn stays +180.
    return turn > 180 ? turn - 360 : turn;
}

float AngleOf(Vec2 direction) {
    return glm::degrees(std::atan2(direction.y, direction.x));
}

Vec2 Rotated(Vec2 vector, float degrees) {
    return Affine::From({}, degrees, {1, 1}).Direction(vector);
}

Vec2 Normalised(Vec2 vector) {
    const float length = glm::length(vector);
    return length > 1e-5f ? vector / length : Vec2{};
}

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    uint32_t bits = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is not a hex digit, so stopping short of the end
    // means a malformed colour.
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end)
        return std::nullopt;
    // An opaque alpha is shifted in so that both forms unpack alike: "#FF8000" becomes FF8000FF.
    if (text.size() == 7)
        bits = bits << 8 | 0xFF;
    const auto channel = [bits](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string Color::ToHex() const {
    const auto byte = [](float channel) { return fmt::format("{:02X}", RoundToInt(Clamp01(channel) * 255)); };
    return "#" + byte(r) + byte(g) + byte(b) + (a == 1 ? "" : byte(a));
}

Affine Affine::From(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0)
        return {{scale.x, 0}, {0, scale.y}, position};
    float sine = 0;
    float cosine = 0;
#ifdef __GLIBC__
    // One reduction of the angle for both, to the same bits as the two apart: a rig turns a dozen bones a
    // frame.
    sincosf(glm::radians(degrees), &sine, &cosine);
#else
    cosine = std::cos(glm::radians(degrees));
    sine = std::sin(glm::radians(degrees));
#endif
    return {{cosine * scale.x, sine * scale.x}, {-sine * scale.y, cosine * scale.y}, position};
}

Rect Affine::Bounds(const Rect& rect) const {
    const Vec2 size = rect.Size();
    // Absolute axes add up each side's reach whichever way it points: a 4 by 2 rectangle turned 90
    // degrees spans 2 by 4.
    return Rect::FromCentre(Point(rect.Centre()), glm::abs(x) * size.x + glm::abs(y) * size.y);
}

Affine Affine::Inverse() const {
    const float determinant = Determinant();
    if (std::abs(determinant) < 1e-20f)
        return {{}, {}, {}};
    Affine inverse{Vec2{y.y, -x.y} / determinant, Vec2{-y.x, x.x} / determinant, {}};
    // Direction reads only the axes set above, so the old origin can be carried through them and
    // negated to undo the move.
    inverse.origin = -inverse.Direction(origin);
    return inverse;
}

} // namespace engine
