/*
 * Writes numbers for display, and searches and edits UTF-8 text. The functions that edit text or
 * ignore case decode it into whole characters first, so that none is cut in the middle, and the
 * editing ones encode the result again. Ignoring case means comparing what Capitals returns for
 * both sides.
 */
#include "extensions/text/StringExtensions.h"

#include "engine/io/Format.h"

#include <fmt/format.h>
#include <glib.h>

#include <cmath>

namespace extensions {
namespace {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;
constexpr char32_t LAST_CHARACTER = 0x10FFFF;

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        // GLib reports a malformed or cut-off sequence as -1 or -2, which as unsigned numbers lie
        // above LAST_CHARACTER.
        const char32_t character = g_utf8_get_char_validated(text.data(), std::ssize(text));
        const bool isValid = character <= LAST_CHARACTER;
        characters += isValid ? character : REPLACEMENT_CHARACTER;
        // Without a buffer, g_unichar_to_utf8 only counts the bytes. After a bad sequence just one
        // byte is dropped, so that a good character right behind it is still found.
        text.remove_prefix(isValid ? g_unichar_to_utf8(character, nullptr) : 1);
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) {
        // GLib asks for room for six bytes. It writes no terminator, so the returned length is
        // needed for the append.
        char bytes[6];
        text.append(bytes, g_unichar_to_utf8(character, bytes));
    }
    return text;
}

std::u32string Capitals(std::string_view text) {
    std::u32string characters = Decode(text);
    // Each character gives exactly one, so a capital form that would need two letters is not
    // produced.
    std::ranges::transform(characters, characters.begin(), g_unichar_toupper);
    return characters;
}

} // namespace

std::string CreateMinifiedValue(int value) {
    // The largest comes first, because the loop returns at the first threshold that the magnitude
    // reaches.
    constexpr std::pair<int, char> THRESHOLDS[] = {{1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'K'}};
    // The smallest integer has no magnitude, and is written in full.
    const int magnitude = value == std::numeric_limits<int>::min() ? 0 : std::abs(value);
    for (const auto& [threshold, suffix] : THRESHOLDS) {
        // For 1234567 the quotient 1.234567 becomes 123.4567, is rounded to 123 and gives 1.23
        // before the M. Dividing the value, not the magnitude, keeps the sign.
        if (magnitude >= threshold)
            return engine::FormatNumber(std::nearbyint(static_cast<double>(value) / threshold * 100) / 100) +
                   suffix;
    }
    return std::to_string(value);
}

std::string AddCommasToNumber(int64_t value) {
    std::string text = std::to_string(value);
    // Going from right to left keeps the places still to come from shifting. The limit of 1 for
    // negative numbers stops a comma right after the minus: -123456 gets one at place 4, and place
    // 1 is refused.
    for (int place = static_cast<int>(text.size()) - 3; place > (value < 0 ? 1 : 0); place -= 3)
        text.insert(place, ",");
    return text;
}

std::string CreateBuffedValue(int baseValue, int buffedValue, bool minified) {
    const auto write = [minified](int value) {
        return minified ? CreateMinifiedValue(value) : AddCommasToNumber(value);
    };
    // A negative buffed value counts as none, and the base is then written alone, as it is when
    // the two are equal.
    if (buffedValue < 0 || buffedValue == baseValue)
        return write(baseValue);
    // The base is struck through on the first line, and the buffed value follows on the second.
    return fmt::format("<s>{}</s>\n{}", write(baseValue), write(buffedValue));
}

bool CaseInsensitiveContains(std::string_view text, std::string_view value, StringComparison comparison) {
    // Ordinal compares the bytes as they are; any other value of the enumeration ignores case.
    if (comparison == StringComparison::Ordinal)
        return text.find(value) != std::string_view::npos;
    return Capitals(text).find(Capitals(value)) != std::u32string::npos;
}

int IndexOfCaseInsensitive(std::span<const std::string> texts, std::string_view value) {
    // The value is capitalised once, and each text as it is reached. The whole text must match,
    // and the first match wins.
    const auto found = std::ranges::find(texts, Capitals(value), Capitals);
    return found == texts.end() ? -1 : static_cast<int>(found - texts.begin());
}

std::string AddSpacesToSentence(std::string_view text) {
    std::u32string spaced;
    for (const char32_t character : Decode(text)) {
        // A space goes in only where a capital follows something that is neither a capital nor a
        // space, so a run of capitals stays together: "playHTTPSound" becomes "play HTTPSound".
        if (g_unichar_isupper(character) && !spaced.empty() && spaced.back() != ' ' &&
            !g_unichar_isupper(spaced.back()))
            spaced += ' ';
        spaced += character;
    }
    return Encode(spaced);
}

std::string RemoveWhitespace(std::string_view text) {
    std::u32string characters = Decode(text);
    // GLib leaves out the vertical tab and the next-line character.
    std::erase_if(characters, [](char32_t c) { return g_unichar_isspace(c) || c == '\v' || c == 0x85; });
    return Encode(characters);
}

std::string FirstLetterToUpperCase(std::string_view text) {
    std::u32string characters = Decode(text);
    // front() must not be called on an empty string, so an empty text passes through unchanged.
    if (!characters.empty())
        characters.front() = g_unichar_toupper(characters.front());
    return Encode(characters);
}

} // namespace extensions
