/*
 * Moves values between a `Json` tree and the members of an object, guided by a table of fields.
 * Reading finds the field for a key, locates its member and hands both to the field's read
 * function; required keys are checked and hooks run only after that. One `Reader` goes along all
 * the way down: `Within` pushes the current key onto its path, and `Fail`, which the converters
 * call on a value they cannot take, puts that path in the message. Writing follows the table, so
 * its order decides the output's.
 */
#include "engine/data/Fields.h"

#include <fmt/ranges.h>

#include <charconv>
#include <cmath>
#include <sstream>

namespace engine {
namespace {

/// A fault that already names its member, on its way out through the enclosing ones.
bool IsLocated(const JsonError& error) {
    // `Fail` starts the message with the quoted path once there is one, so the two must change
    // together.
    return std::string_view(error.what()).starts_with('\'');
}

template <class Number>
std::optional<Number> ParseWhole(const std::string& text) {
    // The whole text has to be used up: "12" gives 12, while "12px", " 12" and "" give nothing, as
    // does a number too large for the type.
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() ? std::optional(value) : std::nullopt;
}

// An empty text or list is not a default here, so `OmitDefault` still writes it.
bool IsDefault(const Json& json) {
    return json.IsNull() || json == false || (json.IsNumber() && json.AsNumber() == 0);
}

} // namespace

void* Field::Locate(void* object) const {
    // Each cast takes the pointer that the one before it returned, so they run from the derived
    // class upwards.
    for (const Cast upcast : _upcasts)
        object = upcast(object);
    return _locate ? _locate(object, _member) : object;
}

const Field* FieldTable::Find(std::string_view name, bool ignoreCase) const {
    // The exact match goes first, so that names differing only in case can still be told apart. Of
    // two equal names, the first in the table is found.
    auto field = std::ranges::find(_fields, name, &Field::_name);
    if (field == _fields.end() && ignoreCase)
        field = std::ranges::find_if(_fields, [name](const Field& f) { return SameName(f._name, name); });
    return field == _fields.end() ? nullptr : &*field;
}

void FieldTable::Read(const Json& json, void* object, Reader& reader) const {
    Assign(json, object, reader);
    Complete(json, object, reader);
}

void FieldTable::Assign(const Json& json, void* object, Reader& reader) const {
    if (!json.IsObject())
        reader.Fail(json, "expected an object");
    for (const auto& [key, value] : json.Entries()) {
        const Field* field = Find(key, reader.options.ignoreCase);
        // A field without a read function is known but cannot be set: its key is passed over, even
        // when unknown keys are rejected.
        if (field && field->_read)
            reader.Within(key, value, [&] { field->_read(value, field->Locate(object), reader); });
        else if (!field && reader.options.rejectUnknown)
            reader.Fail(value, fmt::format("unknown field '{}'", key));
    }
}

void FieldTable::Complete(const Json& given, void* object, Reader& reader) const {
    for (const Field& field : _fields) {
        // Only the key counts, so a null, or a member that was skipped as unreadable, still passes
        // as given.
        const auto names = [&](const auto& member) {
            return Find(member.first, reader.options.ignoreCase) == &field;
        };
        if ((reader.isMarkup ? field._requiredInMarkup : field._requiredInJson) &&
            std::ranges::none_of(given.Entries(), names))
            reader.Fail(given, fmt::format("the field '{}' is required", field._name));
    }
    try {
        for (const Hook& hook : _afterRead)
            hook(object);
    } catch (const std::invalid_argument& error) {
        // In content, what a hook refuses is a fault of the element, which has a line to name.
        if (reader.isMarkup)
            reader.Fail(given, error.what());
        throw;
    }
}

Json FieldTable::Write(const void* object) const {
    // The hooks only bring stored forms up to date, which does not change the object's meaning.
    void* writable = const_cast<void*>(object);
    for (const Hook& hook : _beforeWrite)
        hook(writable);

    Json::Members members;
    for (const Field& field : _fields) {
        if (!field._write || field._readOnly)
            continue;
        Json value = field._write(field.Locate(writable));
        if (!(field._omitNull && value.IsNull()) && !(field._omitDefault && IsDefault(value)))
            members.emplace_back(field._name, std::move(value));
    }
    return Json::MakeObject(std::move(members));
}

void FieldTable::Inherit(const FieldTable& base, Field::Cast upcast) {
    for (Field field : base._fields) {
        // The new cast goes in front because it applies first. With C derived from B and B from A,
        // a field of A holds [B to A] in B's table and [C to B, B to A] in C's.
        field._upcasts.insert(field._upcasts.begin(), upcast);
        _fields.push_back(std::move(field));
    }
    for (const Hook& hook : base._afterRead)
        _afterRead.emplace_back([hook, upcast](void* object) { hook(upcast(object)); });
    for (const Hook& hook : base._beforeWrite)
        _beforeWrite.emplace_back([hook, upcast](void* object) { hook(upcast(object)); });
}

Reader Reader::ForMarkup() {
    Reader reader({.rejectUnknown = true});
    reader.isMarkup = true;
    return reader;
}

std::string Reader::Path() const {
    return fmt::format("{}", fmt::join(_path, "."));
}

void Reader::Fail(const Json& at, std::string_view problem) const {
    throw JsonError(JsonError::Kind::WrongShape,
                    _path.empty() ? std::string(problem) : fmt::format("'{}': {}", Path(), problem),
                    at.Line());
}

void Reader::Within(std::string key, const Json& value, const std::function<void()>& read) {
    const size_t depth = _path.size();
    _path.push_back(std::move(key));
    // The inner `try` gives an error its path, and the outer one decides whether it leaves. `Fail`
    // has to run while the key is still on the path. A bad `hp` in item 3 of `units` becomes
    // "'units.3.hp': expected a number", and the enclosing calls keep that text because it is
    // already located.
    try {
        try {
            read();
        } catch (const JsonError& error) {
            if (IsLocated(error))
                throw JsonError(error.kind, error.what(), error.line > 0 ? error.line : value.Line());
            Fail(value, error.what());
        } catch (const std::exception& error) {
            Fail(value, error.what());
        }
    } catch (const JsonError& error) {
        _path.resize(depth);
        // With `skipped` set, the error ends at the innermost member or item, and the rest of its
        // object or list is still read.
        if (!options.skipped)
            throw;
        options.skipped->emplace_back(error.what());
    }
    _path.resize(depth);
}

const Json& Reader::Single(const Json& json) const {
    if (!isMarkup || !json.IsArray())
        return json;
    if (json.Items().size() != 1)
        Fail(json, "given more than once");
    return json.Items().front();
}

bool Reader::Bool(const Json& json) const {
    const Json& value = Single(json);
    if (value.IsBool())
        return value.AsBool();
    // Any integer but 0 is true. The real number 1.0 and the text "1" are refused.
    if (value.IsInteger())
        return value.AsInteger() != 0;
    if (value.IsString() && (SameName(value.AsString(), "true") || SameName(value.AsString(), "false")))
        return SameName(value.AsString(), "true");
    Fail(json, "expected true or false");
}

int64_t Reader::Integer(const Json& json, int64_t min, int64_t max) const {
    const Json& value = Single(json);
    // 5, "5" and 5.0 all give 5; 5.5 and the text "5.0" give nothing. The bound of 9e18 lies below
    // 2^63, about 9.22e18, so the cast from a double stays within range. Infinities and NaN fail
    // that comparison too.
    std::optional<int64_t> whole;
    if (value.IsInteger())
        whole = value.AsInteger();
    else if (value.IsString())
        whole = ParseWhole<int64_t>(value.AsString());
    else if (value.IsNumber() && std::abs(value.AsNumber()) < 9e18 &&
             value.AsNumber() == std::trunc(value.AsNumber()))
        whole = static_cast<int64_t>(value.AsNumber());
    if (!whole)
        Fail(json, "expected a whole number");
    if (*whole < min || *whole > max)
        Fail(json, "the number is out of range");
    return *whole;
}

double Reader::Number(const Json& json) const {
    const Json& value = Single(json);
    if (value.IsNumber())
        return value.AsNumber();
    if (const auto number = value.IsString() ? ParseWhole<double>(value.AsString()) : std::nullopt)
        return *number;
    Fail(json, "expected a number");
}

std::string Reader::Text(const Json& json) const {
    const Json& value = Single(json);
    if (value.IsArray() || value.IsObject())
        Fail(json, "expected a text");
    return value.IsString() ? value.AsString() : value.IsNull() ? "" : value.Dump();
}

int Reader::Enumerator(const Json& json, const detail::EnumTable& names) const {
    const std::string text = Text(json);
    if (const auto value = names.Value(text, true))
        return *value;
    // A number is taken as it stands, whether or not an entry has it.
    if (const auto value = ParseWhole<int>(text))
        return *value;
    std::vector<std::string> known;
    for (const auto& entry : names.entries)
        known.push_back(entry.second);
    Fail(json, fmt::format("'{}' is none of {}", text, fmt::join(known, ", ")));
}

void Reader::Items(const Json& json, const std::function<void(const Json&)>& readItem) {
    // Words are passed on without `Within`, so an error names the list as a whole; in a real list
    // it names the item by its index from 0.
    if (isMarkup && json.IsString()) {
        std::istringstream words(json.AsString());
        for (std::string word; words >> word;)
            readItem(word);
    } else if (json.IsArray()) {
        size_t index = 0;
        for (const Json& item : json.Items())
            Within(std::to_string(index++), item, [&] { readItem(item); });
    } else if (!json.IsNull()) {
        Fail(json, "expected a list");
    }
}

// The result is as long as the input makes it, and the count is not checked here. An object's
// coordinates come out as x, y, z, whatever their order in the file.
std::vector<float> Reader::Floats(const Json& json) {
    std::vector<float> numbers;
    const auto add = [&](const Json& item) { numbers.push_back(static_cast<float>(Number(item))); };
    const Json& value = Single(json);
    if (value.IsObject()) {
        for (const char* axis : {"x", "y", "z"})
            if (const Json* coordinate = value.Find(axis))
                add(*coordinate);
    } else if (value.IsString()) {
        // Commas are allowed, so that a list of points can be written "0,0 4,1".
        std::string text = value.AsString();
        std::ranges::replace(text, ',', ' ');
        std::istringstream words(text);
        for (std::string word; words >> word;)
            add(word);
    } else {
        Items(value, add);
    }
    return numbers;
}

} // namespace engine
