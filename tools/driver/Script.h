#pragma once

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace driver {

/// A line did not hold, or cannot be carried out.
class Failure final : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// One line of a script, which is read word by word. Double quotes keep a word together, and stay on it.
class Line {
public:
    /// The next line that is neither blank nor a comment. `number` counts the lines that were read.
    static std::optional<Line> Read(std::istream& script, const std::filesystem::path& file, int& number);

    bool AtEnd() const { return _next == _words.size(); }
    /// The next word, which stays to be read; empty at the end.
    std::string Peek() const { return AtEnd() ? std::string() : _words[_next]; }
    /// These throw a `Failure` that says `what` is missing.
    std::string Word(std::string_view what);
    /// A word without its quotes.
    std::string Text(std::string_view what);
    double Number(std::string_view what);
    /// All remaining words, without their quotes.
    std::string Rest(std::string_view what);
    /// "on" or "off".
    bool Switch();
    /// A file, named relative to the script.
    std::filesystem::path File();
    void ExpectEnd() const;
    /// The words not read yet, as a line of their own at the same place; this one is then read to its end.
    Line TakeRest();

    /// "file:line: text".
    std::string Describe() const;

private:
    std::filesystem::path _file;
    int _number = 0;
    std::string _text;
    std::vector<std::string> _words;
    size_t _next = 0;
};

bool IsQuoted(std::string_view word);
std::string Unquoted(const std::string& word);

} // namespace driver
