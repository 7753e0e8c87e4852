/*
 * Converts between JSON and C++ values through a codec that the compiler picks by type.
 * FillFromJson makes one reader and hands it down through the nested codecs, so a list of records
 * reaches the codecs of its members with the same options. WriteJson goes the other way, from the
 * outer value to its parts. Some types can only be read, and lists, maps and optionals can be
 * written only when what they hold can.
 */
#pragma once

#include "engine/data/Fields.h"
#include "engine/data/OrderedMap.h"
#include "engine/math/Geometry.h"

#include <limits>
#include <map>
#include <memory>
#include <set>

namespace engine {

// Lets containers pass on whether their content can be written. `Rect` has only Read, so a vector
// of them can be read, but WriteJson does not compile for it.
template <class T>
concept Writable = requires(const T& value) { Codec<T>::Write(value); };

template <>
struct Codec<Json> {
    static void Read(const Json& json, Json& value, Reader&) { value = json; }
    static Json Write(const Json& value) { return value; }
};

// This full specialisation wins over the one for integral types, which `bool` would match as well.
template <>
struct Codec<bool> {
    static void Read(const Json& json, bool& value, Reader& reader) { value = reader.Bool(json); }
    static Json Write(bool value) { return value; }
};

template <std::integral T>
struct Codec<T> {
    static void Read(const Json& json, T& value, Reader& reader) {
        using Limits = std::numeric_limits<T>;
        // The reader takes its bounds as `int64_t`. For `uint8_t` they are 0 and 255; for
        // `uint64_t` the upper one is held at INT64_MAX, since its own maximum would turn into -1
        // in the cast.
        value = static_cast<T>(reader.Integer(
            json, Limits::min(), static_cast<int64_t>(std::min<uint64_t>(Limits::max(), INT64_MAX))));
    }
    static Json Write(T value) { return value; }
};

template <std::floating_point T>
struct Codec<T> {
    static void Read(const Json& json, T& value, Reader& reader) {
        value = static_cast<T>(reader.Number(json));
    }
    static Json Write(T value) { return value; }
};

/// Null reads as empty; use an `optional` where the two differ.
template <>
struct Codec<std::string> {
    static void Read(const Json& json, std::string& value, Reader& reader) { value = reader.Text(json); }
    static Json Write(const std::string& value) { return value; }
};

/// Read by name or number, and written by number.
template <class T>
    requires std::is_enum_v<T>
struct Codec<T> {
    static void Read(const Json& json, T& value, Reader& reader) {
        value = static_cast<T>(reader.Enumerator(json, detail::EnumTableOf<T>()));
    }
    static Json Write(T value) { return static_cast<int64_t>(value); }
};

/// {"x":1,"y":2}; in markup "1 2", "1,2", or one number for both.
template <>
struct Codec<Vec2> {
    static void Read(const Json& json, Vec2& value, Reader& reader);
    static Json Write(Vec2 value);
};

template <>
struct Codec<Vec3> {
    static void Read(const Json& json, Vec3& value, Reader& reader);
    static Json Write(Vec3 value);
};

/// "left bottom right top".
template <>
struct Codec<Rect> {
    static void Read(const Json& json, Rect& value, Reader& reader);
};

/// "#RRGGBB" or "#RRGGBBAA".
template <>
struct Codec<Color> {
    static void Read(const Json& json, Color& value, Reader& reader);
    static Json Write(Color value) { return value.ToHex(); }
};

/// A null leaves the record as it was.
template <Described T>
struct Codec<T> {
    static void Read(const Json& json, T& value, Reader& reader) {
        if (json.IsNull())
            return;
        // An element with nothing in it comes as an empty text.
        const Json& given = reader.Single(json);
        FieldsOf<T>().Read(reader.isMarkup && given == "" ? Json::MakeObject() : given, &value, reader);
    }
    static Json Write(const T& value) { return FieldsOf<T>().Write(&value); }
};

template <class T>
struct Codec<std::optional<T>> {
    static void Read(const Json& json, std::optional<T>& value, Reader& reader) {
        if (json.IsNull())
            return value.reset();
        // Work goes on in a copy, so an error leaves the old value as it was. Starting from the
        // present value keeps absent members: with a 1 and b 2, a JSON that gives only b 5 ends as
        // 1 and 5. With `replaceObjects` it starts from the defaults instead, and a would be lost.
        T read = value && !reader.options.replaceObjects ? *value : T{};
        Codec<T>::Read(json, read, reader);
        value = std::move(read);
    }
    static Json Write(const std::optional<T>& value)
        requires Writable<T>
    {
        return value ? Codec<T>::Write(*value) : Json();
    }
};

template <class T>
struct Codec<std::shared_ptr<T>> {
    static void Read(const Json& json, std::shared_ptr<T>& value, Reader& reader) {
        if (json.IsNull())
            return value.reset();
        // Unlike an optional, a present object is filled in place: all who share it see the
        // change, and an error can leave it half filled. With `replaceObjects`, or when there was
        // none, a new object is filled and takes over only once it has been read, so other holders
        // keep the old one.
        auto target = value && !reader.options.replaceObjects ? value : std::make_shared<T>();
        Codec<T>::Read(json, *target, reader);
        value = std::move(target);
    }
    static Json Write(const std::shared_ptr<T>& value) { return value ? Codec<T>::Write(*value) : Json(); }
};

namespace detail {

/// Lists and maps are replaced whole, and only once all of the new one has been read.
template <class List>
struct ListCodec {
    using Item = typename List::value_type;

    static void Read(const Json& json, List& value, Reader& reader) {
        List list;
        reader.Items(json, [&](const Json& given) {
            Item item{};
            Codec<Item>::Read(given, item, reader);
            // Inserting at the end suits both kinds of list. A vector appends, while a set takes
            // the place only as a hint: 3, 1, 3 ends as 1, 3.
            list.insert(list.end(), std::move(item));
        });
        value = std::move(list);
    }
    static Json Write(const List& value)
        requires Writable<Item>
    {
        Json::Array items;
        for (const Item& item : value)
            items.push_back(Codec<Item>::Write(item));
        return items;
    }
};

/// Keys are texts, whole numbers or the names of enumerators.
template <class Map>
struct MapCodec {
    using Key = typename Map::key_type;
    using Value = typename Map::mapped_type;

    static void Read(const Json& json, Map& value, Reader& reader) {
        Map map;
        // A null empties the map, where a record would stay as it was.
        if (!json.IsNull()) {
            for (const auto& [name, given] : reader.Single(json).Entries()) {
                reader.Within(name, given, [&] {
                    Key key{};
                    Value item{};
                    // The name passes through the codec of the key's type, so enumerators and
                    // whole numbers are checked as they would be as values.
                    Codec<Key>::Read(name, key, reader);
                    Codec<Value>::Read(given, item, reader);
                    // When two names read as the same key, the later entry wins.
                    map[key] = std::move(item);
                });
            }
        }
        value = std::move(map);
    }
    static Json Write(const Map& value)
        requires Writable<Value>
    {
        Json::Members members;
        for (const auto& [key, item] : value) {
            // Enumerators are written by name as keys, though by number as values. Other keys go
            // through their codec and then become text, because a JSON member needs a text for its
            // name: 7 becomes "7".
            if constexpr (std::is_enum_v<Key>)
                members.emplace_back(EnumName(key), Codec<Value>::Write(item));
            else
                members.emplace_back(Reader().Text(Codec<Key>::Write(key)), Codec<Value>::Write(item));
        }
        return Json::MakeObject(std::move(members));
    }
};

} // namespace detail

template <class T>
struct Codec<std::vector<T>> : detail::ListCodec<std::vector<T>> {};
template <class T>
struct Codec<std::set<T>> : detail::ListCodec<std::set<T>> {};
template <class Key, class Value>
struct Codec<OrderedMap<Key, Value>> : detail::MapCodec<OrderedMap<Key, Value>> {};
template <class Key, class Value>
struct Codec<std::map<Key, Value>> : detail::MapCodec<std::map<Key, Value>> {};

/// Fills an existing value: absent members stay, and unknown keys are ignored. A `JsonError` can leave
/// it half filled, so where that matters read the same JSON into a scratch value first.
template <class T>
void FillFromJson(const Json& json, T& value, ReadOptions options = {}) {
    Reader reader(options);
    Codec<T>::Read(json, value, reader);
}

template <class T>
T ReadJson(const Json& json, ReadOptions options = {}) {
    // Members that the JSON leaves out keep the defaults that the type gives them, so it must be
    // default constructible.
    T value{};
    FillFromJson(json, value, options);
    return value;
}

template <class T>
Json WriteJson(const T& value) {
    return Codec<T>::Write(value);
}

} // namespace engine
