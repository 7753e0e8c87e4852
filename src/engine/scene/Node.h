#pragma once

#include "engine/scene/Component.h"

#include <span>
#include <typeinfo>

namespace engine {

class Context;
class Scene;

/// Whether a search takes in nodes that are not active.
enum class Inactive { Skip, Include };
/// What stays as it is when a node gets a new parent.
enum class Keep { Local, World };

/// A thing in a scene: a place in the tree, a transform, a rectangle and some components.
///
/// y is up, and angles are degrees counter-clockwise. The rectangle hangs between two anchors, which
/// are fractions of the parent's rectangle, and the node's position is its pivot. Things in the world
/// have no size, so for them the anchored position is simply the local one.
class Node final : public Object {
public:
    explicit Node(std::string name) : _name(std::move(name)) {}
    ~Node() override;

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// The names from the root down, joined by slashes.
    std::string Path() const;

    bool IsActive() const { return _isActive; }
    bool IsActiveInHierarchy() const { return _isActiveInHierarchy; }
    /// The components below are enabled or disabled inside this call.
    void SetActive(bool active);

    Ref<Scene> GetScene() const;
    Ref<Node> Parent() const { return _parent; }
    /// Makes this the last child of `parent`, or with none a root of its scene.
    void SetParent(const Ref<Node>& parent, Keep keep = Keep::Local);
    bool IsWithin(const Node& ancestor) const;
    Ref<Node> CreateChild(std::string name);
    /// A copy, without the destroyed ones.
    std::vector<Ref<Node>> Children() const;
    void DestroyChildren();
    /// A child by its name, or a descendant by names and slashes. Empty when there is none.
    Ref<Node> Find(std::string_view path) const;
    /// The nearest node of that name at any depth, this one included.
    Ref<Node> FindDescendant(std::string_view name);
    /// Later siblings are drawn over earlier ones.
    int SiblingIndex() const;
    /// The index is clamped.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

    Vec2 LocalPosition() const { return AnchorPoint() + _anchoredPosition; }
    void SetLocalPosition(Vec2 position) { SetAnchoredPosition(position - AnchorPoint()); }
    /// Never wrapped, so it can be turned through many circles.
    float LocalRotation() const { return _rotation; }
    void SetLocalRotation(float degrees);
    Vec2 LocalScale() const { return _scale; }
    void SetLocalScale(Vec2 scale);
    void SetLocalScale(float scale) { SetLocalScale({scale, scale}); }

    Vec2 Position() const { return ToWorld().origin; }
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);
    /// The product of the scales from the root down, signs included.
    Vec2 WorldScale() const;
    const Affine& ToWorld() const;
    Vec2 LocalToWorld(Vec2 point) const { return ToWorld().Point(point); }
    Vec2 WorldToLocal(Vec2 point) const { return ToWorld().Inverse().Point(point); }

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(Vec2 pivot);
    /// Where the pivot is, measured from its place between the anchors.
    Vec2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 position);
    /// How much larger the rectangle is than the space between its anchors.
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 delta);
    Vec2 Size() const { return _size; }
    void SetSize(Vec2 size);
    /// The rectangle's corners, each measured from its anchor.
    Vec2 OffsetMin() const { return _anchoredPosition - _sizeDelta * _pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + _sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    Rect LocalRect() const { return {-_pivot * _size, (1.0f - _pivot) * _size}; }
    Rect WorldRect() const { return ToWorld().Bounds(LocalRect()); }

    /// Makes, injects and enables a component.
    template <class T, class... Arguments>
    Ref<T> Add(Arguments&&... arguments) {
        const auto component = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        AddAndStart(component);
        return component;
    }
    /// The same, for a component that is to end with `owner` rather than with the scene that the node is
    /// in now: the node was made in one scene on its way to another.
    template <class T, class... Arguments>
    Ref<T> AddOwnedBy(Context& owner, Arguments&&... arguments) {
        const auto component = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        AddAndStart(component, &owner);
        return component;
    }

    // T is a component class or an interface. Each search gives an empty result when it finds nothing.
    template <class T>
    Ref<T> Get() const {
        for (const auto& component : _components)
            if (T* match = Match<T>(*component))
                return match;
        return {};
    }
    template <class T>
    std::vector<Ref<T>> GetAll() const {
        std::vector<Ref<T>> found;
        for (const auto& component : _components)
            if (T* match = Match<T>(*component))
                found.emplace_back(match);
        return found;
    }
    /// On this node or the nearest ancestor that has one.
    template <class T>
    Ref<T> GetInParents() const {
        const Ref<T> own = Get<T>();
        return own.Identity() || !_parent ? own : _parent->GetInParents<T>();
    }
    /// On this node or below it, depth first. The node itself is searched even when it is inactive.
    template <class T>
    Ref<T> GetInChildren(Inactive inactive = Inactive::Skip) const {
        Ref<T> found;
        Visit(inactive, [&](const Node& node) { return !(found = node.Get<T>()).Identity(); });
        return found;
    }
    template <class T>
    std::vector<Ref<T>> GetAllInChildren(Inactive inactive = Inactive::Skip) const {
        std::vector<Ref<T>> found;
        Visit(inactive, [&](const Node& node) {
            std::ranges::copy(node.GetAll<T>(), std::back_inserter(found));
            return true;
        });
        return found;
    }

    /// Something that laying out reads has changed here or below: a size, the pivot, whether the node
    /// shows, its children, its components or what they hold. The nodes above hear of it too, so that the
    /// next layout pass comes this far down; nodes are made with this set.
    void MarkLayoutChanged();
    bool IsLayoutChanged() const { return _layoutChanged; }
    /// For the layout pass, as it reaches the node.
    void ClearLayoutChanged() { _layoutChanged = false; }
    /// How many times a layout change has been marked anywhere; a test compares two counts.
    static uint64_t LayoutChangesMarked();
    /// How many times, anywhere, a node has been put under another or let go of, or a component added to one,
    /// taken from it or ended: what a search of a node's parents for a kind of component finds changes only
    /// when this count does. Many ask it every frame and keep their answer while the count stays.
    static uint64_t StructureChanges();
    /// For what ends or lets go of a component, which changes the count.
    static void NoteStructureChange();
    /// How many times, anywhere, a node has been made active or inactive: with `StructureChanges`, what a
    /// search below a node that skips the inactive finds changes only when one of the two counts does.
    static uint64_t ActivityChanges();
    /// From now on, the node's components hear through `OnMoved` when its place, turn, scale or rectangle in
    /// the world may have changed: once, the first time after the node's transform was last worked out.
    void ReportMoves() { _reportsMoves = true; }
    /// From now on, a move of the node in the world, as `ReportMoves` has it, adds to `CountedMoves`: what
    /// keeps the places of a few nodes from one frame to the next asks whether any of them may have moved
    /// without a look at each.
    void CountMoves() { _countsMoves = true; }
    bool CountsMoves() const { return _countsMoves; }
    static uint64_t CountedMoves();

    /// For walks over many nodes, which would otherwise wait on each one's memory in turn: asks the
    /// processor to fetch a part of what the walk reads of this node. A walk calls it for the nodes ahead
    /// of it with each step from 0 to `PREFETCH_STEPS - 1` in turn, a few nodes apart, since each step
    /// follows pointers that the one before fetched: the node, the lists of its children and components,
    /// the start of each component, and then what each says it reads. Changes nothing.
    void Prefetch(int step) const;
    static constexpr int PREFETCH_STEPS = 5;

    // For walks that run every frame and change nothing. Destroyed ones stay until the frame ends.
    std::span<const std::shared_ptr<Node>> ChildSpan() const { return _children; }
    std::span<const std::shared_ptr<Component>> ComponentSpan() const { return _components; }

private:
    friend class Component;
    friend class NodeBuilder;
    friend class Scene;

    /// A node that is being destroyed can still find what goes with it. A renderer is told by a virtual call,
    /// which costs far less than a cast: many look for the renderer of what they follow every frame. So is a
    /// kind of renderer, graphic or shape, which only such a component can be, and a class that nothing
    /// derives from is told by its type alone: a cast that fails climbs every class of the component and
    /// compares their names, and the screens' areas look for pictures and canvases every frame.
    template <class T>
    T* Match(Component& component) const {
        if (component.IsDestroyed() && !IsDestroyed())
            return nullptr;
        if constexpr (std::same_as<T, Renderer>)
            return component.AsRenderer();
        else if constexpr (std::same_as<T, Graphic>)
            return component.AsGraphic();
        else if constexpr (std::same_as<T, Collider>)
            return component.AsCollider();
        else if constexpr (std::is_base_of_v<Renderer, T>)
            return Narrow<T>(component.AsRenderer());
        else if constexpr (std::is_base_of_v<Graphic, T>)
            return Narrow<T>(component.AsGraphic());
        else if constexpr (std::is_base_of_v<Collider, T>)
            return Narrow<T>(component.AsCollider());
        else if constexpr (std::is_final_v<T> && std::is_base_of_v<Component, T>)
            return Narrow<T>(&component);
        else
            return dynamic_cast<T*>(&component);
    }
    /// `T` from one of its bases, or null.
    template <class T, class Base>
    static T* Narrow(Base* base) {
        if (!base)
            return nullptr;
        if constexpr (std::is_final_v<T>)
            return typeid(*base) == typeid(T) ? static_cast<T*>(base) : nullptr;
        else
            return dynamic_cast<T*>(base);
    }

    void Retire() override;
    void ListParts(Objects& parts) const override;
    void Release() override;

    /// Stops, and answers false, when `visit` does.
    bool Visit(Inactive inactive, const std::function<bool(const Node&)>& visit) const;
    std::vector<std::shared_ptr<Node>>& Siblings() const;
    void Attach(const std::shared_ptr<Component>& component);
    void AddAndStart(const std::shared_ptr<Component>& component, Context* owner = nullptr);
    void RefreshActivity();
    void UpdateActiveFlags(std::vector<std::shared_ptr<Component>>& affected);
    Vec2 AnchorPoint() const;
    Vec2 AnchorSpan() const;
    void RefreshRect();
    void InvalidateTransform();

    std::string _name;
    /// The parent owns its children, and clears this when it lets go of one.
    Node* _parent = nullptr;
    /// Set on roots only.
    Ref<Scene> _scene;
    std::vector<std::shared_ptr<Node>> _children;
    std::vector<std::shared_ptr<Component>> _components;

    Vec2 _anchoredPosition{};
    float _rotation = 0;
    Vec2 _scale{1, 1};
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{};
    Vec2 _size{};
    mutable Affine _toWorld;
    mutable bool _isTransformStale = true;

    bool _isActive = true;
    bool _isActiveInHierarchy = true;
    bool _isRetired = false;
    bool _layoutChanged = true;
    bool _reportsMoves = false;
    bool _countsMoves = false;
};

namespace detail {
/// The node that a scene file's "#Name" or "#Name/Child" means; empty for an empty text.
Ref<Node> ResolveReference(const Json& json, Reader& reader);
} // namespace detail

/// In a scene file "#Name" is the nearest node of that name, and "#" the component's own. A reference
/// to a component means the first one on that node or below it.
template <class T>
struct Codec<Ref<T>> {
    static void Read(const Json& json, Ref<T>& value, Reader& reader) {
        const Ref<Node> node = detail::ResolveReference(json, reader);
        if constexpr (std::same_as<T, Node>) {
            value = node;
        } else {
            value = node ? node->GetInChildren<T>(Inactive::Include) : Ref<T>();
            if (node && !value)
                reader.Fail(json, "'" + node->Name() + "' has no " + TypeName<T>());
        }
    }
};

} // namespace engine
