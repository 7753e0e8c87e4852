/*
 * Parses text into a tree of `Json` values that remember their lines, gives typed access to it and
 * writes it out again. The nlohmann parser only reports events; `Builder` turns them into the tree
 * by adding each value to the innermost open container. The parser draws its characters through an
 * iterator that counts line breaks in the builder's own counter, which is where the lines come
 * from. The typed accessors rely on `Get`, which throws an error with the value's line when the
 * kind is wrong.
 */
#include "engine/data/Json.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>

namespace engine {
namespace {

/// Deeper documents are refused, so that walking one cannot overflow the stack.
constexpr size_t MAX_DEPTH = 128;

/// Feeds the parser while counting the lines that it has taken.
struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* at;
    // A pointer, so that copies of the iterator add to one count.
    int* line;

    reference operator*() const { return *at; }
    CountingIterator& operator++() {
        *line += *at++ == '\n';
        return *this;
    }
    bool operator==(const CountingIterator& other) const { return at == other.at; }
};

class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    Json Build(std::string_view text) {
        _length = text.size();
        // The result is not looked at, because `parse_error` throws. Nothing is reset afterwards,
        // so a `Builder` serves for one text.
        nlohmann::json::sax_parse(CountingIterator{text.data(), &_line},
                                  CountingIterator{text.data() + text.size(), &_line}, this);
        return std::move(_root);
    }

    bool null() override { return Put({}); }
    bool boolean(bool value) override { return Put(value); }
    bool number_integer(int64_t value) override { return Put(value); }
    bool number_unsigned(uint64_t value) override {
        // Integers are held as `int64_t`; one above 9223372036854775807 becomes a double and may
        // be rounded.
        return Put(value > INT64_MAX ? Json(static_cast<double>(value)) : Json(value));
    }
    bool number_float(double value, const std::string&) override { return Put(value); }
    bool string(std::string& value) override { return Put(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open(Json::MakeObject()); }
    bool start_array(size_t) override { return Open(Json::Array()); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }

    bool key(std::string& name) override {
        _key = std::move(name);
        _keyLine = _line;
        return true;
    }

    bool parse_error(size_t position, const std::string&, const nlohmann::json::exception&) override {
        // The parser's own message quotes the text, which may hold a token.
        const bool cutOff = position > _length && !_open.empty();
        throw JsonError(
            cutOff ? JsonError::Kind::CutOff : JsonError::Kind::NotJson,
            fmt::format("{} at line {}", cutOff ? "The JSON ends unexpectedly" : "Invalid JSON", _line),
            _line);
    }

private:
    Json& Place(Json value) {
        value.SetLine(!_open.empty() && _open.back()->IsObject() ? _keyLine : _line);
        if (_open.empty())
            return _root = std::move(value);
        Json& parent = *_open.back();
        // A repeated key overwrites the earlier value in its old place, so {"a":1,"a":2} leaves
        // one member, 2.
        return parent.IsArray() ? parent.Items().emplace_back(std::move(value))
                                : parent[_key] = std::move(value);
    }

    bool Put(Json value) {
        Place(std::move(value));
        return true;
    }

    bool Open(Json container) {
        // Checked before the push, so 128 open containers are accepted and one more is refused.
        if (_open.size() == MAX_DEPTH)
            throw JsonError(JsonError::Kind::NotJson, "The JSON is nested too deeply", _line);
        // The pointer leads into the parent's storage, which may move when the parent grows. That
        // cannot happen while this container is open, as new values go to the innermost one.
        _open.push_back(&Place(std::move(container)));
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    Json _root;
    std::vector<Json*> _open;
    std::string _key;
    size_t _length = 0;
    int _line = 1;
    int _keyLine = 1;
};

void WriteString(const std::string& text, std::string& out) {
    // With `replace`, bytes that are not valid UTF-8 become the replacement character; the default
    // handler would throw.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteFloat(double value, std::string& out) {
    // JSON has no infinity or NaN, so both end up as 0.0.
    const std::string text = fmt::format("{}", std::isfinite(value) ? value : 0);
    out += text;
    // 2.0 is formatted as "2", which would be read back as an integer without this ending.
    if (text.find_first_of(".e") == text.npos)
        out += ".0";
}

/// `depth` is negative for the compact form.
void Write(const Json& json, int depth, std::string& out) {
    const int inner = depth < 0 ? depth : depth + 1;
    const auto breakLine = [&](int level) {
        if (level >= 0)
            out.append("\n").append(2 * static_cast<size_t>(level), ' ');
    };
    const auto writeList = [&](const auto& list, char open, char close, const auto& writeItem) {
        out += open;
        for (const auto& item : list) {
            if (&item != list.data())
                out += ',';
            breakLine(inner);
            writeItem(item);
        }
        if (!list.empty())
            breakLine(depth);
        out += close;
    };

    if (json.IsObject()) {
        writeList(json.Entries(), '{', '}', [&](const auto& member) {
            WriteString(member.first, out);
            out += depth < 0 ? ":" : ": ";
            Write(member.second, inner, out);
        });
    } else if (json.IsArray()) {
        writeList(json.Items(), '[', ']', [&](const Json& item) { Write(item, inner, out); });
    } else if (json.IsString()) {
        WriteString(json.AsString(), out);
    } else if (json.IsInteger()) {
        // This case must stay ahead of the next, which would write 5 as 5.0.
        out += std::to_string(json.AsInteger());
    } else if (json.IsNumber()) {
        WriteFloat(json.AsNumber(), out);
    } else {
        out += json.IsNull() ? "null" : json.AsBool() ? "true" : "false";
    }
}

} // namespace

Json::Json(float value) {
    // Goes through the shortest text for the float, so 0.1f becomes the double 0.1 and not
    // 0.10000000149011612.
    const std::string shortest = fmt::format("{}", value);
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), _value.emplace<double>());
}

Json Json::MakeObject(Members members) {
    Json json;
    json._value = std::move(members);
    return json;
}

Json Json::Parse(std::string_view text) {
    return Builder().Build(text);
}

std::string Json::Dump(bool indented) const {
    std::string text;
    Write(*this, indented ? 0 : -1, text);
    return text;
}

template <class T>
const T& Json::Get(const char* expected) const {
    if (const T* value = std::get_if<T>(&_value))
        return *value;
    throw JsonError(JsonError::Kind::WrongShape, fmt::format("expected {}", expected), _line);
}

bool Json::AsBool() const {
    return Get<bool>("true or false");
}

int64_t Json::AsInteger() const {
    return Get<int64_t>("a whole number");
}

double Json::AsNumber() const {
    return IsInteger() ? static_cast<double>(AsInteger()) : Get<double>("a number");
}

const std::string& Json::AsString() const {
    return Get<std::string>("a text");
}

const Json::Array& Json::Items() const {
    return Get<Array>("a list");
}

Json::Array& Json::Items() {
    return const_cast<Array&>(std::as_const(*this).Items());
}

const Json::Members& Json::Entries() const {
    return Get<Members>("an object");
}

Json::Members& Json::Entries() {
    return const_cast<Members&>(std::as_const(*this).Entries());
}

const Json* Json::Find(std::string_view key) const {
    if (IsObject())
        for (const auto& [name, value] : Entries())
            if (name == key)
                return &value;
    return nullptr;
}

const Json& Json::At(std::string_view key) const {
    // An absent key and one that holds null look the same here; `Find` tells them apart.
    static const Json none;
    const Json* value = Find(key);
    return value ? *value : none;
}

Json& Json::operator[](std::string_view key) {
    // Null turns into an object on first use, and an absent key is added as null. Any other kind
    // throws in `Entries`. Adding another member may invalidate the reference returned.
    if (IsNull())
        _value = Members();
    const Json* value = Find(key);
    return value ? const_cast<Json&>(*value) : Entries().emplace_back(key, Json()).second;
}

bool Json::Erase(std::string_view key) {
    // Unlike `Find`, this throws when the value is not an object, null included.
    return std::erase_if(Entries(), [key](const auto& member) { return member.first == key; }) > 0;
}

bool Json::operator==(const Json& other) const {
    // Lines are left out of the comparison, but kind and order count: 1 differs from 1.0, and so
    // do objects with the same members in another order.
    return _value == other._value;
}

} // namespace engine
