/*
 * Describes how a pair is stored and raises its event when its text changes.
 */
#include "extensions/containers/ObservableStringPair.h"

namespace extensions {

void ObservableStringPair::Describe(Fields<ObservableStringPair>& fields) {
    fields.Add("k", &ObservableStringPair::_key);
    fields.Add("v", &ObservableStringPair::_value);
    fields.Property<std::string>("Key", &ObservableStringPair::Key, nullptr);
}

void ObservableStringPair::SetValue(NullableString value) {
    if (_value && _value == value)
        return;
    // Copied, not moved, because the event still needs the new value afterwards.
    const NullableString oldValue = std::exchange(_value, value);
    OnValueUpdated.Raise(oldValue, value);
}

} // namespace extensions
