#include "engine/inject/Context.h"

#include "engine/task/Log.h"
#include "engine/task/Loop.h"

namespace engine {

detail::Resolved Injector::Find(const std::type_info& key, const std::string& id, bool required) {
    if (const auto* offered = _context.Lookup(key, id))
        return Context::Provide(*offered, _injected);
    if (!required)
        return {};
    throw BindingError(fmt::format("Nothing is bound to {}{}{}", detail::TaggedName(key),
                                   id.empty() ? "" : " '" + id + "'",
                                   _client ? ", which " + _client->ClassName() + " needs" : ""));
}

std::vector<detail::Resolved> Injector::FindAll(const std::type_info& key) {
    std::vector<detail::Resolved> services;
    for (Ref<Context> context = &_context; context.Identity(); context = context->_outer)
        if (const auto offers = context->_offers.find({key, {}}); offers != context->_offers.end())
            for (const auto& offered : offers->second)
                services.push_back(Context::Provide(offered, _injected));
    return services;
}

void Context::Start(const Objects& objects) {
    Objects injected;
    for (const auto& object : objects)
        InjectInto(object, injected);
    for (detail::Service& service : _services)
        if (service.eager)
            Make(service, injected);
    AnnounceCreated(injected);
}

void Context::Adopt(const Objects& objects) {
    Objects injected;
    for (const auto& object : objects)
        InjectInto(object, injected);
    AnnounceCreated(injected);
}

void Context::Nest(std::shared_ptr<Context> inner) {
    inner->_outer = this;
    _inner.push_back(std::move(inner));
}

bool Context::HasUnwound(const Ref<Context>& context) {
    return context._life->status == detail::Life::Status::Removed || context->_unwound;
}

void Context::Retire() {
    for (const auto& inner : std::vector(_inner.rbegin(), _inner.rend()))
        inner->Retire();
    for (const auto& member : std::vector(_members))
        if (const auto object = member.lock())
            object->Retire();
}

void Context::ListParts(Objects& parts) const {
    // The reverse of the order of making: inner contexts go first, and clients before their services.
    for (auto inner = _inner.rbegin(); inner != _inner.rend(); ++inner) {
        parts.push_back(*inner);
        (*inner)->ListParts(parts);
    }
    for (auto member = _members.rbegin(); member != _members.rend(); ++member)
        if (auto object = member->lock())
            parts.push_back(std::move(object));
}

void Context::Unwind() {
    _unwound = true;
    detail::Frame::UnwindWhere(
        [self = Ref(this)](const Object* owner) { return owner && owner->_context == self; });
}

void Context::Release() {
    _offers.clear();
    while (!_services.empty())
        _services.pop_back();
    _inner.clear();
    if (_outer)
        std::erase_if(_outer->_inner, [this](const auto& inner) { return inner.get() == this; });
}

void Context::Offer(const std::type_info& key, const std::string& id, detail::Service& service,
                    void* (*cast)(void*)) {
    _offers[{key, id}].push_back({this, &service, cast});
}

const Context::Offered* Context::Lookup(const std::type_info& key, const std::string& id) const {
    // The last binding wins, which is how a test puts a fake in a service's place.
    if (const auto offers = _offers.find({key, id}); offers != _offers.end())
        return &offers->second.back();
    return _outer.Identity() ? _outer->Lookup(key, id) : nullptr;
}

detail::Resolved Context::ResolveNow(const std::type_info& key, const std::string& id) {
    Objects injected;
    detail::Resolved service = Injector(*this, injected, nullptr).Find(key, id, true);
    AnnounceCreated(injected);
    return service;
}

detail::Resolved Context::Provide(const Offered& offered, Objects& injected) {
    offered.context->Make(*offered.service, injected);
    const detail::Resolved& made = offered.service->made;
    return {{made.pointer, offered.cast(made.pointer.get())}, made.object};
}

void Context::Make(detail::Service& service, Objects& injected) {
    if (!service.made.pointer && service.make)
        service.made = service.make();
    Object* object = service.made.object;
    if (!object)
        return;
    if (const auto asTickable = std::exchange(service.asTickable, nullptr))
        Loop::Current().On(Phase::Tick).Add(object, [tickable = asTickable(service.made.pointer.get())] {
            tickable->Tick();
        });
    InjectInto(object->shared_from_this(), injected);
}

void Context::InjectInto(const std::shared_ptr<Object>& object, Objects& injected) {
    // Claimed before it is injected, so that a cycle that leads back here stops.
    if (object->_context.Identity() || dynamic_cast<Context*>(object.get()))
        return;
    object->_context = this;
    object->_awaitsCreation = true;
    if (_members.size() == _members.capacity())
        std::erase_if(_members, [](const auto& member) { return member.expired(); });
    _members.push_back(object);

    Injector injector(*this, injected, object.get());
    object->Inject(injector);
    injected.push_back(object);
}

void Context::AnnounceCreated(const Objects& injected) {
    for (const auto& object : injected)
        if (!object->IsDestroyed() && std::exchange(object->_awaitsCreation, false))
            object->OnCreated();
}

} // namespace engine
