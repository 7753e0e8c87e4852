#pragma once

#include "extensions/containers/ObservableObject.h"

namespace extensions {

/// An observable text with a fixed key. Pairs are ordered by their keys.
class ObservableStringPair {
public:
    /// For loading.
    ObservableStringPair() = default;
    ObservableStringPair(std::string key, NullableString value)
        : _key(std::move(key)), _value(std::move(value)) {}

    static void Describe(Fields<ObservableStringPair>& fields);

    const std::string& Key() const { return _key; }
    const NullableString& Value() const { return _value; }
    /// Writing over null always counts as a change.
    void SetValue(NullableString value);
    int CompareTo(const ObservableStringPair& other) const { return _key.compare(other._key); }

    /// The old value and the new one, which is already stored.
    Event<NullableString, NullableString> OnValueUpdated;

private:
    std::string _key;
    NullableString _value;
};

} // namespace extensions
