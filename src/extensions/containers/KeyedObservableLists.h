#pragma once

#include "extensions/containers/ObservableList.h"
#include "extensions/containers/ObservableStringPair.h"
#include "extensions/containers/SerializableDateTime.h"
#include "extensions/containers/SerializableDictionary.h"

namespace extensions {

using SerializableKeyTimePair = SerializableKeyValuePair<std::shared_ptr<SerializableDateTime>>;

/// An observable list of shared pairs, in which the first pair with a key is that key's entry.
template <class Pair, auto KeyOf = &Pair::key>
class KeyedObservableList : public ObservableList<std::shared_ptr<Pair>> {
public:
    bool HasKey(std::string_view key) const { return GetPair(key) != nullptr; }

    void RemoveByKey(std::string_view key) {
        if (const auto pair = GetPair(key))
            this->Remove(pair);
    }

    /// Null without an entry.
    std::shared_ptr<Pair> GetPair(std::string_view key) const {
        for (const auto& pair : *this) {
            if (pair && std::invoke(KeyOf, *pair) == key)
                return pair;
        }
        return nullptr;
    }
};

using ObservableListKeyInt = KeyedObservableList<SerializableKeyIntPair>;

/// A count for each key. Listeners hear of an increase as an addition and of a decrease as a removal, and
/// are given the entry with its new count.
class ObservableListItemCount : public ObservableListKeyInt {
public:
    static void Describe(Fields<ObservableListItemCount>& fields);

    /// Refuses to go below zero. An entry that reaches zero is removed.
    bool Increment(const std::string& key, int count);
    /// Increments by the pair's count; the pair itself is not kept.
    void Add(std::shared_ptr<SerializableKeyIntPair> item) override;
    /// An existing entry is changed silently, and stays even at zero or below.
    void SetValue(const std::string& key, int value);
    /// Negates a count silently.
    void SetInverse(std::string_view key);

    int GetCount(std::string_view key) const;
    bool ContainKey(std::string_view key) const { return HasKey(key); }
    /// The number of keys, not the sum of their counts.
    int TotalItemCount() const { return Count(); }
};

/// A shared date for each key.
class ObservableListKeyTime : public KeyedObservableList<SerializableKeyTimePair> {
public:
    using KeyedObservableList::Add;
    /// A key that has an entry keeps its earlier time.
    void Add(const std::string& key, std::shared_ptr<SerializableDateTime> time);
    /// Without a time for the key, a new minimum date that the list does not keep.
    std::shared_ptr<SerializableDateTime> GetValue(std::string_view key) const;
};

/// An observable text for each key.
class ObservableListStringPair
    : public KeyedObservableList<ObservableStringPair, &ObservableStringPair::Key> {
public:
    /// A pair that is created here holds the empty text.
    std::shared_ptr<ObservableStringPair> GetKeyValue(const std::string& key, bool createIfMissing);
    /// A change to an existing entry is reported by that pair, not by the list.
    void SetValue(const std::string& key, NullableString value);
    NullableString GetValue(std::string_view key) const;
};

} // namespace extensions
