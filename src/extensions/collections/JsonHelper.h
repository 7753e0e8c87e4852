#pragma once

#include "extensions/Prelude.h"

/// Lists stored as {"Items":[...]}.
namespace extensions::JsonHelper {

template <class T>
struct Wrapper {
    std::optional<std::vector<T>> items;

    static void Describe(Fields<Wrapper>& fields) { fields.Add("Items", &Wrapper::items); }
};

template <class T>
std::string ToJson(std::vector<T> items) {
    return WriteJson(Wrapper<T>{std::move(items)}).Dump();
}

/// Nothing for an empty text or one without the list. Throws `JsonError` for one that is not JSON.
template <class T>
std::optional<std::vector<T>> FromJson(std::string_view json) {
    if (json.empty())
        return std::nullopt;
    return ReadJson<Wrapper<T>>(Json::Parse(json)).items;
}

} // namespace extensions::JsonHelper
