#pragma once

#include <memory>
#include <ranges>
#include <stdexcept>
#include <vector>

// These serve `OrderedMap` and the standard maps and sets alike.
namespace extensions {

template <class T>
concept Dictionary = requires { typename T::mapped_type; };

/// Throws at the first key that is already present; the pairs before it stay added.
template <Dictionary Map, std::ranges::input_range Pairs>
void AddRange(Map& dictionary, const Pairs& other) {
    for (const auto& [key, value] : other) {
        if (dictionary.contains(key))
            throw std::invalid_argument("An item with the same key has already been added.");
        dictionary[key] = value;
    }
}

/// Elements that the set already holds are passed over.
template <class Set, std::ranges::input_range Range>
    requires(!Dictionary<Set>) && requires { typename Set::key_type; }
void AddRange(Set& set, Range&& items) {
    for (const auto& item : items)
        set.insert(item);
}

/// A value that is a `shared_ptr` is created pointing to a new object.
template <Dictionary Map>
typename Map::mapped_type& GetOrCreate(Map& dictionary, const typename Map::key_type& key) {
    using Value = typename Map::mapped_type;
    if constexpr (requires { typename Value::weak_type; }) {
        if (!dictionary.contains(key))
            dictionary[key] = std::make_shared<typename Value::element_type>();
    }
    return dictionary[key];
}

template <Dictionary Map, std::ranges::input_range Keys>
void RemoveKeys(Map& dictionary, const Keys& keys) {
    for (const auto& key : keys)
        dictionary.erase(key);
}

/// The predicate is given each key-value pair while the dictionary is still whole.
template <Dictionary Map, class Predicate>
void RemoveWhere(Map& dictionary, Predicate matches) {
    std::vector<typename Map::key_type> keys;
    for (const auto& pair : dictionary) {
        if (matches(pair))
            keys.push_back(pair.first);
    }
    RemoveKeys(dictionary, keys);
}

} // namespace extensions
