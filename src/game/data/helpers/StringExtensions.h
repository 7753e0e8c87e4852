#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Numbers and names as the player reads them. Case means ASCII case.
namespace game::StringExtensions {

/// "999", "1.5K", "1.23M", "1B".
std::string CreateMinifiedValue(int64_t value);
/// Rich text that strikes the original value out, above the buffed one. A buffed value of 0 means no buff.
std::string CreateBuffedValue(int64_t originalValue, int64_t buffedValue);
std::string AddCommasToNumber(int64_t value);
/// "ItemInfoView" becomes "Item Info View"; a run of capitals stays together.
std::string AddSpacesToSentence(std::string_view text);
std::string RemoveWhitespace(std::string text);
std::string FirstLetterToUpperCase(std::string_view text);
bool CaseInsensitiveContains(std::string_view text, std::string_view value, bool ignoreCase = true);
/// -1 when there is none.
int IndexOfCaseInsensitive(const std::vector<std::string>& array, std::string_view value);

} // namespace game::StringExtensions
