#include "engine/task/Event.h"

#include "engine/task/Log.h"

namespace engine::detail {

ListenerList::Listeners& ListenerList::Changed() {
    if (!_listeners)
        _listeners = std::make_shared<Listeners>();
    else if (_listeners.use_count() > 1)
        _listeners = std::make_shared<Listeners>(*_listeners);
    return *_listeners;
}

void ListenerList::RemoveAll(const Ref<Object>& owner) {
    const auto owned = [&](const auto& listener) { return listener->owner == owner; };
    if (_listeners && std::ranges::any_of(*_listeners, owned))
        std::erase_if(Changed(), owned);
}

void ListenerList::RemoveThoseOf(const ListenerList& other) {
    if (!other._listeners)
        return;
    // Held, as `other` may be this list.
    const std::shared_ptr<const Listeners> others = other._listeners;
    for (const auto& listener : *others)
        RemoveLast(listener->owner, listener->method);
}

bool ListenerList::HasListeners() const {
    return _listeners && std::ranges::any_of(*_listeners, [](const auto& listener) {
               return static_cast<bool>(listener->owner);
           });
}

void ListenerList::Append(Ref<Object> owner, MethodID method, Call call) {
    Listeners& listeners = Changed();
    if (listeners.size() == listeners.capacity())
        std::erase_if(listeners, [](const auto& listener) { return !listener->owner; });
    listeners.push_back(std::make_shared<Listener>(std::move(owner), method, std::move(call)));
}

bool ListenerList::Has(const Ref<Object>& owner, MethodID method) const {
    return _listeners && std::ranges::any_of(*_listeners, [&](const auto& listener) {
               return listener->owner == owner && listener->method == method;
           });
}

void ListenerList::RemoveLast(const Ref<Object>& owner, MethodID method) {
    if (!_listeners)
        return;
    // Found before anything is copied: what is not listening changes nothing.
    const Listeners& present = *_listeners;
    for (size_t i = present.size(); i > 0; --i) {
        if (present[i - 1]->owner == owner && present[i - 1]->method == method) {
            Listeners& listeners = Changed();
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i - 1));
            return;
        }
    }
}

void ListenerList::CallAll(const void* arguments, bool guarded) const {
    // Nothing below touches the list itself, which a listener may change or free: the raise holds the list
    // as it was, and a change meanwhile is made to a copy.
    const std::shared_ptr<const Listeners> listeners = _listeners;
    if (!listeners)
        return;
    // A phase of the frame is raised to as many listeners as there are things that animate, which lie apart
    // in memory: each listener is asked for a few ahead, and what it holds of its owner nearer.
    constexpr size_t AHEAD = 4;
    const size_t count = listeners->size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * AHEAD < count)
            __builtin_prefetch((*listeners)[i + 2 * AHEAD].get());
        if (i + AHEAD < count)
            (*listeners)[i + AHEAD]->owner.Prefetch(64);
        const auto& listener = (*listeners)[i];
        const auto owner = listener->owner.Lock();
        if (!owner)
            continue;
        if (guarded)
            Guarded([&] { listener->call(listener->method, arguments); });
        else
            listener->call(listener->method, arguments);
    }
}

} // namespace engine::detail
