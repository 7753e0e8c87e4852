/*
 * Turns numbers and names into display text and compares names, without keeping state between
 * calls. The buffed value is put together from two shortened numbers.
 */
#include "game/data/helpers/StringExtensions.h"

#include "engine/io/Format.h"
#include "engine/io/Text.h"
#include "game/Prelude.h"

#include <cmath>

namespace game::StringExtensions {
namespace {

// Largest first, because the search stops at the first threshold that the number reaches.
constexpr std::pair<double, const char*> MAGNITUDES[] = {{1e9, "B"}, {1e6, "M"}, {1e3, "K"}};

bool IsCapital(char letter) {
    return letter >= 'A' && letter <= 'Z';
}

} // namespace

std::string CreateMinifiedValue(int64_t value) {
    const auto number = static_cast<double>(value);
    // 1234 passes over B and M; 1234 / 10 is 123.4, which rounds to 123 and gives "1.23K". The
    // absolute value is compared, so -1500 becomes "-1.5K".
    for (const auto& [threshold, suffix] : MAGNITUDES) {
        // Dividing straight to hundredths keeps a half exact, so that it rounds to the even one.
        if (std::abs(number) >= threshold)
            return FormatNumber(std::nearbyint(number / (threshold / 100)) / 100, "0.##") + suffix;
    }
    return std::to_string(value);
}

std::string CreateBuffedValue(int64_t originalValue, int64_t buffedValue) {
    std::string original = CreateMinifiedValue(originalValue);
    if (buffedValue == 0 || buffedValue == originalValue)
        return original;
    return "<s>" + original + "</s>\n" + CreateMinifiedValue(buffedValue);
}

std::string AddCommasToNumber(int64_t value) {
    // The sign is written apart and the size is worked out unsigned, since the lowest int64_t has
    // no positive counterpart and negating it would overflow.
    return fmt::format("{}{}", value < 0 ? "-" : "",
                       fmt::group_digits(value < 0 ? 0 - static_cast<uint64_t>(value) : value));
}

std::string AddSpacesToSentence(std::string_view text) {
    std::string spaced;
    for (const char letter : text) {
        // Looks at the last letter written: "HTMLView" stays whole, while "Level2Boss" becomes
        // "Level2 Boss".
        if (IsCapital(letter) && !spaced.empty() && spaced.back() != ' ' && !IsCapital(spaced.back()))
            spaced += ' ';
        spaced += letter;
    }
    return spaced;
}

std::string RemoveWhitespace(std::string text) {
    std::erase_if(text, [](char letter) { return Text::IsBlank({&letter, 1}); });
    return text;
}

std::string FirstLetterToUpperCase(std::string_view text) {
    // The empty case is handled first because substr(1) throws on an empty text.
    return text.empty() ? std::string() : Text::ToUpper(text.substr(0, 1)).append(text.substr(1));
}

bool CaseInsensitiveContains(std::string_view text, std::string_view value, bool ignoreCase) {
    return ignoreCase ? Text::Contains(Text::ToLower(text), Text::ToLower(value))
                      : Text::Contains(text, value);
}

int IndexOfCaseInsensitive(const std::vector<std::string>& array, std::string_view value) {
    const auto found =
        std::ranges::find_if(array, [value](const std::string& entry) { return SameName(entry, value); });
    // With duplicates, the first match counts.
    return found == array.end() ? -1 : static_cast<int>(found - array.begin());
}

} // namespace game::StringExtensions
