#include "engine/task/Event.h"

#include "engine/task/Log.h"

#include <deque>

namespace engine::detail {

void ListenerList::RemoveAll(const Ref<Object>& owner) {
    std::erase_if(_listeners, [&](const auto& listener) { return listener->owner == owner; });
}

void ListenerList::RemoveThoseOf(const ListenerList& other) {
    for (const auto& listener : other._listeners)
        RemoveLast(listener->owner, listener->method);
}

bool ListenerList::HasListeners() const {
    return std::ranges::any_of(_listeners,
                               [](const auto& listener) { return static_cast<bool>(listener->owner); });
}

void ListenerList::Append(Ref<Object> owner, MethodID method, Call call) {
    if (_listeners.size() == _listeners.capacity())
        std::erase_if(_listeners, [](const auto& listener) { return !listener->owner; });
    _listeners.push_back(std::make_shared<Listener>(std::move(owner), method, std::move(call)));
}

bool ListenerList::Has(const Ref<Object>& owner, MethodID method) const {
    return std::ranges::any_of(_listeners, [&](const auto& listener) {
        return listener->owner == owner && listener->method == method;
    });
}

void ListenerList::RemoveLast(const Ref<Object>& owner, MethodID method) {
    for (auto listener = _listeners.end(); listener != _listeners.begin();) {
        --listener;
        if ((*listener)->owner == owner && (*listener)->method == method) {
            _listeners.erase(listener);
            return;
        }
    }
}

void ListenerList::CallAll(const void* arguments, bool guarded) const {
    // Nothing below touches the list itself, which a listener may change or free: the listeners are called
    // from a copy. Each depth of raising keeps its copy's room from one raise to the next, as a phase of the
    // frame raises its event every frame to as many listeners as there are things that animate.
    thread_local std::deque<std::vector<std::shared_ptr<const Listener>>> copies;
    thread_local size_t depth = 0;
    if (copies.size() == depth)
        copies.emplace_back();
    std::vector<std::shared_ptr<const Listener>>& listeners = copies[depth];
    listeners.assign(_listeners.begin(), _listeners.end());
    ++depth;
    const struct Done {
        std::vector<std::shared_ptr<const Listener>>& listeners;
        ~Done() {
            listeners.clear();
            --depth;
        }
    } done{listeners};
    for (const auto& listener : listeners) {
        const auto owner = listener->owner.Lock();
        if (!owner)
            continue;
        if (guarded)
            Guarded([&] { listener->call(arguments); });
        else
            listener->call(arguments);
    }
}

} // namespace engine::detail
