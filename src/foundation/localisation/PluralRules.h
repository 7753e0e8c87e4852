#pragma once

#include "foundation/localisation/SystemLanguage.h"

#include <string>
#include <string_view>
#include <vector>

namespace foundation {

/// Which form of a word goes with a number, language by language. A text names its forms beside one of
/// its arguments: "Release {0} {0|fish|fish}", "Libera {0} {0|ejemplar|ejemplares}". The forms follow the
/// language's order: one and other for most, one, few and many for Russian or Polish, a single one for
/// Japanese.
namespace PluralRules {

/// How many forms a word takes in the language.
size_t FormCount(SystemLanguage language);
/// Which of them, from 0, goes with a whole number.
size_t FormFor(SystemLanguage language, long long number);

/// Replaces each "{N|form|form...}" with the form that the number in argument N asks for. An argument
/// that holds no number, or is missing, takes the last form; so does a choice with too few forms.
std::string Choose(std::string_view text, const std::vector<std::string>& arguments, SystemLanguage language);

/// A choice as written in a text, for the content check.
struct Choice {
    size_t argument;
    std::vector<std::string> forms;
};
std::vector<Choice> ChoicesIn(std::string_view text);

} // namespace PluralRules

} // namespace foundation
