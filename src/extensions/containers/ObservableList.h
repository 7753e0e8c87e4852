#pragma once

#include "extensions/containers/ObservableObject.h"

namespace extensions {

/// A list that tells its listeners what is added and removed. Stored as {"_items":[...]}; loading raises
/// nothing. An index outside the list throws, and so does a walk over a list that has changed under it.
template <class T>
class ObservableList {
public:
    class Iterator {
    public:
        using value_type = T;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(const ObservableList* list, int index)
            : _list(list), _index(index), _version(list->_version) {}

        const T& operator*() const { return (*_list)[_index]; }
        Iterator& operator++() {
            if (_version != _list->_version)
                throw std::logic_error("The list was changed while it was being walked");
            ++_index;
            return *this;
        }
        Iterator operator++(int) { return std::exchange(*this, ++Iterator(*this)); }
        bool operator==(const Iterator& other) const { return _index == other._index; }

    private:
        const ObservableList* _list = nullptr;
        int _index = 0;
        unsigned _version = 0;
    };

    virtual ~ObservableList() = default;

    static void Describe(Fields<ObservableList>& fields) {
        fields.Add("_items", &ObservableList::_items);
        fields.template Property<int>("Count", &ObservableList::Count, nullptr);
        fields.AfterRead(&ObservableList::OnLoaded);
    }

    int Count() const { return static_cast<int>(_items.size()); }
    bool Any() const { return !_items.empty(); }
    const T& operator[](int index) const { return _items.at(index); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, Count()}; }

    int IndexOf(const T& item) const {
        const auto found = std::ranges::find(_items, item);
        return found == _items.end() ? -1 : static_cast<int>(found - _items.begin());
    }

    /// Replaces an element without telling anyone.
    void Set(int index, T item) {
        _items.at(index) = std::move(item);
        ++_version;
    }

    virtual void Add(T item) { Insert(Count(), std::move(item)); }

    void Insert(int index, T item) {
        if (index < 0 || index > Count())
            throw std::out_of_range("The index is outside the list");
        _items.insert(_items.begin() + index, item);
        ++_version;
        OnItemAdded.Raise(item);
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0)
            RemoveAt(index);
        return index >= 0;
    }

    /// An index past the end does nothing.
    void RemoveAt(int index) {
        if (index >= Count())
            return;
        const T item = Pop(_items, index);
        ++_version;
        OnItemRemoved.Raise(item);
    }

    /// Reports every element while the list is still whole.
    void Clear() {
        for (const T& item : *this)
            OnItemRemoved.Raise(T(item));
        _items.clear();
        ++_version;
    }

    Event<T> OnItemAdded;
    Event<T> OnItemRemoved;

private:
    void OnLoaded() { ++_version; }

    std::vector<T> _items;
    unsigned _version = 0;
};

using ObservableListString = ObservableList<NullableString>;

} // namespace extensions
