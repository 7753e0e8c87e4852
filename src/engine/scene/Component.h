#pragma once

#include "engine/data/Codecs.h"
#include "engine/task/Memory.h"
#include "engine/task/Object.h"

namespace engine {

class Collider;
class Graphic;
class IDisplayModifier;
class Node;
class Renderer;

/// A behaviour on a node.
///
/// Its life: the scene file sets its fields; `Inject`; `OnCreated` (also on an inactive node);
/// `OnEnable`; `Start`; `Update` and `LateUpdate` each frame; `OnDisable`; `OnDestroy`. Its tasks and
/// listeners go on while it is inactive.
class Component : public Object {
public:
    /// Its node holds it until it is removed.
    static constexpr bool HELD_UNTIL_REMOVED = true;

    Node& GetNode() const { return *_node; }
    /// Whether it stands on a node that is still there.
    bool HasNode() const { return static_cast<bool>(_node); }

    bool IsEnabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    /// Enabled, on a node that is active with all its ancestors.
    bool IsActiveAndEnabled() const { return _isLive; }
    /// Cancelled at the next `OnDisable`: for work that stops with the component's activity.
    CancellationToken ActiveToken();

    /// A field by its name in scene files; null when there is none of that type. Whoever writes
    /// through it calls `OnFieldsChanged` and `MarkLayoutChanged` afterwards.
    template <class M>
    M* FieldAddress(std::string_view name) {
        const Field* field = Table().Find(name);
        return field ? field->Address<M>(dynamic_cast<void*>(this)) : nullptr;
    }
    virtual void OnFieldsChanged() {}
    /// Itself when it draws, and otherwise null. The drawing asks this of every component in the tree each
    /// frame, for which a cast costs many times as much.
    virtual Renderer* AsRenderer() { return nullptr; }
    /// The same for a graphic of a screen, and for what changes how its node is shown: each look at what the
    /// screens show, as at what lies under the pointer, asks this of every component of their trees.
    virtual Graphic* AsGraphic() { return nullptr; }
    virtual const IDisplayModifier* AsDisplayModifier() const { return nullptr; }
    /// The same for a shape of the world, which the rooms' union looks for below it every frame.
    virtual Collider* AsCollider() { return nullptr; }
    /// Asks the processor for the memory that drawing it will read, in two steps, since the second follows
    /// pointers that the first fetched: its own object, and what that points to. See `Node::Prefetch`.
    /// By default, the first lines of the object and nothing more. Changes nothing.
    virtual void Prefetch(int step) const {
        if (step == 0)
            PrefetchMemory(this, 2 * CACHE_LINE);
    }
    /// Something that this component's part in laying out reads has changed; see `Node::MarkLayoutChanged`.
    void MarkLayoutChanged();
    /// Whether its late update only places what is drawn; see `PlacesOnlyWhatIsDrawn`.
    bool LateUpdatesOnlyWhenDrawn() const { return _lateUpdatesOnlyWhenDrawn; }

protected:
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    /// Once, before the first update.
    virtual void Start() {}
    /// The node's rectangle has changed size.
    virtual void OnResized() {}
    /// The node may have moved in the world, for a node that asked with `Node::ReportMoves`. Called from
    /// inside the change, so it only takes note: it changes no node.
    virtual void OnMoved() {}
    /// Says that its `LateUpdate` does nothing but place what is drawn, as a tip keeping clear of the HUD:
    /// while the window is minimised nothing is drawn, and it is not called; the first frame after the
    /// window comes back calls it again before that frame is drawn. What the game decides from, such as
    /// timers or what the camera follows, has no place in such a late update.
    void PlacesOnlyWhatIsDrawn() { _lateUpdatesOnlyWhenDrawn = true; }

private:
    friend class Node;
    friend class NodeBuilder;
    friend class Stage;

    // A component that does not override one of these is not called for it again.
    virtual void Update();
    virtual void LateUpdate();

    void Retire() final;
    void Release() final;
    const FieldTable& Table() const;
    /// Calls `OnEnable` or `OnDisable` if the component's state asks for it.
    void SyncActivity();

    Ref<Node> _node;
    std::optional<CancellationSource> _activity;
    bool _enabled = true;
    bool _isReady = false;
    bool _isRetired = false;
    bool _isLive = false;
    bool _hasStarted = false;
    bool _isScheduled = false;
    bool _updates = true;
    bool _lateUpdates = true;
    bool _lateUpdatesOnlyWhenDrawn = false;
};

/// A kind of component that scene files can name.
struct ComponentType {
    /// Null when there is none.
    static const ComponentType* Find(std::string_view name);
    static const ComponentType* Find(const std::type_info& type);
    /// Refuses a name that another kind has already, and says so on the standard error, naming both.
    static bool Register(ComponentType type);

    std::string name;
    const std::type_info* type;
    std::shared_ptr<Component> (*make)();
    const FieldTable& (*fields)();
};

/// Lets scene files name T. One constant in T's source file does it:
///
///     const RegisterComponent<EggSlotEntity> REGISTERED;
template <class... Types>
struct RegisterComponent {
    RegisterComponent() { (Register<Types>(TypeName<Types>()), ...); }
    /// For a class that shares its name with one in another namespace.
    explicit RegisterComponent(const std::string& name) { (Register<Types>(name), ...); }

private:
    template <class T>
    static void Register(std::string name) {
        ComponentType::Register({std::move(name), &typeid(T),
                                 []() -> std::shared_ptr<Component> { return std::make_shared<T>(); },
                                 FieldsOf<T>});
    }
};

} // namespace engine
