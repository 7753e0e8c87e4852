#pragma once

#include "engine/task/Object.h"

#include <deque>
#include <map>
#include <typeindex>

namespace engine {

/// A service that its context ticks once a frame, when it is bound with `Ticked()`.
class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

/// Thrown when a service is asked for that no context offers.
class BindingError final : public std::logic_error {
public:
    using logic_error::logic_error;
};

namespace detail {

/// A service, seen as one of the types that it is bound to.
struct Resolved {
    std::shared_ptr<void> pointer;
    /// Null for plain data, such as configuration.
    Object* object = nullptr;
};

struct Service {
    /// Empty for an instance that was made elsewhere.
    std::function<Resolved()> make;
    Resolved made;
    bool eager = false;
    ITickable* (*asTickable)(void*) = nullptr;
};

template <class T>
Resolved AsResolved(std::shared_ptr<T> pointer) {
    Object* object = nullptr;
    if constexpr (std::is_polymorphic_v<T>)
        object = dynamic_cast<Object*>(pointer.get());
    return {std::move(pointer), object};
}

template <class From, class To>
void* Upcast(void* pointer) {
    return static_cast<To*>(static_cast<From*>(pointer));
}

template <class T>
const std::type_info& KeyOf() {
    return typeid(Tag<std::remove_const_t<T>>);
}

} // namespace detail

/// Given to `Object::Inject`, to fill the object's references to services:
///
///     void Shop::Inject(Injector& inject) { inject(_inventory, _clock, _config); }
///
/// A member is a `Ref<T>`, or a `shared_ptr<T>` for what is not an `Object`. T may be incomplete.
class Injector {
public:
    template <class... Members>
    void operator()(Members&... members) {
        (Fill(members, {}, true), ...);
    }

    /// Leaves the member empty when nothing is bound.
    template <class Member>
    void Optional(Member& member) {
        Fill(member, {}, false);
    }

    template <class Member>
    void Named(const std::string& id, Member& member) {
        Fill(member, id, true);
    }

    /// Everything that is bound to T, in the order of binding, inner contexts first.
    template <class T>
    void All(std::vector<Ref<T>>& members) {
        members.clear();
        for (const detail::Resolved& service : FindAll(detail::KeyOf<T>()))
            members.push_back(AsRef<T>(service));
    }

private:
    friend class Context;

    Injector(Context& context, Object::Objects& injected, const Object* client)
        : _context(context), _injected(injected), _client(client) {}

    template <class T>
    void Fill(Ref<T>& member, const std::string& id, bool required) {
        member = AsRef<T>(Find(detail::KeyOf<T>(), id, required));
    }

    template <class T>
    void Fill(std::shared_ptr<T>& member, const std::string& id, bool required) {
        member = std::static_pointer_cast<T>(Find(detail::KeyOf<T>(), id, required).pointer);
    }

    template <class T>
    static Ref<T> AsRef(const detail::Resolved& service) {
        if (service.pointer && !service.object)
            throw BindingError(detail::TaggedName(detail::KeyOf<T>()) +
                               " is not an Object: hold it by shared_ptr");
        return service.object ? Ref<T>(service.object->_life, static_cast<T*>(service.pointer.get()))
                              : Ref<T>();
    }

    detail::Resolved Find(const std::type_info& key, const std::string& id, bool required);
    std::vector<detail::Resolved> FindAll(const std::type_info& key);

    Context& _context;
    Object::Objects& _injected;
    const Object* _client;
};

/// Holds services for a stretch of the program's life. An inner context sees those of the outer ones.
///
/// Services are constructed first and injected second, so they may need each other. Destroying a
/// context unwinds the tasks of everything that it injected, then removes those objects.
class Context : public Object {
public:
    /// Says more about a service that has just been bound.
    template <class T>
    class Binding {
    public:
        /// The same instance also answers for an interface or a base class.
        template <class... Interfaces>
        Binding& As() {
            (_context.Offer(detail::KeyOf<Interfaces>(), {}, _service, detail::Upcast<T, Interfaces>), ...);
            return *this;
        }
        /// Made when the context starts, without being asked for.
        Binding& Eager() {
            _service.eager = true;
            return *this;
        }
        Binding& Ticked() {
            _service.asTickable = [](void* service) -> ITickable* { return static_cast<T*>(service); };
            return Eager();
        }

    private:
        friend class Context;
        Binding(Context& context, detail::Service& service) : _context(context), _service(service) {}

        Context& _context;
        detail::Service& _service;
    };

    explicit Context(std::string name = {}) : _name(std::move(name)) {}

    /// One T, made on first request from copies of the arguments.
    template <class T, class... Arguments>
    Binding<T> Bind(Arguments... arguments) {
        return Add<T>(
            {.make = [arguments...] { return detail::AsResolved(std::make_shared<T>(arguments...)); }}, {});
    }

    /// Something that exists already. An `Object` that no context has injected is injected by this one.
    template <class T>
    Binding<T> BindInstance(std::shared_ptr<T> instance, const std::string& id = {}) {
        return Add<T>({.made = detail::AsResolved(std::move(instance)), .eager = true}, id);
    }
    template <class T>
    Binding<T> BindInstance(const Ref<T>& instance, const std::string& id = {}) {
        return BindInstance(Ref<T>(&*instance).Lock(), id);
    }

    /// Injects `objects`, makes the eager services, and then tells all of them that they are created.
    /// Called once the bindings are made; it may be called again after more.
    void Start(const Objects& objects = {});
    /// Injects objects that were made elsewhere. They end with this context, if not before.
    void Adopt(const Objects& objects);

    /// Makes an object that is not a service, such as a strategy, and injects it.
    template <class T, class... Arguments>
    std::shared_ptr<T> Create(Arguments&&... arguments) {
        auto object = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        Adopt({object});
        return object;
    }

    /// For the code that assembles the program, and for tests. Everything else is injected.
    template <class T>
    auto Resolve(const std::string& id = {}) {
        const detail::Resolved service = ResolveNow(detail::KeyOf<T>(), id);
        if constexpr (std::derived_from<T, Object> || std::is_abstract_v<T>)
            return Injector::AsRef<T>(service);
        else
            return std::static_pointer_cast<T>(service.pointer);
    }

    template <class T>
    bool Offers() const {
        return Lookup(detail::KeyOf<T>(), {}) != nullptr;
    }

    /// Makes `inner` a context within this one, which then owns it.
    void Nest(std::shared_ptr<Context> inner);
    const std::string& Name() const { return _name; }
    const Ref<Context>& Outer() const { return _outer; }

    /// Whether the context has stopped its objects' tasks, for good.
    static bool HasUnwound(const Ref<Context>& context);

protected:
    void Retire() override;
    void ListParts(Objects& parts) const override;
    void Release() override;

private:
    friend class Injector;

    struct Offered {
        Context* context;
        detail::Service* service;
        void* (*cast)(void*);
    };
    using Key = std::pair<std::type_index, std::string>;

    template <class T>
    Binding<T> Add(detail::Service service, const std::string& id) {
        detail::Service& added = _services.emplace_back(std::move(service));
        Offer(detail::KeyOf<T>(), id, added, detail::Upcast<T, T>);
        return {*this, added};
    }

    void Unwind() override;
    void Offer(const std::type_info& key, const std::string& id, detail::Service& service,
               void* (*cast)(void*));
    const Offered* Lookup(const std::type_info& key, const std::string& id) const;
    detail::Resolved ResolveNow(const std::type_info& key, const std::string& id);
    static detail::Resolved Provide(const Offered& offered, Objects& injected);
    void Make(detail::Service& service, Objects& injected);
    void InjectInto(const std::shared_ptr<Object>& object, Objects& injected);
    static void AnnounceCreated(const Objects& injected);

    std::string _name;
    Ref<Context> _outer;
    std::vector<std::shared_ptr<Context>> _inner;
    std::deque<detail::Service> _services;
    std::map<Key, std::vector<Offered>> _offers;
    std::vector<std::weak_ptr<Object>> _members;
    bool _unwound = false;
};

} // namespace engine
