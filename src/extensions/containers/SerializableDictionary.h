#pragma once

#include "extensions/Prelude.h"
#include "extensions/collections/ListExtensions.h"

namespace extensions {

/// Stored as {"K":key,"V":value}.
template <class T>
struct SerializableKeyValuePair {
    std::string key;
    T value{};

    static void Describe(Fields<SerializableKeyValuePair>& fields) {
        fields.Add("K", &SerializableKeyValuePair::key);
        fields.Add("V", &SerializableKeyValuePair::value);
    }

    std::string ToString() const { return fmt::format("K:{0},V:{1}", key, TextOf(value)); }
};

using SerializableKeyStringPair = SerializableKeyValuePair<std::optional<std::string>>;
using SerializableKeyIntPair = SerializableKeyValuePair<int>;

/// A dictionary that is stored as the list {"_dict":[pairs]}. A key may occur more than once, and then its
/// first entry counts. A copy shares the entries that exist so far; `Clone` shares nothing.
template <class T>
class SerializableDictionary {
public:
    using Pair = SerializableKeyValuePair<T>;

    SerializableDictionary() = default;
    template <class Map>
        requires requires { typename Map::mapped_type; }
    explicit SerializableDictionary(const Map& map) {
        for (const auto& [key, value] : map)
            AddKeyValue(key, value);
    }

    static void Describe(Fields<SerializableDictionary>& fields) {
        fields.Add("_dict", &SerializableDictionary::_dict);
        fields.AfterRead(&SerializableDictionary::DropNullEntries);
    }

    int Count() const { return static_cast<int>(_dict.size()); }
    bool ContainsKey(std::string_view key) const { return Find(key) != _dict.end(); }
    /// The key at a position, not its value.
    const std::string& GetItem(int index) const { return _dict.at(index)->key; }
    /// The entries, as pointers that are never null. The dictionary must not change during a walk.
    auto begin() const { return _dict.begin(); }
    auto end() const { return _dict.end(); }

    /// The default value for a missing key.
    T GetValue(std::string_view key) const {
        const auto entry = Find(key);
        return entry == _dict.end() ? T{} : (*entry)->value;
    }

    void SetValue(std::string key, T value) {
        if (const auto entry = Find(key); entry != _dict.end())
            (*entry)->value = std::move(value);
        else
            AddKeyValue(std::move(key), std::move(value));
    }

    /// Appends without looking for the key.
    void AddKeyValue(std::string key, T value) {
        _dict.push_back(std::make_shared<Pair>(std::move(key), std::move(value)));
    }

    void RemoveKey(std::string_view key) {
        if (const auto entry = Find(key); entry != _dict.end())
            _dict.erase(entry);
    }

    void Clear() { _dict.clear(); }

    /// Replaces the entries when the text has any list of them. Throws `JsonError`, and then changes nothing.
    void LoadJson(std::string_view json) { FillFromJson(Json::Parse(json), *this); }

    SerializableDictionary Clone() const {
        SerializableDictionary clone;
        for (const auto& entry : _dict)
            clone.AddKeyValue(entry->key, entry->value);
        return clone;
    }

private:
    auto Find(std::string_view key) const { return std::ranges::find(_dict, key, &Pair::key); }
    void DropNullEntries() { std::erase(_dict, nullptr); }

    std::vector<std::shared_ptr<Pair>> _dict;
};

using SerializableStringDictionary = SerializableDictionary<std::optional<std::string>>;
using SerializableIntDictionary = SerializableDictionary<int>;

} // namespace extensions
