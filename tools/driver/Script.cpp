/*
 * Cuts a script into lines and hands out each line's words from left to right. Reading splits the
 * text once; afterwards a cursor moves on through the words. The readers of texts, numbers,
 * switches and files all take their word through Word, so a missing one fails in one place, as a
 * Failure.
 */
#include "driver/Script.h"

#include "engine/io/Text.h"

#include <fmt/format.h>

#include <istream>

namespace driver {
namespace {

// A # opens a comment only where a word would start, outside quotes: a#b is one word, while tap
// "Play now" # go gives tap and "Play now".
std::vector<std::string> SplitWords(std::string_view text) {
    std::vector<std::string> words{""};
    bool inQuotes = false;
    for (const char letter : text) {
        if (!inQuotes && letter == '#' && words.back().empty())
            break;
        inQuotes ^= letter == '"';
        if (inQuotes || (letter != ' ' && letter != '\t'))
            words.back() += letter;
        else
            words.emplace_back();
    }
    // Repeated blanks leave empty words behind. A quoted empty text still has its two quote marks,
    // so it stays.
    std::erase(words, "");
    return words;
}

} // namespace

std::optional<Line> Line::Read(std::istream& script, const std::filesystem::path& file, int& number) {
    for (std::string text; std::getline(script, text);) {
        Line line;
        line._file = file;
        line._number = ++number;
        line._text = engine::Text::Trim(text);
        line._words = SplitWords(line._text);
        if (!line._words.empty())
            return line;
    }
    return std::nullopt;
}

std::string Line::Word(std::string_view what) {
    if (AtEnd())
        throw Failure(fmt::format("{} is missing", what));
    return _words[_next++];
}

std::string Line::Text(std::string_view what) {
    return Unquoted(Word(what));
}

double Line::Number(std::string_view what) {
    const std::string word = Word(what);
    if (const auto whole = engine::Text::TryParseLong(word))
        return static_cast<double>(*whole);
    if (const auto number = engine::Text::TryParseFloat(word))
        return *number;
    throw Failure(fmt::format("{} should be a number, not {}", what, word));
}

std::string Line::Rest(std::string_view what) {
    std::string rest = Text(what);
    while (!AtEnd())
        rest += " " + Text(what);
    return rest;
}

bool Line::Switch() {
    const std::string word = Word("on or off");
    if (word != "on" && word != "off")
        throw Failure("expected on or off, not " + word);
    return word == "on";
}

std::filesystem::path Line::File() {
    return _file.parent_path() / Text("the file");
}

void Line::ExpectEnd() const {
    if (!AtEnd())
        throw Failure("did not expect " + _words[_next]);
}

// The copy keeps the whole text and the number, so Describe still gives the full line. With two of
// four words read, it holds the last two.
Line Line::TakeRest() {
    Line rest = *this;
    rest._words.erase(rest._words.begin(), rest._words.begin() + static_cast<std::ptrdiff_t>(_next));
    rest._next = 0;
    _next = _words.size();
    return rest;
}

std::string Line::Describe() const {
    return fmt::format("{}:{}: {}", _file.string(), _number, _text);
}

bool IsQuoted(std::string_view word) {
    // A lone quote mark both starts and ends with one; the length keeps it from counting as
    // quoted.
    return word.size() >= 2 && word.starts_with('"') && word.ends_with('"');
}

std::string Unquoted(const std::string& word) {
    return IsQuoted(word) ? word.substr(1, word.size() - 2) : word;
}

} // namespace driver
