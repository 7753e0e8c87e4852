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
    /// Given the listener's own method, so that a method's call holds only its owner and fits in the
    /// function itself: a phase of the frame calls as many as there are things that animate, and each
    /// call's memory elsewhere would be one more place to fetch.
    using Call = std::function<void(const MethodID& method, const void* arguments)>;

    template <class Method>
    static MethodID IdOf(Method method) {
        static_assert(sizeof(Method) == sizeof(MethodID));
        MethodID id;
        std::memcpy(id.data(), &method, sizeof(Method));
        return id;
    }

    void Append(Ref<Object> owner, MethodID method, Call call);
    bool Has(const Ref<Object>& owner, MethodID method) const;
    void RemoveLast(const Ref<Object>& owner, MethodID method);
    void CallAll(const void* arguments, bool guarded) const;

private:
    struct Listener {
        Ref<Object> owner;
        MethodID method;
        Call call;
    };

    using Listeners = std::vector<std::shared_ptr<const Listener>>;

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
            Append(owner, IdOf(listener), [owner](const MethodID& method, const void* packed) {
                Listener listener;
                std::memcpy(&listener, method.data(), sizeof(Listener));
                if constexpr (std::is_invocable_v<Listener, Owner*, const Args&...>)
                    (void)std::apply([&](auto&... arguments) { return (owner->*listener)(arguments...); },
                                     Unpack(packed));
                else
                    (void)(owner->*listener)();
            });
        } else {
            Append(owner, {}, [listener = std::move(listener)](const MethodID&, const void* packed) mutable {
                if constexpr (std::is_invocable_v<Listener&, const Args&...>)
                    (void)std::apply(listener, Unpack(packed));
                else
                    (void)listener();
            });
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

    static const Packed& Unpack(const void* packed) { return *static_cast<const Packed*>(packed); }

    static Task<> AwaitSubscribed([[maybe_unused]] Subscription subscription, TaskSource<> raised,
                                  CancellationToken token) {
        co_await WithCancellation(raised.AsTask(), token);
    }
};

} // namespace engine
