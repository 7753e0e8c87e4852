#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// Plain operations on UTF-8 text, which never depend on the locale. Case means ASCII case.
namespace engine::Text {

std::string Trim(std::string_view text);
bool IsBlank(std::string_view text);
bool Contains(std::string_view text, std::string_view part);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);
/// Empty pieces are kept, so there is always at least one.
std::vector<std::string> Split(std::string_view text, char separator);
std::string Join(const std::vector<std::string>& pieces, std::string_view separator);
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);

// A number may have a sign and blanks around it, and nothing else.
std::optional<int> TryParseInt(std::string_view text);
std::optional<int64_t> TryParseLong(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
// These throw `std::invalid_argument`.
int ParseInt(std::string_view text);
int64_t ParseLong(std::string_view text);
float ParseFloat(std::string_view text);

} // namespace engine::Text
