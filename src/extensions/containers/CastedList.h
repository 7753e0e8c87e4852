/*
 * Adapts a shared vector of derived pointers to an interface that speaks only of the base type.
 * Reads widen a pointer implicitly, while writes and searches go through `Narrow`, a dynamic cast.
 * The vector itself is shared, so a change made through the view shows in every other holder of
 * it, and the reverse. `CastList` deduces the derived type, so a caller names only the base.
 */
#pragma once

#include <algorithm>
#include <concepts>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace extensions {

/// Presents a list of shared `From` objects as a list of their base type, without copying it. An item
/// that is not a `From` is passed on as null. The view shares the ownership of the list.
template <class To, std::derived_from<To> From>
class CastedList {
public:
    using Item = std::shared_ptr<To>;
    using List = std::vector<std::shared_ptr<From>>;

    /// Steps through the underlying list, by position, so it survives a change to it.
    class CastedEnumerator {
    public:
        using value_type = Item;
        using difference_type = std::ptrdiff_t;

        CastedEnumerator() = default;
        explicit CastedEnumerator(std::shared_ptr<const List> list) : _list(std::move(list)) {}

        // Checked access: if the list has shrunk below the position, this throws instead of
        // reading past the end.
        Item operator*() const { return _list->at(_index); }
        CastedEnumerator& operator++() {
            ++_index;
            return *this;
        }
        void operator++(int) { ++_index; }
        // Compares with the current size, and by `>=`, because the list may shrink during a walk:
        // at position 4 of a list cut to 2 items, the walk simply ends.
        bool operator==(std::default_sentinel_t) const { return _index >= _list->size(); }

    private:
        std::shared_ptr<const List> _list;
        size_t _index = 0;
    };

    explicit CastedList(std::shared_ptr<List> baseList) : _baseList(std::move(baseList)) {}

    List& BaseList() const { return *_baseList; }
    int Count() const { return static_cast<int>(_baseList->size()); }
    Item operator[](int index) const { return _baseList->at(index); }
    bool Contains(const Item& item) const { return IndexOf(item) >= 0; }
    CastedEnumerator begin() const { return CastedEnumerator(_baseList); }
    std::default_sentinel_t end() const { return {}; }

    // An item of another type is searched for as null, so it matches the first null entry, or
    // gives -1 if there is none.
    int IndexOf(const Item& item) const {
        const auto found = std::ranges::find(*_baseList, Narrow(item));
        return found == _baseList->end() ? -1 : static_cast<int>(found - _baseList->begin());
    }

    void CopyTo(std::span<Item> array, int arrayIndex) const {
        // Checked before anything is written, so a failed call leaves the array untouched. With 5
        // slots and index 3, two items fit and three throw.
        if (arrayIndex < 0 || std::ssize(array) - arrayIndex < Count())
            throw std::out_of_range("The array has no room for the list");
        std::ranges::copy(*_baseList, array.begin() + arrayIndex);
    }

    void Set(int index, const Item& item) { _baseList->at(index) = Narrow(item); }
    void Add(const Item& item) { _baseList->push_back(Narrow(item)); }
    void Insert(int index, const Item& item) { _baseList->insert(Place(index, Count()), Narrow(item)); }
    void RemoveAt(int index) { _baseList->erase(Place(index, Count() - 1)); }
    void Clear() { _baseList->clear(); }

    bool Remove(const Item& item) {
        const int index = IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }

private:
    static std::shared_ptr<From> Narrow(const Item& item) { return std::dynamic_pointer_cast<From>(item); }

    // `last` is the highest index allowed. For 3 items, `Insert` accepts 0 to 3 and `RemoveAt` 0
    // to 2; for an empty list `RemoveAt` passes -1, which rejects every index.
    typename List::iterator Place(int index, int last) const {
        if (index < 0 || index > last)
            throw std::out_of_range("The index is outside the list");
        return _baseList->begin() + index;
    }

    std::shared_ptr<List> _baseList;
};

template <class To, class From>
CastedList<To, From> CastList(std::shared_ptr<std::vector<std::shared_ptr<From>>> list) {
    return CastedList<To, From>(std::move(list));
}

} // namespace extensions
