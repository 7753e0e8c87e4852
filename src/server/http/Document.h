#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace server {

/// JSON that keeps its key order and its 64-bit numbers.
using Document = nlohmann::ordered_json;

/// Reads a JSON object that came from outside. Anything else, or one nested absurdly deep, is refused.
Document ParseObject(const std::string& text);

// Each of these refuses the request when the member is missing or is not what was asked for.

/// A text that is neither empty nor overlong.
std::string TextOf(const Document& object, const char* key);

/// A text that may also be empty, null or absent.
std::optional<std::string> OptionalTextOf(const Document& object, const char* key);

/// A whole number of 32 bits.
int64_t NumberOf(const Document& object, const char* key);
int64_t AsNumber(const Document& value);

const Document& ObjectOf(const Document& object, const char* key);

/// A text, or null.
Document OrNull(const std::optional<std::string>& text);

} // namespace server
