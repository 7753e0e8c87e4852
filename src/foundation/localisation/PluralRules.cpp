/*
 * Picks the word form for a number and writes it into a text. Choose finds each choice with a
 * regular expression, reads the number from the argument's shown text, and asks FormFor for the
 * index of the form. FormFor and FormCount both go through FamilyOf, so languages with the same
 * rule are handled together, and a new family needs its rule in both.
 */
#include "foundation/localisation/PluralRules.h"

#include "engine/io/Text.h"

#include <regex>

namespace foundation {
namespace {

using enum SystemLanguage;

/// "{2|egg|eggs}": the argument, then the forms.
const std::regex& ChoicePattern() {
    // Group 1 holds the argument's number and group 2 the forms with their bars, "|egg|eggs".
    // Plain places such as "{0}" or "{0:N0}" do not match and stay for the formatting.
    static const std::regex PATTERN(R"(\{(\d+)((?:\|[^{}|]*)+)\})");
    return PATTERN;
}

/// The whole number that an argument shows, read past tags and thousands separators: "<b>1,250</b>".
std::optional<long long> NumberIn(const std::string& argument) {
    static const std::regex TAG("<[^>]*>");
    const std::string plain = std::regex_replace(argument, TAG, "");
    std::string digits;
    bool started = false;
    for (const char c : plain) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
            started = true;
        } else if (started && (c == ',' || c == '.' || c == ' ')) {
            continue;
        } else if (started) {
            break;
        }
    }
    // Fifteen digits fit a long long, so stoll cannot overflow.
    if (digits.empty() || digits.size() > 15)
        return std::nullopt;
    return std::stoll(digits);
}

enum class Family { Single, ZeroOrOne, Common, EastSlavic, Polish, CzechSlovak };

Family FamilyOf(SystemLanguage language) {
    switch (language) {
    case Chinese:
    case ChineseSimplified:
    case ChineseTraditional:
    case Japanese:
    case Korean:
    case Thai:
    case Vietnamese:
    case Indonesian: return Family::Single;
    case French:
    case Portuguese:
    case Hindi: return Family::ZeroOrOne;
    case Russian:
    case Ukrainian:
    case Belarusian:
    case SerboCroatian: return Family::EastSlavic;
    case Polish: return Family::Polish;
    case Czech:
    case Slovak: return Family::CzechSlovak;
    // Languages with rules of their own beyond these take the common one, which is right for most numbers.
    default: return Family::Common;
    }
}

} // namespace

size_t PluralRules::FormCount(SystemLanguage language) {
    switch (FamilyOf(language)) {
    case Family::Single: return 1;
    case Family::EastSlavic:
    case Family::Polish:
    case Family::CzechSlovak: return 3;
    default: return 2;
    }
}

size_t PluralRules::FormFor(SystemLanguage language, long long number) {
    const long long n = number < 0 ? -number : number;
    const long long last = n % 10, lastTwo = n % 100;
    // Endings 2 to 4 count as few, except in 12 to 14: 22 does, while 12 and 112 do not.
    const bool fewEnding = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    switch (FamilyOf(language)) {
    case Family::Single: return 0;
    case Family::ZeroOrOne: return n <= 1 ? 0 : 1;
    // Form 0 goes by the ending here but by the whole number in Polish: 21 takes form 0 in Russian
    // and form 2 in Polish.
    case Family::EastSlavic: return last == 1 && lastTwo != 11 ? 0 : fewEnding ? 1 : 2;
    case Family::Polish: return n == 1 ? 0 : fewEnding ? 1 : 2;
    case Family::CzechSlovak: return n == 1 ? 0 : n >= 2 && n <= 4 ? 1 : 2;
    case Family::Common: break;
    }
    return n == 1 ? 0 : 1;
}

std::string PluralRules::Choose(std::string_view text, const std::vector<std::string>& arguments,
                                SystemLanguage language) {
    if (text.find('|') == std::string_view::npos)
        return std::string(text);
    std::string out;
    // The matches and `from` point into this copy, so it must outlive the loop.
    const std::string written(text);
    auto from = written.cbegin();
    for (std::sregex_iterator match(written.begin(), written.end(), ChoicePattern()), end; match != end;
         ++match) {
        out.append(from, (*match)[0].first);
        from = (*match)[0].second;
        const std::vector<std::string> forms = engine::Text::Split(match->str(2).substr(1), '|');
        const size_t argument = std::stoul(match->str(1));
        const auto number = argument < arguments.size() ? NumberIn(arguments[argument]) : std::nullopt;
        const size_t form = number ? FormFor(language, *number) : forms.size() - 1;
        // Cuts the index to the forms at hand: 5 in Russian asks for form 2, but "{0|a|b}" gives
        // b.
        out += forms[std::min(form, forms.size() - 1)];
    }
    out.append(from, written.cend());
    return out;
}

// Shares the pattern and the split with Choose, so a check sees the same forms that are shown.
std::vector<PluralRules::Choice> PluralRules::ChoicesIn(std::string_view text) {
    std::vector<Choice> choices;
    const std::string written(text);
    for (std::sregex_iterator match(written.begin(), written.end(), ChoicePattern()), end; match != end;
         ++match)
        choices.push_back({std::stoul(match->str(1)), engine::Text::Split(match->str(2).substr(1), '|')});
    return choices;
}

} // namespace foundation
