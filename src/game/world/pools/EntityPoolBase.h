#pragma once

#include "game/world/SceneEntity.h"

namespace game {

/// The entities of one kind that are in the pond, by GUID and in the order of their registration.
///
/// A pool only refers to its entities: the scene owns them. Lists are copies, and so are safe to walk
/// while entities come and go.
template <class T>
class EntityPoolBase : public Object {
public:
    using List = std::vector<Ref<T>>;

    const OrderedMap<std::string, Ref<T>>& EntityDict() const { return _entityDict; }
    List Entities() const {
        return Where([](const T&) { return true; });
    }
    int GetEntityNum() const { return static_cast<int>(_entityDict.size()); }
    /// Logs an error when there is none.
    Ref<T> GetEntityByGuid(const std::string& guid) const {
        if (!_entityDict.contains(guid))
            Log::Error("Unable to find entity with GUID {}", guid);
        return _entityDict.ValueOr(guid);
    }

    /// The entity takes the GUID, and leaves the pool again by `DestroySelf`.
    void RegisterEntity(const std::string& guid, const Ref<T>& entity) {
        // Through the virtual method, so that a pool's own rule for leaving applies.
        entity->OnSelfRegistered(guid, this, &EntityPoolBase::DeregisterEntity);
        if (_entityDict.contains(guid))
            Log::Warning("Entity {} is already registered", guid);
        _entityDict[guid] = entity;
        OnEntityRegistered.Raise();
        SaveEntity(guid, entity);
    }

    virtual void DeregisterEntity(const std::string& guid) {
        _entityDict.erase(guid);
        OnEntityDeregistered.Raise();
    }

    /// Forgets every entity without telling anyone. The save is left as it is.
    void CleanUp() { _entityDict.clear(); }

    Event<> OnEntityRegistered;
    Event<> OnEntityDeregistered;

protected:
    /// Those that pass the test, leaving out any that have gone with their scene.
    template <class Test>
    List Where(Test test) const {
        List found;
        for (const auto& [guid, entity] : _entityDict)
            if (entity && std::invoke(test, *entity))
                found.push_back(entity);
        return found;
    }

    /// The longest of the entities' countdowns in seconds, and no less than -1.
    template <class Countdown>
    static int LongestWait(const List& entities, Countdown countdown) {
        int longest = -1;
        for (const Ref<T>& entity : entities)
            longest = std::max<int>(longest, std::invoke(countdown, *entity));
        return longest;
    }

    /// An empty filter lets everything through.
    static bool Passes(const std::string& filter, const std::string& value) {
        return filter.empty() || filter == value;
    }

private:
    /// For the kinds whose records enter the save with their registration.
    virtual void SaveEntity(const std::string&, const Ref<T>&) {}

    OrderedMap<std::string, Ref<T>> _entityDict;
};

} // namespace game
