#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

class JsonError final : public std::runtime_error {
public:
    enum class Kind { NotJson, CutOff, WrongShape };

    JsonError(Kind kind, const std::string& message, int line = 0)
        : runtime_error(message), kind(kind), line(line) {}

    Kind kind;
    /// Where in the text the fault lies; 0 when that is not known.
    int line;
};

/// A JSON value. Objects keep the order of their keys, and integers all of their 64 bits.
class Json {
public:
    using Array = std::vector<Json>;
    using Members = std::vector<std::pair<std::string, Json>>;

    Json() = default;
    Json(std::nullptr_t) {}
    template <std::same_as<bool> Bool>
    Json(Bool value) : _value(value) {}
    template <std::integral Integer>
        requires(!std::same_as<Integer, bool>)
    Json(Integer value) : _value(static_cast<int64_t>(value)) {}
    /// Kept as the shortest decimal that names it, so 0.1f is written "0.1".
    Json(float value);
    Json(double value) : _value(value) {}
    Json(std::string value) : _value(std::move(value)) {}
    Json(const char* value) : _value(std::string(value)) {}
    Json(Array items) : _value(std::move(items)) {}

    static Json MakeObject(Members members = {});
    /// Throws `JsonError`.
    static Json Parse(std::string_view text);

    /// Whole floats end in ".0"; not-a-number and infinity are written as 0.0.
    std::string Dump(bool indented = false) const;

    bool IsNull() const { return _value.index() == 0; }
    bool IsBool() const { return std::holds_alternative<bool>(_value); }
    bool IsInteger() const { return std::holds_alternative<int64_t>(_value); }
    bool IsNumber() const { return IsInteger() || std::holds_alternative<double>(_value); }
    bool IsString() const { return std::holds_alternative<std::string>(_value); }
    bool IsArray() const { return std::holds_alternative<Array>(_value); }
    bool IsObject() const { return std::holds_alternative<Members>(_value); }

    // These throw `JsonError` for a value of another kind.
    bool AsBool() const;
    int64_t AsInteger() const;
    double AsNumber() const;
    const std::string& AsString() const;
    const Array& Items() const;
    Array& Items();
    const Members& Entries() const;
    Members& Entries();

    /// Null when this is not an object or lacks the key.
    const Json* Find(std::string_view key) const;
    /// A member's value; a JSON null when there is none.
    const Json& At(std::string_view key) const;
    /// Adds the member when it is absent. A null becomes an object.
    Json& operator[](std::string_view key);
    bool Erase(std::string_view key);

    /// The line of the file that the value was read from, or 0.
    int Line() const { return _line; }
    void SetLine(int line) { _line = line; }

    bool operator==(const Json& other) const;

private:
    template <class T>
    const T& Get(const char* expected) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members> _value;
    int _line = 0;
};

} // namespace engine
