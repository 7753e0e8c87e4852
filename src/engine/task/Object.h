#pragma once

#include "engine/task/Cancellation.h"

#include <concepts>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class Context;
class Injector;
class Object;

/// Thrown on using a `Ref` that is empty or whose target has been removed.
class MissingReference final : public std::logic_error {
public:
    using logic_error::logic_error;
};

namespace detail {

/// What is known of an object after it has gone.
struct Life {
    enum class Status { Alive, Destroyed, Removed };

    Object* object = nullptr;
    Status status = Status::Alive;
};

/// Lets a type be told from others without being complete.
template <class T>
struct Tag {};

std::string TaggedName(const std::type_info& tag);
[[noreturn]] void ThrowMissing(const std::type_info& tag, bool wasSet);

} // namespace detail

/// A weak reference to an `Object`, or to an interface that one implements.
///
/// It tests false from the moment its target is destroyed. The target can still be reached until it
/// is removed at the end of that frame, so that things can tidy up after each other; from then on
/// using the reference throws `MissingReference`.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target);
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& target) : Ref(target.get()) {}
    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : _life(other._life), _target(other.Reachable()) {}

    explicit operator bool() const { return _life && _life->status == detail::Life::Status::Alive; }
    T* operator->() const {
        if (T* target = Reachable())
            return target;
        detail::ThrowMissing(typeid(detail::Tag<T>), _life != nullptr);
    }
    T& operator*() const { return *operator->(); }

    /// The same object as another type; empty when it is not one.
    template <class U>
    Ref<U> As() const {
        U* target = dynamic_cast<U*>(Reachable());
        return target ? Ref<U>(_life, target) : Ref<U>();
    }

    /// Keeps the target in memory, though not from being destroyed. Null when this tests false.
    std::shared_ptr<T> Lock() const;

    /// The same for all references to one object, also after it has gone.
    const void* Identity() const { return _life.get(); }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return _life == other._life;
    }
    template <class U>
    bool operator==(U* other) const {
        return *this == Ref<U>(other);
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    /// Asks the processor, without waiting, for what testing the reference reads and for the first `bytes`
    /// of its target. Changes nothing.
    void Prefetch(size_t bytes) const {
        __builtin_prefetch(_life.get());
        for (size_t offset = 0; _target && offset < bytes; offset += 64)
            __builtin_prefetch(reinterpret_cast<const char*>(_target) + offset);
    }

private:
    template <class>
    friend class Ref;
    friend class Context;
    friend class Injector;

    Ref(std::shared_ptr<detail::Life> life, T* target) : _life(std::move(life)), _target(target) {}
    T* Reachable() const {
        return _life && _life->status != detail::Life::Status::Removed ? _target : nullptr;
    }

    std::shared_ptr<detail::Life> _life;
    T* _target = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Ref(std::shared_ptr<T>) -> Ref<T>;

/// The base of whatever owns a task or a listener: nodes, components, services. Held by `shared_ptr`.
class Object : public std::enable_shared_from_this<Object> {
public:
    /// Whether whatever holds an object of this kind lets go of it only as it is removed, which a frame does
    /// after its phases, and `DestroyNow` where nothing further up the call stack is using it: then what the
    /// object's own method calls cannot free it. Set by such kinds.
    static constexpr bool HELD_UNTIL_REMOVED = false;

    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Disables the object and all that it owns now, and removes them at the end of the frame.
    void Destroy();
    /// Also removes them now. Only for objects that nothing further up the call stack is using.
    void DestroyNow();
    bool IsDestroyed() const { return _life->status != detail::Life::Status::Alive; }
    /// Cancelled when the object is destroyed or freed.
    CancellationToken DestroyToken() const;

    int InstanceID() const { return _instanceID; }
    /// The name of the object's most derived class.
    std::string ClassName() const;
    /// The context that injected this object, if one did. Its end unwinds the object's tasks.
    const Ref<Context>& OwningContext() const { return _context; }

protected:
    using Objects = std::vector<std::shared_ptr<Object>>;

    /// Names the services that the object needs, and does nothing else: they may not be ready yet.
    virtual void Inject(Injector&) {}
    /// Runs once the object and everything made along with it has been injected.
    virtual void OnCreated() {}
    /// Runs at removal, while the objects that are removed with it can still be reached.
    virtual void OnDestroy() {}

private:
    template <class>
    friend class Ref;
    friend class Context;
    friend class Injector;
    friend class Loop;
    friend class Node;

    // The steps of destruction, in order, for the engine's own kinds of owner.
    virtual void Retire() {}
    virtual void ListParts(Objects&) const {}
    virtual void Unwind() {}
    virtual void Release() {}

    Objects Doom();
    static void DoomWithParts(Objects& objects);
    static void Remove(Objects objects);

    std::shared_ptr<detail::Life> _life;
    Ref<Context> _context;
    mutable std::optional<CancellationSource> _destruction;
    int _instanceID;
    bool _retiring = false;
    /// An object whose making failed half way never hears `OnCreated`, so it hears no `OnDestroy` either.
    bool _awaitsCreation = false;
};

template <class T>
template <class U>
    requires std::convertible_to<U*, T*>
Ref<T>::Ref(U* target) : _target(target) {
    if (!target)
        return;
    if constexpr (std::derived_from<U, Object>)
        _life = static_cast<const Object*>(target)->_life;
    else
        _life = dynamic_cast<const Object&>(*target)._life;
}

template <class T>
std::shared_ptr<T> Ref<T>::Lock() const {
    return *this ? std::shared_ptr<T>(_life->object->weak_from_this().lock(), _target) : nullptr;
}

/// `shared_from_this` as the caller's own type.
template <class T>
std::shared_ptr<T> Shared(T* object) {
    return {object->shared_from_this(), object};
}

/// Wraps a callback so that it does nothing once `owner` is destroyed or freed.
template <class Callback>
auto WhileAlive(Ref<Object> owner, Callback callback) {
    return [owner = std::move(owner), callback = std::move(callback)](auto&&... arguments) {
        if (const auto kept = owner.Lock())
            callback(std::forward<decltype(arguments)>(arguments)...);
    };
}

} // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& ref) const { return std::hash<const void*>()(ref.Identity()); }
};
