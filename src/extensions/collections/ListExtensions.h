#pragma once

#include "engine/math/Random.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace extensions {

/// Copies any sequence, such as a view, into a list.
template <std::ranges::input_range Range>
auto ToList(Range&& items) {
    std::vector<std::ranges::range_value_t<Range>> list;
    for (auto&& item : items)
        list.push_back(item);
    return list;
}

template <std::ranges::input_range Range>
bool IsNullOrEmpty(Range&& items) {
    if constexpr (std::is_array_v<std::remove_cvref_t<Range>> && std::convertible_to<Range, std::string_view>)
        return std::string_view(items).empty();
    else
        return std::ranges::begin(items) == std::ranges::end(items);
}

/// For an optional sequence, or a pointer to one.
template <class Nullable>
    requires std::ranges::input_range<decltype(*std::declval<const Nullable&>())>
bool IsNullOrEmpty(const Nullable& items)
    requires(!std::ranges::range<Nullable>)
{
    return !items || IsNullOrEmpty(*items);
}

/// An empty sequence gives the default value: null, zero or the empty text.
template <std::ranges::input_range Range>
std::ranges::range_value_t<Range> RandomItem(Range&& items) {
    if constexpr (std::ranges::random_access_range<Range> && std::ranges::sized_range<Range>) {
        if (std::ranges::empty(items))
            return {};
        return std::ranges::begin(items)[engine::Random::Index(std::ranges::size(items))];
    } else {
        return RandomItem(ToList(items));
    }
}

/// Removes and returns an element. Throws when there is none at the index.
template <class List>
typename List::value_type Pop(List& list, std::ptrdiff_t index) {
    typename List::value_type item = std::move(list.at(index));
    list.erase(list.begin() + index);
    return item;
}

/// Removes and returns the first match; without one, gives the default value.
template <class List, class Predicate>
typename List::value_type PopFirstOrDefault(List& list, Predicate matches) {
    const auto found = std::ranges::find_if(list, matches);
    return found == list.end() ? typename List::value_type{} : Pop(list, found - list.begin());
}

/// An empty list gives the default value.
template <class List>
typename List::value_type PopRandom(List& list) {
    return list.empty() ? typename List::value_type{} : Pop(list, engine::Random::Index(list.size()));
}

/// For elements whose default value could be mistaken for a real one: an empty list throws.
template <class List>
typename List::value_type PopRandomStruct(List& list) {
    if (list.empty())
        throw std::logic_error("List is empty.");
    return Pop(list, engine::Random::Index(list.size()));
}

/// A shuffled copy. Each place is swapped with any place at all, which is slightly biased; the game's
/// odds are tuned to it.
template <std::ranges::input_range Range>
[[nodiscard]] auto Shuffle(Range&& items) {
    auto list = ToList(items);
    for (size_t i = 0; i < list.size(); ++i)
        std::iter_swap(list.begin() + i, list.begin() + engine::Random::Index(list.size()));
    return list;
}

/// `count` elements from distinct places, in random order; all of them, in order, when there are no more.
template <std::ranges::input_range Range>
auto UniqueRandomItems(Range&& items, int count) {
    auto list = ToList(items);
    if (count >= std::ssize(list))
        return list;

    decltype(list) chosen;
    std::vector<bool> isPicked(list.size());
    while (std::ssize(chosen) < count) {
        const size_t index = engine::Random::Index(list.size());
        if (!isPicked[index])
            chosen.push_back(std::move(list[index]));
        isPicked[index] = true;
    }
    return chosen;
}

/// What `ToString()` gives where the value has one, and otherwise what fmt writes. Null gives nothing.
template <class T>
std::string TextOf(const T& value) {
    if constexpr (requires { std::string(value.ToString()); })
        return value.ToString();
    else if constexpr (std::is_same_v<T, bool>)
        return value ? "True" : "False";
    else if constexpr (requires { *value; } && !std::is_convertible_v<const T&, std::string_view>)
        return value ? TextOf(*value) : std::string();
    else
        return fmt::format("{}", value);
}

/// The elements as text, with the separator between them.
template <std::ranges::input_range Range>
std::string ToString(Range&& items, std::string_view separator) {
    std::string text;
    std::string_view lead;
    for (const auto& item : items)
        text.append(std::exchange(lead, separator)).append(TextOf(item));
    return text;
}

/// A sequence of just this value.
template <class T>
auto Yield(T value) {
    return std::views::single(std::move(value));
}

} // namespace extensions
