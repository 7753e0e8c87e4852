#pragma once

#include <list>
#include <stdexcept>
#include <unordered_map>
#include <vector>

namespace engine {

/// A map that is walked in the order its keys were added. Values keep their addresses.
template <class Key, class Value>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<const Key, Value>;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries)
            try_emplace(key, value);
    }
    OrderedMap(const OrderedMap& other) {
        for (const auto& [key, value] : other)
            try_emplace(key, value);
    }
    OrderedMap(OrderedMap&&) noexcept = default;
    OrderedMap& operator=(OrderedMap other) noexcept {
        _entries.swap(other._entries);
        _index.swap(other._index);
        return *this;
    }

    iterator begin() { return _entries.begin(); }
    iterator end() { return _entries.end(); }
    const_iterator begin() const { return _entries.begin(); }
    const_iterator end() const { return _entries.end(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    bool contains(const Key& key) const { return _index.contains(key); }

    iterator find(const Key& key) { return contains(key) ? _index.at(key) : end(); }
    const_iterator find(const Key& key) const {
        return contains(key) ? const_iterator(_index.at(key)) : end();
    }
    Value& at(const Key& key) { return _index.at(key)->second; }
    const Value& at(const Key& key) const { return _index.at(key)->second; }
    Value& operator[](const Key& key) { return try_emplace(key).first->second; }

    /// A copy of the key's value, or `fallback`.
    Value ValueOr(const Key& key, Value fallback = {}) const { return contains(key) ? at(key) : fallback; }

    template <class... Arguments>
    std::pair<iterator, bool> try_emplace(const Key& key, Arguments&&... arguments) {
        if (const auto known = _index.find(key); known != _index.end())
            return {known->second, false};
        const auto entry = _entries.emplace(end(), std::piecewise_construct, std::forward_as_tuple(key),
                                            std::forward_as_tuple(std::forward<Arguments>(arguments)...));
        _index.emplace(key, entry);
        return {entry, true};
    }

    iterator erase(const_iterator entry) {
        _index.erase(entry->first);
        return _entries.erase(entry);
    }
    bool erase(const Key& key) {
        if (!contains(key))
            return false;
        erase(find(key));
        return true;
    }
    void clear() {
        _index.clear();
        _entries.clear();
    }

    /// Copies, which are safe to walk while the map changes.
    std::vector<Key> Keys() const {
        std::vector<Key> keys;
        for (const auto& entry : _entries)
            keys.push_back(entry.first);
        return keys;
    }
    std::vector<Value> Values() const {
        std::vector<Value> values;
        for (const auto& entry : _entries)
            values.push_back(entry.second);
        return values;
    }

    bool operator==(const OrderedMap& other) const { return _entries == other._entries; }

private:
    std::list<value_type> _entries;
    std::unordered_map<Key, iterator> _index;
};

} // namespace engine
