#pragma once

#include "engine/data/Json.h"
#include "engine/data/Names.h"

namespace engine {

class FormatError final : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// Writes a number by a pattern: "N0" groups the thousands, "F2" fixes the decimals, "D2" pads with zeros,
/// and "00", "0.00", "0.##" and "#,###" draw the digits wanted. With none it is as short as it can be.
std::string FormatNumber(double value, std::string_view pattern = {});

/// A value for a place in a text. Truth values read "True" and "False", and enumerators their names.
class FormatArgument {
public:
    template <class T>
    FormatArgument(const T& value) {
        if constexpr (std::is_same_v<T, bool>)
            _value = value ? "True" : "False";
        else if constexpr (std::is_enum_v<T>)
            _value = EnumName(value);
        else if constexpr (std::is_arithmetic_v<T>)
            _value = value;
        else
            _value = std::string(value);
    }

    /// The pattern applies to numbers only.
    std::string ToString(std::string_view pattern = {}) const;

private:
    Json _value;
};

/// Fills the places of a text that comes from content: "{0}", "{1:00}", "{0,-5}"; "{{" is a brace.
/// Throws `FormatError` for a stray brace or a place without an argument. Texts in code use fmt.
std::string FormatArguments(std::string_view text, const std::vector<FormatArgument>& arguments);
std::string FormatList(std::string_view text, const std::vector<std::string>& arguments);

template <class... Arguments>
std::string Format(std::string_view text, const Arguments&... arguments) {
    return FormatArguments(text, {FormatArgument(arguments)...});
}

} // namespace engine
