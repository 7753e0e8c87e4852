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
    const auto owned = [&](const Listener& listener) { return listener.owner == owner; };
    if (_listeners && std::ranges::any_of(*_listeners, owned))
        std::erase_if(Changed(), owned);
}

void ListenerList::RemoveThoseOf(const ListenerList& other) {
    if (!other._listeners)
        return;
    // Held, as `other` may be this list.
    const std::shared_ptr<const Listeners> others = other._listeners;
    for (const Listener& listener : *others)
        RemoveLast(listener.owner, listener.method);
}

bool ListenerList::HasListeners() const {
    return _listeners && std::ranges::any_of(*_listeners, [](const Listener& listener) {
               return static_cast<bool>(listener.owner);
           });
}

void ListenerList::Append(Ref<Object> owner, MethodID method, Invoke invoke, std::shared_ptr<void> closure) {
    Listeners& listeners = Changed();
    if (listeners.size() == listeners.capacity())
        std::erase_if(listeners, [](const Listener& listener) { return !listener.owner; });
    listeners.push_back({std::move(owner), method, invoke, std::move(closure)});
}

bool ListenerList::Has(const Ref<Object>& owner, MethodID method) const {
    return _listeners && std::ranges::any_of(*_listeners, [&](const Listener& listener) {
               return listener.owner == owner && listener.method == method;
           });
}

void ListenerList::RemoveLast(const Ref<Object>& owner, MethodID method) {
    if (!_listeners)
        return;
    // Found before anything is copied: what is not listening changes nothing.
    const Listeners& present = *_listeners;
    for (size_t i = present.size(); i > 0; --i) {
        if (present[i - 1].owner == owner && present[i - 1].method == method) {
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
    // in memory: the listeners themselves follow one another, and what each refers to of its owner is asked
    // for a few ahead.
    constexpr size_t AHEAD = 4;
    const size_t count = listeners->size();
    const Listener* const all = listeners->data();
    for (size_t i = 0; i < count; ++i) {
        if (i + AHEAD < count)
            all[i + AHEAD].owner.Prefetch(64);
        const Listener& listener = all[i];
        if (guarded)
            Guarded(
                [&] { listener.invoke(listener.owner, listener.method, listener.closure.get(), arguments); });
        else
            listener.invoke(listener.owner, listener.method, listener.closure.get(), arguments);
    }
}

} // namespace engine::detail
