#include "engine/animation/AnimationCurve.h"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    while (!text.empty()) {
        const size_t end = std::min(text.find_first_of(separators), text.size());
        if (text.substr(0, end).find_first_not_of(" \t\r\n") != text.npos)
            pieces.push_back(text.substr(0, end));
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
        if (const auto color = Color::Parse(words[0]); color && words[0].starts_with('#'))
            return {color->r, color->g, color->b, color->a};
        return AnimatedValue(ParseNumber(words[0]));
    }
    AnimatedValue value{0, 0, 0, 1};
    for (size_t i = 0; i < words.size(); ++i)
        value[static_cast<int>(i)] = ParseNumber(words[i]);
    return value;
}

/// The slope between two stretches: level at a peak, and never so steep as to overshoot either.
AnimatedValue JoiningSlope(AnimatedValue before, AnimatedValue after) {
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
    if (std::isupper(static_cast<unsigned char>(words.back().front()))) {
        key.ease = ParseEnum<Ease>(words.back());
        words.pop_back();
    }
    key.value = ValueOf(words);
    return key;
}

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
    if (_wrap == Wrap::Clamp || span <= 0)
        return time;
    if (_wrap == Wrap::Loop)
        return start + Repeat(time - start, span);
    return start + span - std::abs(Repeat(time - start, 2 * span) - span);
}

AnimatedValue AnimationCurve::Sample(float time) const {
    if (_keys.empty())
        return {};
    time = Wrapped(time);
    if (time <= _keys.front().time)
        return _keys.front().value;
    // Curves are short, so a scan beats a search.
    const auto next = std::ranges::find_if(_keys, [&](const Key& key) { return key.time > time; });
    if (next == _keys.end())
        return _keys.back().value;

    const Key& from = *std::prev(next);
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    if (next->ease)
        return LerpUnclamped(from.value, next->value, Eased(*next->ease, t));
    const AnimatedValue bend = (from.slope * (1 - t) - next->slope * t) * (span * t * (1 - t));
    return LerpUnclamped(from.value, next->value, t * t * (3 - 2 * t)) + bend;
}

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
    fields.AfterRead(&CurveElement::Build);
}

void CurveElement::Build() {
    curve = AnimationCurve(std::exchange(_keys, {}), _ease, _wrap);
}

} // namespace engine
