#pragma once

#include "engine/data/Codecs.h"

#include <algorithm>
#include <atomic>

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
    OrderedSet(const OrderedSet&) = default;
    OrderedSet& operator=(const OrderedSet&) = default;
    OrderedSet(OrderedSet&& other) noexcept
        : _items(std::move(other._items)), _stamp(std::exchange(other._stamp, 0)) {
        other._items.clear();
    }
    OrderedSet& operator=(OrderedSet&& other) noexcept {
        _items = std::move(other._items);
        _stamp = std::exchange(other._stamp, 0);
        other._items.clear();
        return *this;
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
        Changed();
        return true;
    }
    bool erase(const T& item) {
        const bool erased = std::erase(_items, item) > 0;
        if (erased)
            Changed();
        return erased;
    }
    void clear() {
        if (!_items.empty())
            Changed();
        _items.clear();
    }

    const std::vector<T>& Items() const { return _items; }
    bool operator==(const OrderedSet& other) const { return _items == other._items; }

    /// Names what the set holds now, for whoever keeps an answer worked out from it: two sets, or one at two
    /// moments, with the same stamp hold the same items. Every change takes a stamp that no set has had.
    uint64_t Stamp() const { return _stamp; }

private:
    void Changed() {
        static std::atomic<uint64_t> last{0};
        _stamp = last.fetch_add(1, std::memory_order_relaxed) + 1;
    }

    std::vector<T> _items;
    /// 0 for every empty set that has never changed.
    uint64_t _stamp = 0;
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
