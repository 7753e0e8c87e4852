#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Texts are UTF-8, and case and white space here are those of Unicode.
namespace extensions {

/// "999", "1.5K", "2.25M", "1B": at most two decimals.
std::string CreateMinifiedValue(int value);
std::string AddCommasToNumber(int64_t value);
/// The base value struck through, above the buffed one; alone when that is the same or negative.
std::string CreateBuffedValue(int baseValue, int buffedValue, bool minified);

enum class StringComparison { Ordinal, OrdinalIgnoreCase };

bool CaseInsensitiveContains(std::string_view text, std::string_view value,
                             StringComparison comparison = StringComparison::OrdinalIgnoreCase);
/// -1 when no text equals the value.
int IndexOfCaseInsensitive(std::span<const std::string> texts, std::string_view value);

/// "HelloWorld" becomes "Hello World"; a run of capitals stays together.
std::string AddSpacesToSentence(std::string_view text);
std::string RemoveWhitespace(std::string_view text);
std::string FirstLetterToUpperCase(std::string_view text);

} // namespace extensions
