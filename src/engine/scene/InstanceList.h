#pragma once

#include <algorithm>
#include <vector>

namespace engine {

/// Every live object of a kind, in no particular order, listed by the objects themselves: each adds itself
/// as it is made and takes itself out as it goes. The list is never freed, so that objects that outlive the
/// program's statics can still leave it.
template <class T>
class InstanceList {
public:
    static const std::vector<T*>& All() { return Items(); }
    static void Add(T* item) { Items().push_back(item); }
    static void Remove(T* item) {
        std::vector<T*>& items = Items();
        const auto found = std::ranges::find(items, item);
        if (found != items.end()) {
            *found = items.back();
            items.pop_back();
        }
    }

private:
    static std::vector<T*>& Items() {
        static auto* items = new std::vector<T*>;
        return *items;
    }
};

} // namespace engine
