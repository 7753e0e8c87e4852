#pragma once

#include "extensions/collections/ListExtensions.h"

namespace foundation {

/// Holds a list of records.
template <class T>
class ItemProvider {
public:
    const std::vector<T>& GetAllItems() const { return _items; }
    void SetItems(std::vector<T> items) { _items = std::move(items); }
    /// The default value when there are none.
    T GetRandomItem() const { return extensions::RandomItem(_items); }

private:
    std::vector<T> _items;
};

} // namespace foundation
