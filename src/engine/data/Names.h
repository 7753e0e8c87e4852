#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

/// A type's name without its namespaces, for logs and scene files.
std::string TypeName(const std::type_info& type);
/// With its namespaces, as the code spells it.
std::string QualifiedTypeName(const std::type_info& type);

template <class T>
std::string TypeName() {
    return TypeName(typeid(T));
}

/// The values among which an enumeration's names are looked for. Specialise it for others.
template <class E>
struct EnumRange {
    static constexpr int MIN = -1;
    static constexpr int MAX = 80;
};

namespace detail {

struct EnumTable {
    /// Picks the names out of the compiler's own rendering of a run of values that starts at `first`.
    EnumTable(std::string_view signature, int first);
    std::string Name(int value) const;
    std::optional<int> Value(std::string_view name, bool ignoreCase) const;

    std::vector<std::pair<int, std::string>> entries;
};

template <auto... Values>
const char* Signature() {
    return __PRETTY_FUNCTION__;
}

template <class E, int... Offsets>
const char* EnumSignature(std::integer_sequence<int, Offsets...>) {
    return Signature<static_cast<E>(EnumRange<E>::MIN + Offsets)...>();
}

template <class E>
const EnumTable& EnumTableOf() {
    using Range = EnumRange<E>;
    static const EnumTable table(
        EnumSignature<E>(std::make_integer_sequence<int, Range::MAX - Range::MIN + 1>()), Range::MIN);
    return table;
}

} // namespace detail

/// An enumerator's name as it is spelt in the code, or its number when it has none.
template <class E>
std::string EnumName(E value) {
    return detail::EnumTableOf<E>().Name(static_cast<int>(value));
}

template <class E>
std::optional<E> TryParseEnum(std::string_view name, bool ignoreCase = false) {
    const auto value = detail::EnumTableOf<E>().Value(name, ignoreCase);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

template <class E>
E ParseEnum(std::string_view name, bool ignoreCase = false) {
    if (const auto value = TryParseEnum<E>(name, ignoreCase))
        return *value;
    throw std::invalid_argument("'" + std::string(name) + "' is not a " + TypeName<E>());
}

/// Every enumerator, in ascending order.
template <class E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& entry : detail::EnumTableOf<E>().entries)
        values.push_back(static_cast<E>(entry.first));
    return values;
}

/// Compares two names, taking ASCII capitals for small letters.
bool SameName(std::string_view a, std::string_view b);

} // namespace engine
