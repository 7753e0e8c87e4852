#include "engine/io/Format.h"

#include "engine/io/Text.h"

#include <fmt/format.h>

#include <cmath>

namespace engine {
namespace {

/// Keeps a text from asking for absurd amounts of padding.
constexpr int MAX_WIDTH = 99;

struct NumberStyle {
    int minDigits = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
};

NumberStyle ParseStyle(std::string_view pattern) {
    const char kind = Text::ToUpper(pattern.substr(0, 1)).front();
    if (kind == 'N' || kind == 'F' || kind == 'D') {
        const auto precision =
            pattern.size() == 1 ? (kind == 'D' ? 1 : 2) : Text::TryParseInt(pattern.substr(1));
        if (precision && *precision >= 0 && *precision <= MAX_WIDTH)
            return kind == 'D' ? NumberStyle{.minDigits = *precision}
                               : NumberStyle{1, *precision, *precision, kind == 'N'};
    } else if (pattern.find_first_not_of("0#,.") == pattern.npos && pattern.size() <= MAX_WIDTH) {
        const std::string_view whole = pattern.substr(0, pattern.find('.'));
        const std::string_view decimals = pattern.substr(std::min(whole.size() + 1, pattern.size()));
        const auto zeros = [](std::string_view digits) {
            return static_cast<int>(std::ranges::count(digits, '0'));
        };
        return {zeros(whole), zeros(decimals), static_cast<int>(decimals.size()), Text::Contains(whole, ",")};
    }
    throw FormatError(fmt::format("'{}' is not a pattern for a number", pattern));
}

std::string FillPlace(std::string_view place, const std::vector<FormatArgument>& arguments) {
    const size_t colon = place.find(':');
    const std::vector<std::string> numbers = Text::Split(place.substr(0, colon), ',');
    const auto index = Text::TryParseInt(numbers[0]);
    const auto width = numbers.size() == 2 ? Text::TryParseInt(numbers[1]) : 0;
    if (!index || !width || numbers.size() > 2 || *width < -MAX_WIDTH || *width > MAX_WIDTH)
        throw FormatError(fmt::format("'{{{}}}' is not a place", place));
    if (*index < 0 || *index >= std::ssize(arguments))
        throw FormatError(fmt::format("There is no argument for '{{{}}}'", place));

    const std::string value = arguments[*index].ToString(colon == place.npos ? "" : place.substr(colon + 1));
    return *width < 0 ? fmt::format("{:<{}}", value, -*width) : fmt::format("{:>{}}", value, *width);
}

} // namespace

std::string FormatNumber(double value, std::string_view pattern) {
    if (pattern.empty() || !std::isfinite(value))
        return fmt::format("{}", value);
    const NumberStyle style = ParseStyle(pattern);

    // Halves go away from zero here, as a reader expects.
    const double scale = std::pow(10.0, style.maxDecimals);
    const double rounded = std::round(std::abs(value) * scale) / scale;
    const std::vector<std::string> halves =
        Text::Split(fmt::format("{:.{}f}", rounded, style.maxDecimals), '.');

    std::string whole = fmt::format("{:0>{}}", halves[0] == "0" ? "" : halves[0], style.minDigits);
    for (ptrdiff_t at = std::ssize(whole) - 3; style.grouped && at > 0; at -= 3)
        whole.insert(at, ",");
    std::string decimals = halves.size() > 1 ? halves[1] : "";
    while (std::ssize(decimals) > style.minDecimals && decimals.ends_with('0'))
        decimals.pop_back();
    return (value < 0 && rounded != 0 ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

std::string FormatArgument::ToString(std::string_view pattern) const {
    if (_value.IsString())
        return _value.AsString();
    return _value.IsInteger() && pattern.empty() ? _value.Dump() : FormatNumber(_value.AsNumber(), pattern);
}

std::string FormatArguments(std::string_view text, const std::vector<FormatArgument>& arguments) {
    std::string result;
    for (size_t at = 0; at < text.size(); ++at) {
        const char letter = text[at];
        if (letter != '{' && letter != '}') {
            result += letter;
        } else if (at + 1 < text.size() && text[at + 1] == letter) {
            result += text[++at];
        } else {
            const size_t end = text.find('}', at);
            if (letter == '}' || end == text.npos)
                throw FormatError(fmt::format("A brace stands alone in '{}'", text));
            result += FillPlace(text.substr(at + 1, end - at - 1), arguments);
            at = end;
        }
    }
    return result;
}

std::string FormatList(std::string_view text, const std::vector<std::string>& arguments) {
    return FormatArguments(text, std::vector<FormatArgument>(arguments.begin(), arguments.end()));
}

} // namespace engine
