/*
 * Implements the lists whose entries are found by key: counts, dates and texts. Each method looks
 * up the first pair with the key, then either changes that pair in place or adds a new one through
 * the base list, which raises the event. A change in place raises a list event only in
 * `Increment`.
 */
#include "extensions/containers/KeyedObservableLists.h"

#include <limits>

namespace extensions {

void ObservableListItemCount::Describe(Fields<ObservableListItemCount>& fields) {
    fields.Include<ObservableListKeyInt>();
    fields.Property<int>("TotalItemCount", &ObservableListItemCount::TotalItemCount, nullptr);
}

bool ObservableListItemCount::Increment(const std::string& key, int count) {
    const auto entry = GetPair(key);
    if (!entry) {
        // The call names the base class because the override of `Add` leads back here and, with
        // the key still absent, would recurse without end.
        if (count > 0)
            ObservableListKeyInt::Add(std::make_shared<SerializableKeyIntPair>(key, count));
        return count > 0;
    }

    // Summed in 64 bits so that the range check sees the true total. From 3, a count of -5 is
    // refused and the entry stays 3, while -3 gives 0 and removes it.
    const int64_t total = int64_t{entry->value} + count;
    if ((count < 0 && total < 0) || total > std::numeric_limits<int>::max())
        return false;

    // Stored before any event, so listeners read the new count. `Remove` raises the removal
    // itself.
    entry->value = static_cast<int>(total);
    if (count >= 0)
        OnItemAdded.Raise(entry);
    else if (total == 0)
        Remove(entry);
    else
        OnItemRemoved.Raise(entry);
    return true;
}

void ObservableListItemCount::Add(std::shared_ptr<SerializableKeyIntPair> item) {
    if (!item)
        throw std::invalid_argument("A null pair has no count to add");
    Increment(item->key, item->value);
}

// A new key goes through `Increment`, so a value of zero or less creates no entry.
void ObservableListItemCount::SetValue(const std::string& key, int value) {
    if (const auto entry = GetPair(key))
        entry->value = value;
    else
        Increment(key, value);
}

void ObservableListItemCount::SetInverse(std::string_view key) {
    // Widened first, since negating the lowest int would overflow.
    if (const auto entry = GetPair(key))
        entry->value = static_cast<int>(-int64_t{entry->value});
}

int ObservableListItemCount::GetCount(std::string_view key) const {
    const auto entry = GetPair(key);
    return entry ? entry->value : 0;
}

void ObservableListKeyTime::Add(const std::string& key, std::shared_ptr<SerializableDateTime> time) {
    if (!HasKey(key))
        Add(std::make_shared<SerializableKeyTimePair>(key, std::move(time)));
}

std::shared_ptr<SerializableDateTime> ObservableListKeyTime::GetValue(std::string_view key) const {
    const auto entry = GetPair(key);
    return entry && entry->value ? entry->value : std::make_shared<SerializableDateTime>(DateTime());
}

std::shared_ptr<ObservableStringPair> ObservableListStringPair::GetKeyValue(const std::string& key,
                                                                            bool createIfMissing) {
    auto entry = GetPair(key);
    if (!entry && createIfMissing) {
        entry = std::make_shared<ObservableStringPair>(key, "");
        Add(entry);
    }
    return entry;
}

void ObservableListStringPair::SetValue(const std::string& key, NullableString value) {
    if (const auto entry = GetPair(key))
        entry->SetValue(std::move(value));
    else
        Add(std::make_shared<ObservableStringPair>(key, std::move(value)));
}

// Null means either no entry or an entry holding null; `HasKey` tells them apart.
NullableString ObservableListStringPair::GetValue(std::string_view key) const {
    const auto entry = GetPair(key);
    return entry ? entry->Value() : std::nullopt;
}

} // namespace extensions
