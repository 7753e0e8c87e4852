/*
 * Handles text byte by byte by ASCII rules, so the bytes of longer UTF-8 characters pass through
 * unchanged. The number functions share two templates: TryParse trims, parses strictly and gives
 * nothing on failure, and Parse turns that nothing into an exception.
 */
#include "engine/io/Text.h"

#include <fmt/ranges.h>

#include <charconv>

namespace engine::Text {
namespace {

constexpr std::string_view BLANKS = " \t\n\v\f\r";

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    const std::string trimmed = Trim(text);
    // from_chars accepts a minus but no plus, so one leading plus is stepped over, the condition
    // adding 0 or 1. "+-5" keeps its plus and is refused instead of reading as -5.
    const char* begin = trimmed.data() + (trimmed.starts_with('+') && !trimmed.starts_with("+-"));
    const char* end = trimmed.data() + trimmed.size();
    Number value{};
    const auto result = std::from_chars(begin, end, value);
    // "12x" stops before its end and is refused, as is a number out of range. For floats
    // from_chars also reads "inf" and "nan", which isfinite turns away.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value) ? std::optional(value)
                                                                                 : std::nullopt;
}

template <class Number>
Number Parse(std::string_view text) {
    if (const auto value = TryParse<Number>(text))
        return *value;
    throw std::invalid_argument(fmt::format("'{}' is not a usable number", text));
}

std::string ShiftCase(std::string_view text, char from, char to) {
    std::string shifted(text);
    for (char& letter : shifted)
        if (letter >= from && letter < from + 26)
            letter = static_cast<char>(letter - from + to);
    return shifted;
}

} // namespace

std::string Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(BLANKS);
    return first == text.npos ? ""
                              : std::string(text.substr(first, text.find_last_not_of(BLANKS) - first + 1));
}

bool IsBlank(std::string_view text) {
    return text.find_first_not_of(BLANKS) == text.npos;
}

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != text.npos;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // The search resumes after each match, so inserted text is not searched again: "a" to "aa" in
    // "aba" gives "aabaa". An empty `from` would match forever, so it leaves the text as it is.
    for (size_t at; !from.empty() && (at = text.find(from)) != text.npos;
         text.remove_prefix(at + from.size()))
        result.append(text.substr(0, at)).append(to);
    return result.append(text);
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (size_t at; (at = text.find(separator)) != text.npos; text.remove_prefix(at + 1))
        pieces.emplace_back(text.substr(0, at));
    // What follows the last separator, even if empty: "a,,b" gives "a", "" and "b", and "a," gives
    // "a" and "".
    pieces.emplace_back(text);
    return pieces;
}

std::string Join(const std::vector<std::string>& pieces, std::string_view separator) {
    return fmt::format("{}", fmt::join(pieces, separator));
}

std::string ToLower(std::string_view text) {
    return ShiftCase(text, 'A', 'a');
}

std::string ToUpper(std::string_view text) {
    return ShiftCase(text, 'a', 'A');
}

std::optional<int> TryParseInt(std::string_view text) {
    return TryParse<int>(text);
}

std::optional<int64_t> TryParseLong(std::string_view text) {
    return TryParse<int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
    return TryParse<float>(text);
}

int ParseInt(std::string_view text) {
    return Parse<int>(text);
}

int64_t ParseLong(std::string_view text) {
    return Parse<int64_t>(text);
}

float ParseFloat(std::string_view text) {
    return Parse<float>(text);
}

} // namespace engine::Text
