#pragma once

#include "engine/Core.h"

namespace engine {

/// Gives the one shared copy of an animation file, which `load` makes when it is first asked for.
template <class T, class Load>
std::shared_ptr<const T> LoadOnce(const std::string& key, Load load) {
    static std::map<std::string, std::shared_ptr<const T>> loaded;
    static int revision = 0;
    if (std::exchange(revision, Content::Revision()) != Content::Revision())
        loaded.clear();
    if (const auto found = loaded.find(key); found != loaded.end())
        return found->second;
    return loaded.emplace(key, load()).first->second;
}

/// The place of the item with that `name`. Throws, calling it a `kind`, when there is none.
template <class Item>
size_t IndexNamed(const std::vector<Item>& items, std::string_view name, std::string_view kind) {
    const auto found = std::ranges::find(items, name, &Item::name);
    if (found == items.end())
        throw std::invalid_argument(fmt::format("there is no {} '{}'", kind, name));
    return static_cast<size_t>(found - items.begin());
}

} // namespace engine
