#pragma once

#include "extensions/Prelude.h"
#include "extensions/collections/ListExtensions.h"

#include <cmath>

namespace extensions {

/// A text for which null and empty differ.
using NullableString = std::optional<std::string>;

/// A value that tells its listeners when it really changes. Stored as {"_d":value}; loading raises nothing.
template <class T>
class ObservableObject {
public:
    ObservableObject() = default;
    explicit ObservableObject(T value) : _d(std::move(value)) {}

    static void Describe(Fields<ObservableObject>& fields) { fields.Add("_d", &ObservableObject::_d); }

    const T& Value() const { return _d; }
    operator const T&() const { return _d; }
    std::string ToString() const { return TextOf(_d); }

    /// A null text counts as different from every text, even from null.
    void SetValue(T value) {
        if (*this == value && !IsNull())
            return;
        const T oldValue = std::exchange(_d, value);
        OnValueUpdated.Raise(oldValue, value);
    }

    /// Exact, except that not-a-number equals itself.
    bool operator==(const T& value) const {
        if constexpr (std::floating_point<T>)
            return _d == value || (std::isnan(_d) && std::isnan(value));
        else
            return _d == value;
    }
    bool operator==(const ObservableObject& other) const { return *this == other._d; }

    /// The old value and the new one, which is already stored.
    Event<T, T> OnValueUpdated;

private:
    bool IsNull() const {
        if constexpr (std::same_as<T, NullableString>)
            return !_d;
        else
            return false;
    }

    T _d{};
};

using ObservableInt = ObservableObject<int>;
using ObservableFloat = ObservableObject<float>;
using ObservableBool = ObservableObject<bool>;
using ObservableString = ObservableObject<NullableString>;

} // namespace extensions

template <class T>
struct std::hash<extensions::ObservableObject<T>> {
    size_t operator()(const extensions::ObservableObject<T>& observable) const {
        const T& value = observable.Value();
        // Every not-a-number is one value here, whatever its bits.
        return value == value ? std::hash<T>()(value) : 0;
    }
};
