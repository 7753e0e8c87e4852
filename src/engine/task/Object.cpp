/*
 * Destroys objects in two stages. Doom marks an object and its parts as destroyed and cancels
 * their tokens; Remove, at once or when the loop calls it, unwinds their tasks, runs OnDestroy and
 * releases them. The shared Life shows each stage to every Ref and can outlive the object.
 */
#include "engine/task/Object.h"

#include "engine/data/Names.h"
#include "engine/task/Log.h"
#include "engine/task/Loop.h"

#include <atomic>

namespace engine {

using Status = detail::Life::Status;

std::string detail::TaggedName(const std::type_info& tag) {
    const std::string name = TypeName(tag);
    // In Tag<Node>, find gives 3, so start is 4 and the length 9 - 4 - 1 = 4, which leaves Node.
    const size_t start = name.find('<') + 1;
    return name.substr(start, name.size() - start - 1);
}

void detail::ThrowMissing(const std::type_info& tag, bool wasSet) {
    throw MissingReference(fmt::format("Missing reference: the {} {}", TaggedName(tag),
                                       wasSet ? "has been destroyed" : "is not set"));
}

Object::Object() : _life(std::make_shared<detail::Life>()) {
    static std::atomic<int> lastID = 0;
    _instanceID = ++lastID;
    _life->object = this;
}

Object::~Object() {
    _life->status = Status::Removed;
    if (_destruction)
        _destruction->Cancel();
}

void Object::Destroy() {
    if (Objects doomed = Doom(); !doomed.empty())
        Loop::Current().RemoveLater(std::move(doomed));
}

void Object::DestroyNow() {
    Remove(Doom());
}

CancellationToken Object::DestroyToken() const {
    if (!_destruction)
        _destruction.emplace();
    if (IsDestroyed())
        _destruction->Cancel();
    return _destruction->Token();
}

std::string Object::ClassName() const {
    return TypeName(typeid(*this));
}

Object::Objects Object::Doom() {
    // The flag is set before Retire, so that a Destroy called from inside it finds nothing to do.
    if (IsDestroyed() || std::exchange(_retiring, true))
        return {};
    Objects doomed{shared_from_this()};
    Retire();
    DoomWithParts(doomed);
    return doomed;
}

void Object::DoomWithParts(Objects& objects) {
    for (const auto& object : objects)
        object->_life->status = std::max(object->_life->status, Status::Destroyed);

    // The list grows as it is walked. A part that is destroyed already is on this list or an earlier one.
    for (size_t i = 0; i < objects.size(); ++i) {
        Objects parts;
        objects[i]->ListParts(parts);
        for (auto& part : parts) {
            if (part->IsDestroyed())
                continue;
            // Marked before it is listed, so that a part with two owners is added once.
            part->_life->status = Status::Destroyed;
            objects.push_back(std::move(part));
        }
    }

    // Cancelled only after all are marked, so whatever this sets off sees the whole group
    // destroyed.
    for (const auto& object : objects)
        if (object->_destruction)
            object->_destruction->Cancel();
}

void Object::Remove(Objects objects) {
    for (const auto& object : objects)
        object->Unwind();
    // Parts may have been added since the objects were destroyed.
    DoomWithParts(objects);
    for (const auto& object : objects)
        if (!object->_awaitsCreation)
            Guarded([&] { object->OnDestroy(); });
    // Waits until every OnDestroy has run, because using a Ref to a Removed object throws.
    for (const auto& object : objects)
        object->_life->status = Status::Removed;
    for (const auto& object : objects)
        object->Release();
}

} // namespace engine
