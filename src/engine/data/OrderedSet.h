#pragma once

#include "engine/data/Codecs.h"

#include <algorithm>

namespace engine {

/// A small set that is walked, and written, in the order its items were added.
template <class T>
class OrderedSet {
public:
    using value_type = T;

    OrderedSet() = default;
    OrderedSet(std::initializer_list<T> items) {
        for (const T& item : items)
            insert(item);
    }

    auto begin() const { return _items.begin(); }
    auto end() const { return _items.end(); }
    size_t size() const { return _items.size(); }
    bool empty() const { return _items.empty(); }
    bool contains(const T& item) const { return std::ranges::find(_items, item) != _items.end(); }

    /// False when the item was there already.
    bool insert(T item) {
        if (contains(item))
            return false;
        _items.push_back(std::move(item));
        return true;
    }
    bool erase(const T& item) { return std::erase(_items, item) > 0; }
    void clear() { _items.clear(); }

    const std::vector<T>& Items() const { return _items; }
    bool operator==(const OrderedSet&) const = default;

private:
    std::vector<T> _items;
};

template <class T>
struct Codec<OrderedSet<T>> {
    static void Read(const Json& json, OrderedSet<T>& value, Reader& reader) {
        std::vector<T> items;
        Codec<std::vector<T>>::Read(json, items, reader);
        value.clear();
        for (T& item : items)
            value.insert(std::move(item));
    }
    static Json Write(const OrderedSet<T>& value) { return WriteJson(value.Items()); }
};

} // namespace engine
