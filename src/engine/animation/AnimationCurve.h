#pragma once

#include "engine/animation/Ease.h"
#include "engine/data/Codecs.h"

#include <glm/vec4.hpp>

namespace engine {

/// Anything that can be animated, as up to four numbers: a scalar, a vector or a colour.
using AnimatedValue = glm::vec4;

/// "2" (which fills all four), "1 0.5", "#FFCC00", "true" or "false". Throws for anything else.
AnimatedValue ParseAnimatedValue(std::string_view text);

/// What a curve does outside its keys.
enum class Wrap { Clamp, Loop, PingPong };

/// A value that changes through keys, written "0: 0; 0.3: 1.2 OutQuad; 0.5: 1".
///
/// An ease shapes the way to its key. Keys without one are joined by a smooth curve that does not
/// overshoot, and that closes without a kink when the last value equals the first.
class AnimationCurve {
public:
    /// Zero everywhere.
    AnimationCurve() = default;
    /// `ease` serves for keys that name none. Throws `std::invalid_argument` for a malformed text.
    explicit AnimationCurve(std::string_view keys, std::optional<Ease> ease = {}, Wrap wrap = Wrap::Clamp);

    float Evaluate(float time) const { return Sample(time).x; }
    AnimatedValue Sample(float time) const;
    /// The same as `Sample`, for `float`, `Vec2` or `AnimatedValue`: the first lanes of the value, and
    /// only those worked out. The search for the keys around `time` begins at the pair found the time
    /// before, which `hint` keeps between calls (0 knows nothing), and finds the same pair as a search
    /// from the first key: for a rig that samples a dozen curves each frame, a little later each time.
    template <class Value>
    Value SampleFrom(float time, uint32_t& hint) const;
    /// The time of the last key.
    float Length() const { return _keys.empty() ? 0 : _keys.back().time; }

private:
    struct Key {
        float time = 0;
        std::optional<Ease> ease;
        AnimatedValue value{};
        AnimatedValue slope{};
    };

    static Key ParseKey(std::string_view text);
    void FitSlopes();
    float Wrapped(float time) const;
    /// The first key later than `time`, or the end, starting from `hint`.
    size_t NextKey(float time, uint32_t& hint) const;

    std::vector<Key> _keys;
    Wrap _wrap = Wrap::Clamp;
};

/// The keys as one text, or an element with the attributes `keys`, `ease` and `wrap`.
template <>
struct Codec<AnimationCurve> {
    static void Read(const Json& json, AnimationCurve& value, Reader& reader);
};

/// The base of an element that is a curve and has attributes of its own besides.
struct CurveElement {
    static void Describe(Fields<CurveElement>& fields);

    AnimationCurve curve;

private:
    void Build();

    std::string _keys;
    std::optional<Ease> _ease;
    Wrap _wrap = Wrap::Clamp;
};

} // namespace engine
