#pragma once

#include "engine/task/Waits.h"

#include <array>
#include <cstring>
#include <functional>

namespace engine {

/// Keeps a listener connected for as long as it lives: for closures that refer to locals.
using Subscription = std::shared_ptr<Object>;

namespace detail {

/// The part of an event that does not depend on its arguments.
class ListenerList {
public:
    /// Removes every listener of `owner`, closures included.
    void RemoveAll(const Ref<Object>& owner);
    /// Removes the listeners that `other` has too.
    void RemoveThoseOf(const ListenerList& other);
    void Clear() { _listeners.reset(); }
    bool HasListeners() const;

protected:
    /// The bytes of a pointer to a method; all zero for a closure.
    using MethodID = std::array<char, 2 * sizeof(void*)>;
    /// Calls one listener, a method of `owner` or the closure, if `owner` still lives. A method's listener
    /// keeps no memory of its own: a phase of the frame calls as many as there are things that animate, and
    /// each listener's memory elsewhere would be one more place to fetch.
    using Invoke = void (*)(const Ref<Object>& owner, const MethodID& method, void* closure,
                            const void* arguments);

    template <class Method>
    static MethodID IdOf(Method method) {
        static_assert(sizeof(Method) == sizeof(MethodID));
        MethodID id;
        std::memcpy(id.data(), &method, sizeof(Method));
        return id;
    }

    /// `closure` is null for a method.
    void Append(Ref<Object> owner, MethodID method, Invoke invoke, std::shared_ptr<void> closure);
    bool Has(const Ref<Object>& owner, MethodID method) const;
    void RemoveLast(const Ref<Object>& owner, MethodID method);
    void CallAll(const void* arguments, bool guarded) const;

private:
    /// Held in the list itself, one after another, so that a raise reads them in order. A closure is shared
    /// by the copies of the list, so that what it keeps is one thing however the list is copied.
    struct Listener {
        Ref<Object> owner;
        MethodID method;
        Invoke invoke;
        std::shared_ptr<void> closure;
    };

    using Listeners = std::vector<Listener>;

    /// The list to change: copied first while a raise holds it, which then goes on with the list as it was.
    Listeners& Changed();
    /// Empty as null. A raise holds the list as it is: most raises change nothing, and spare a copy of it.
    std::shared_ptr<Listeners> _listeners;
};

} // namespace detail

/// Calls its listeners in the order they were added, each for as long as its owner lives.
///
/// A raise works on a snapshot: a listener added meanwhile is not called, and one removed meanwhile
/// still is, unless its owner was destroyed. A listener may leave out all of the arguments, and may
/// be a task, which is then left to run.
template <class... Args>
class Event : public detail::ListenerList {
public:
    template <class Owner, class Listener>
    void Add(Owner* owner, Listener listener) {
        if constexpr (std::is_member_function_pointer_v<Listener>) {
            Append(owner, IdOf(listener), &CallMethod<Owner, Listener>, nullptr);
        } else {
            Append(owner, {}, &CallClosure<Listener>, std::make_shared<Listener>(std::move(listener)));
        }
    }

    /// Adds a method unless it is listening already.
    template <class Owner, class Method>
    void AddUnique(Owner* owner, Method method) {
        if (!Contains(owner, method))
            Add(owner, method);
    }

    /// Removes one listener: the last that was added with this owner and method.
    template <class Owner, class Method>
    void Remove(Owner* owner, Method method) {
        RemoveLast(owner, IdOf(method));
    }

    template <class Owner, class Method>
    bool Contains(Owner* owner, Method method) const {
        return Has(owner, IdOf(method));
    }

    template <class Closure>
    [[nodiscard]] Subscription Subscribe(Closure closure) {
        auto owner = std::make_shared<Object>();
        Add(owner.get(), std::move(closure));
        return owner;
    }

    /// Ends inside the next raise.
    Task<> Next(CancellationToken token = {}) {
        const TaskSource<> raised;
        return AwaitSubscribed(Subscribe([raised] { raised.SetResult(); }), raised, std::move(token));
    }

    /// A listener that throws ends the raise.
    void Raise(const Args&... arguments) const {
        const Packed packed{arguments...};
        CallAll(&packed, false);
    }

    /// Logs what a listener throws, and goes on to the next.
    void RaiseGuarded(const Args&... arguments) const {
        const Packed packed{arguments...};
        CallAll(&packed, true);
    }

private:
    using Packed = std::tuple<const Args&...>;

    /// An owner that is held until it is removed (`Object::HELD_UNTIL_REMOVED`) is called as it is: nothing
    /// that it calls can free it. Any other is kept in memory through its call, which may let go of it.
    template <class Owner, class Method>
    static void CallMethod(const Ref<Object>& owner, const MethodID& id, void*, const void* packed) {
        Method method;
        std::memcpy(&method, id.data(), sizeof(Method));
        const auto call = [&](Owner* target) {
            if constexpr (std::is_invocable_v<Method, Owner*, const Args&...>)
                (void)std::apply([&](auto&... arguments) { return (target->*method)(arguments...); },
                                 Unpack(packed));
            else
                (void)(target->*method)();
        };
        if constexpr (Owner::HELD_UNTIL_REMOVED) {
            if (owner)
                call(static_cast<Owner*>(&*owner));
        } else if (const auto kept = owner.Lock()) {
            call(static_cast<Owner*>(kept.get()));
        }
    }

    /// The owner is kept in memory through the call, as what the closure refers to may be its.
    template <class Closure>
    static void CallClosure(const Ref<Object>& owner, const MethodID&, void* closure, const void* packed) {
        const auto kept = owner.Lock();
        if (!kept)
            return;
        Closure& listener = *static_cast<Closure*>(closure);
        if constexpr (std::is_invocable_v<Closure&, const Args&...>)
            (void)std::apply(listener, Unpack(packed));
        else
            (void)listener();
    }

    static const Packed& Unpack(const void* packed) { return *static_cast<const Packed*>(packed); }

    static Task<> AwaitSubscribed([[maybe_unused]] Subscription subscription, TaskSource<> raised,
                                  CancellationToken token) {
        co_await WithCancellation(raised.AsTask(), token);
    }
};

} // namespace engine
