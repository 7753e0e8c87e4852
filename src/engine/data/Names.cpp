#include "engine/data/Names.h"

#include <cxxabi.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace engine {

std::string QualifiedTypeName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    return demangled ? demangled.get() : type.name();
}

std::string TypeName(const std::type_info& type) {
    const std::string qualified = QualifiedTypeName(type);
    std::string_view rest = qualified;
    std::string name;
    for (size_t scope; (scope = rest.find("::")) != rest.npos; rest.remove_prefix(scope + 2)) {
        const std::string_view head = rest.substr(0, scope);
        name += head.substr(0, head.ends_with(')') ? head.rfind('(') : head.find_last_of("<, ") + 1);
    }
    return name.append(rest);
}

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

namespace detail {

EnumTable::EnumTable(std::string_view signature, int first) {
    // The signature ends "[Values = <(ns::Kind)-1, ns::Kind::None, ...>]"; a value without a name is a cast.
    std::string_view list = signature.substr(signature.find("= <") + 3);
    list.remove_suffix(2);
    for (int value = first; !list.empty(); ++value) {
        const std::string_view item = list.substr(0, list.find(", "));
        list.remove_prefix(std::min(list.size(), item.size() + 2));
        const std::string_view name = item.substr(item.find_last_of(":)") + 1);
        if (std::isalpha(static_cast<unsigned char>(name.front())))
            entries.emplace_back(value, name);
    }
}

std::string EnumTable::Name(int value) const {
    for (const auto& [known, name] : entries)
        if (known == value)
            return name;
    return std::to_string(value);
}

std::optional<int> EnumTable::Value(std::string_view name, bool ignoreCase) const {
    for (const auto& [value, known] : entries)
        if (ignoreCase ? SameName(known, name) : known == name)
            return value;
    return std::nullopt;
}

} // namespace detail
} // namespace engine
