/*
 * Moves components between live and idle, and keeps the table of component kinds that scene files
 * look up by name. Enabling and retiring end in SyncActivity, which compares the wanted state with
 * the last one and calls OnEnable or OnDisable only on a difference. Static RegisterComponent
 * objects fill the table before main.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Stage.h"
#include "engine/task/Log.h"

namespace engine {
namespace {

struct Registry {
    std::map<std::string, ComponentType, std::less<>> byName;
    // Points at the values in byName, whose addresses a std::map keeps as it grows.
    std::map<std::type_index, const ComponentType*> byType;
};

Registry& TheRegistry() {
    // Built on first use, so static constructors in other source files can register in whatever
    // order they run.
    static Registry registry;
    return registry;
}

} // namespace

void Component::Update() {
    // This body runs only for a class without its own Update, so one call is enough to learn that
    // no more are needed.
    _updates = false;
    Stage::NoteUnscheduling();
}

void Component::LateUpdate() {
    _lateUpdates = false;
    Stage::NoteUnscheduling();
}

void Component::SetEnabled(bool enabled) {
    if (std::exchange(_enabled, enabled) != enabled)
        MarkLayoutChanged();
    SyncActivity();
}

void Component::MarkLayoutChanged() {
    if (_node)
        _node->MarkLayoutChanged();
}

CancellationToken Component::ActiveToken() {
    // Made on first request and dropped on deactivation, so the next active spell gets a fresh
    // token. The link makes destruction cancel it too.
    if (!_activity)
        _activity = CancellationSource::Linked({DestroyToken()});
    return _activity->Token();
}

void Component::Retire() {
    _isRetired = true;
    Node::NoteStructureChange();
    MarkLayoutChanged();
    SyncActivity();
}

void Component::Release() {
    Node::NoteStructureChange();
    if (_node)
        std::erase_if(_node->_components, [this](const auto& component) { return component.get() == this; });
}

const FieldTable& Component::Table() const {
    const ComponentType* type = ComponentType::Find(typeid(*this));
    return type ? type->fields() : FieldsOf<Component>();
}

void Component::SyncActivity() {
    const bool shouldLive = _isReady && _enabled && !_isRetired && _node && _node->IsActiveInHierarchy();
    // The new state is stored before the callbacks run, so one that calls SetEnabled is compared
    // with the current state.
    if (shouldLive == std::exchange(_isLive, shouldLive))
        return;
    // Keeps the component alive if a callback removes it from its node.
    const auto kept = Shared(this);
    if (shouldLive) {
        Stage::Current().Schedule(kept);
        Guarded([this] { OnEnable(); });
    } else {
        Stage::NoteUnscheduling();
        if (const auto activity = std::exchange(_activity, std::nullopt))
            activity->Cancel();
        Guarded([this] { OnDisable(); });
    }
}

const ComponentType* ComponentType::Find(std::string_view name) {
    const auto entry = TheRegistry().byName.find(name);
    return entry == TheRegistry().byName.end() ? nullptr : &entry->second;
}

const ComponentType* ComponentType::Find(const std::type_info& type) {
    const auto entry = TheRegistry().byType.find(type);
    return entry == TheRegistry().byType.end() ? nullptr : entry->second;
}

bool ComponentType::Register(ComponentType type) {
    Registry& registry = TheRegistry();
    if (const auto known = registry.byName.find(type.name); known != registry.byName.end()) {
        // This runs before main, where a throw would end the program without a word of which two clash.
        fmt::print(stderr, "Two kinds of component are named {}: {} and {}. The second is refused.\n",
                   type.name, QualifiedTypeName(*known->second.type), QualifiedTypeName(*type.type));
        return false;
    }
    const auto entry = registry.byName.emplace(type.name, type).first;
    registry.byType.emplace(*type.type, &entry->second);
    return true;
}

} // namespace engine
