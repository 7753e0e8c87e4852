/*
 * Reads curves from text and samples them. The constructor splits the text into keys, insists on
 * rising times and then works out the slopes, which need the neighbouring keys. Sampling folds the
 * time into the keys' range as the wrap asks, finds the two keys around it and joins them by an
 * ease or a smooth cubic. The codec and `CurveElement` lead to the same constructor, so its checks
 * hold for data files too.
 */
#include "engine/animation/AnimationCurve.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

// Blank pieces are dropped, so a closing ";" adds no key. The pieces are views into `text` and
// must not outlive it.
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const size_t end = std::min(text.find_first_of(separators), text.size());
        if (text.substr(0, end).find_first_not_of(" \t\r\n") != text.npos)
            pieces.push_back(text.substr(0, end));
        // The last piece has no separator after it, and `remove_prefix` must not go past the end.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pieces;
}

std::vector<std::string_view> Words(std::string_view text) {
    return Split(text, " \t\r\n");
}

float ParseNumber(std::string_view word) {
    float number = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), number);
    // The whole word must be used up, so "1.5x" throws, and so do "inf" and "nan", which
    // `from_chars` accepts.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(number))
        throw std::invalid_argument(fmt::format("'{}' is not a number", word));
    return number;
}

AnimatedValue ValueOf(const std::vector<std::string_view>& words) {
    if (words.empty() || words.size() > 4)
        throw std::invalid_argument("a value is one to four numbers, a colour, true or false");
    if (words.size() == 1) {
        if (words[0] == "true" || words[0] == "false")
            return AnimatedValue(words[0] == "true" ? 1 : 0);
        // Only a word with '#' counts as a colour. One that does not parse falls through to
        // `ParseNumber`, which throws.
        if (const auto color = Color::Parse(words[0]); color && words[0].starts_with('#'))
            return {color->r, color->g, color->b, color->a};
        return AnimatedValue(ParseNumber(words[0]));
    }
    // The fourth lane starts at 1, so a colour given as three numbers is opaque: "1 0 0" becomes
    // (1, 0, 0, 1).
    AnimatedValue value{0, 0, 0, 1};
    for (size_t i = 0; i < words.size(); ++i)
        value[static_cast<int>(i)] = ParseNumber(words[i]);
    return value;
}

/// The slope between two stretches: level at a peak, and never so steep as to overshoot either.
AnimatedValue JoiningSlope(AnimatedValue before, AnimatedValue after) {
    // Slopes of 1 and 10 average 5.5 but are held to 3, three times the gentler one. Slopes of 2
    // and -1 have a negative product, for which `step` gives 0: a peak stays level.
    const AnimatedValue limit = 3.0f * glm::min(glm::abs(before), glm::abs(after));
    return glm::clamp((before + after) / 2.0f, -limit, limit) * glm::step(0.0f, before * after);
}

} // namespace

AnimatedValue ParseAnimatedValue(std::string_view text) {
    return ValueOf(Words(text));
}

AnimationCurve::AnimationCurve(std::string_view keys, std::optional<Ease> ease, Wrap wrap) : _wrap(wrap) {
    for (const std::string_view text : Split(keys, ";")) {
        Key key = ParseKey(text);
        // Equal times are refused too, which keeps the gap between keys above zero where
        // `FitSlopes` and `SampleFrom` divide by it.
        if (!_keys.empty() && key.time <= _keys.back().time)
            throw std::invalid_argument("the times of keys must rise");
        key.ease = key.ease ? key.ease : ease;
        _keys.push_back(key);
    }
    if (_keys.empty())
        throw std::invalid_argument("a curve needs a key");
    FitSlopes();
}

AnimationCurve::Key AnimationCurve::ParseKey(std::string_view text) {
    const auto halves = Split(text, ":");
    if (halves.size() != 2 || Words(halves[0]).size() != 1)
        throw std::invalid_argument(fmt::format("'{}' is not 'time: value'", text));
    Key key;
    key.time = ParseNumber(Words(halves[0]).front());
    auto words = Words(halves[1]);
    // A capital letter marks the last word as an ease, as in "0.3: 1.2 OutQuad". There is a last
    // word to look at, since `Split` drops blank halves. An ease with no value before it leaves no
    // words, and `ValueOf` throws.
    if (std::isupper(static_cast<unsigned char>(words.back().front()))) {
        key.ease = ParseEnum<Ease>(words.back());
        words.pop_back();
    }
    key.value = ValueOf(words);
    return key;
}

// Inner keys take a slope from both neighbours. The end keys stay level, unless their values are
// equal: then the last stretch is joined to the first as if they met.
void AnimationCurve::FitSlopes() {
    const auto rise = [&](size_t to) {
        return (_keys[to].value - _keys[to - 1].value) / (_keys[to].time - _keys[to - 1].time);
    };
    const size_t last = _keys.size() - 1;
    for (size_t i = 1; i < last; ++i)
        _keys[i].slope = JoiningSlope(rise(i), rise(i + 1));
    if (last > 0 && _keys.front().value == _keys.back().value)
        _keys.front().slope = _keys.back().slope = JoiningSlope(rise(last), rise(1));
}

float AnimationCurve::Wrapped(float time) const {
    const float start = _keys.front().time;
    const float span = _keys.back().time - start;
    // A curve with one key has no span to repeat, so its time passes unchanged.
    if (_wrap == Wrap::Clamp || span <= 0)
        return time;
    if (_wrap == Wrap::Loop)
        return start + Repeat(time - start, span);
    // With keys from 0 to 2, a time of 3 lies 1 past the end and gives 2 - |3 - 2| = 1, on the way
    // back.
    return start + span - std::abs(Repeat(time - start, 2 * span) - span);
}

namespace {

template <class Value>
Value Lanes(const AnimatedValue& value) {
    if constexpr (std::same_as<Value, float>)
        return value.x;
    else
        return Value(value);
}

} // namespace

AnimatedValue AnimationCurve::Sample(float time) const {
    uint32_t hint = 0;
    return SampleFrom<AnimatedValue>(time, hint);
}

size_t AnimationCurve::NextKey(float time, uint32_t& hint) const {
    // Curves are short, so a scan beats a search. Where the time before lay no later than this one, the
    // keys that it had passed are passed again.
    size_t next = hint > 0 && hint <= _keys.size() && _keys[hint - 1].time <= time ? hint : 0;
    // The negated test sends a NaN time to the end, and so to the last value. Stopping at 0 would
    // have `SampleFrom` read a key before the first.
    while (next < _keys.size() && !(_keys[next].time > time))
        ++next;
    hint = static_cast<uint32_t>(next);
    return next;
}

template <class Value>
Value AnimationCurve::SampleFrom(float time, uint32_t& hint) const {
    if (_keys.empty())
        return Value{};
    time = Wrapped(time);
    // Past this line some key lies before `time`, so `next` is at least 1 and `next - 1` is a key.
    if (time <= _keys.front().time)
        return Lanes<Value>(_keys.front().value);
    const size_t next = NextKey(time, hint);
    if (next == _keys.size())
        return Lanes<Value>(_keys.back().value);

    const Key& from = _keys[next - 1];
    const Key& to = _keys[next];
    const float span = to.time - from.time;
    const float t = (time - from.time) / span;
    // The ease is that of the key being approached. The lerp is unclamped so that an ease may
    // overshoot.
    if (to.ease)
        return LerpUnclamped(Lanes<Value>(from.value), Lanes<Value>(to.value), Eased(*to.ease, t));
    // The slopes' share of a cubic Hermite curve, scaled by `span` because slopes are per unit of
    // time. It is zero at both keys. With level slopes, a way from 0 to 10 at t = 0.25 gives
    // 1.5625.
    const Value bend =
        (Lanes<Value>(from.slope) * (1 - t) - Lanes<Value>(to.slope) * t) * (span * t * (1 - t));
    return LerpUnclamped(Lanes<Value>(from.value), Lanes<Value>(to.value), t * t * (3 - 2 * t)) + bend;
}

// The template's body is in this source file, so another value type needs its own line here to
// link.
template float AnimationCurve::SampleFrom<float>(float, uint32_t&) const;
template Vec2 AnimationCurve::SampleFrom<Vec2>(float, uint32_t&) const;
template AnimatedValue AnimationCurve::SampleFrom<AnimatedValue>(float, uint32_t&) const;

void Codec<AnimationCurve>::Read(const Json& json, AnimationCurve& value, Reader& reader) {
    if (const Json& given = reader.Single(json); given.IsString()) {
        value = AnimationCurve(given.AsString());
        return;
    }
    CurveElement element;
    Codec<CurveElement>::Read(json, element, reader);
    value = std::move(element.curve);
}

void CurveElement::Describe(Fields<CurveElement>& fields) {
    fields.Add("keys", &CurveElement::_keys);
    fields.Optional("ease", &CurveElement::_ease);
    fields.Optional("wrap", &CurveElement::_wrap);
    // The curve is built once the fields are read, since it needs the keys, ease and wrap
    // together.
    fields.AfterRead(&CurveElement::Build);
}

void CurveElement::Build() {
    curve = AnimationCurve(std::exchange(_keys, {}), _ease, _wrap);
}

} // namespace engine
