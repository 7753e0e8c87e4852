#include "foundation/RegexUtility.h"

#include <algorithm>

// Written out by hand: a backtracking matcher is slow on, or overflows with, a long pasted text.

namespace foundation::RegexUtility {
namespace {

bool IsOneOf(char c, std::string_view set) {
    return set.find(c) != std::string_view::npos;
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsLetterOrDigit(char c) {
    return IsLetter(c) || (c >= '0' && c <= '9');
}

/// Between the quotes, a quote, a carriage return or a backslash must follow a backslash.
bool IsQuotedLocalPart(std::string_view text) {
    constexpr std::string_view ESCAPED = "\"\r\\";
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') {
        return false;
    }
    text = text.substr(1, text.size() - 2);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            if (++i == text.size() || !IsOneOf(text[i], ESCAPED)) {
                return false;
            }
        } else if (IsOneOf(text[i], ESCAPED)) {
            return false;
        }
    }
    return true;
}

bool IsPlainLocalPart(std::string_view text) {
    const auto allowed = [](char c) { return IsLetterOrDigit(c) || IsOneOf(c, "-!#$%&'*+/=?^_`{|}~."); };
    return !text.empty() && text.front() != '.' && text.back() != '.' &&
           text.find("..") == std::string_view::npos && std::ranges::all_of(text, allowed);
}

/// A name of two characters or more, a dot, and an ending of letters that may itself hold dots.
bool IsDomain(std::string_view text) {
    const auto allowed = [](char c) { return IsLetterOrDigit(c) || IsOneOf(c, "_.-"); };
    if (text.size() < 5 || !IsLetterOrDigit(text.front()) || !IsLetter(text.back()) ||
        !std::ranges::all_of(text, allowed)) {
        return false;
    }
    for (size_t i = text.size() - 2; i >= 2 && (IsLetter(text[i]) || text[i] == '.'); --i) {
        if (text[i] == '.' && i + 2 < text.size() && IsLetter(text[i + 1]) && IsLetterOrDigit(text[i - 1])) {
            return true;
        }
    }
    return false;
}

} // namespace

bool IsValidEmailString(std::string_view text) {
    const size_t at = text.rfind('@');
    if (at == std::string_view::npos) {
        return false;
    }
    const std::string_view local = text.substr(0, at);
    return (IsQuotedLocalPart(local) || IsPlainLocalPart(local)) && IsDomain(text.substr(at + 1));
}

} // namespace foundation::RegexUtility
