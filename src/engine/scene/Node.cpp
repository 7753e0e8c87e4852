/*
 * Keeps the tree of nodes: its links, which nodes are active and where each one lies. A parent
 * holds its children by shared pointers, and their pointers back to it are cleared when it goes.
 * Activity, sizes and stale transforms spread down the tree, while layout marks climb to the root.
 * World transforms are worked out only when ToWorld is asked. The counters are shared by all nodes
 * and only grow, so comparing two readings shows whether something changed between them.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Scene.h"
#include "engine/task/Log.h"

#include <deque>

namespace engine {
namespace {

uint64_t layoutChangesMarked = 0;
uint64_t structureChanges = 0;
uint64_t activityChanges = 0;
uint64_t countedMoves = 0;

} // namespace

Node::~Node() {
    if (!_children.empty())
        ++structureChanges;
    // A child that is held elsewhere can outlive this node and must not follow a dangling pointer.
    for (const auto& child : _children)
        child->_parent = nullptr;
}

std::string Node::Path() const {
    return _parent ? _parent->Path() + "/" + _name : _name;
}

void Node::SetActive(bool active) {
    if (std::exchange(_isActive, active) != active) {
        ++activityChanges;
        MarkLayoutChanged();
        RefreshActivity();
    }
}

Ref<Scene> Node::GetScene() const {
    // Only a root stores its scene; SetParent clears the field on a node that gets a parent.
    return _parent ? _parent->GetScene() : _scene;
}

void Node::SetParent(const Ref<Node>& parent, Keep keep) {
    Node* newParent = parent.Identity() ? &*parent : nullptr;
    // IsWithin counts the node itself, so this refuses the node as its own parent as well as its
    // descendants.
    if (newParent && newParent->IsWithin(*this))
        throw std::logic_error("'" + _name + "' cannot be put inside itself");
    // World placement is read before the links change, since afterwards the same calls would
    // answer for the new parent.
    const Vec2 position = keep == Keep::World ? Position() : Vec2{};
    const float rotation = Rotation();
    const Vec2 scale = WorldScale();

    // The sibling list may hold the last shared pointer to this node, and erasing it would then
    // free the node in mid-call.
    const auto self = Shared(this);
    const Ref<Scene> scene = GetScene();
    ++structureChanges;
    // The old parent's layout loses a child, so its chain is marked while the link still exists.
    // The new chain is marked after the move.
    if (_parent)
        _parent->MarkLayoutChanged();
    std::erase(Siblings(), self);
    _parent = newParent;
    _scene = newParent ? Ref<Scene>() : scene;
    Siblings().push_back(self);
    MarkLayoutChanged();
    RefreshRect();

    if (keep == Keep::World) {
        const Vec2 outer = _parent ? _parent->WorldScale() : Vec2{1, 1};
        // A world scale of 2 under a parent whose world scale is 4 gives a local scale of 0.5.
        // Under a parent flattened to 0 no local scale could restore it, so the old one stays.
        if (outer.x != 0 && outer.y != 0)
            SetLocalScale(scale / outer);
        SetRotation(rotation);
        SetPosition(position);
    }
    RefreshActivity();
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (_parent && _parent->IsWithin(ancestor));
}

Ref<Node> Node::CreateChild(std::string name) {
    const Ref<Node> child = GetScene()->CreateNode(std::move(name));
    child->SetParent(this);
    return child;
}

std::vector<Ref<Node>> Node::Children() const {
    std::vector<Ref<Node>> children;
    for (const auto& child : _children)
        if (!child->IsDestroyed())
            children.emplace_back(child);
    return children;
}

void Node::DestroyChildren() {
    // Children returns a copy, so nodes that leave _children while being destroyed do not disturb
    // the loop.
    for (const Ref<Node>& child : Children())
        child->Destroy();
}

// Follows the first living child that matches at each level and does not go back: if two children
// are named "a" and only the second has a "b", "a/b" finds nothing.
Ref<Node> Node::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    for (const auto& child : _children)
        if (child->_name == path.substr(0, slash) && !child->IsDestroyed())
            return slash == path.npos ? child : child->Find(path.substr(slash + 1));
    return {};
}

Ref<Node> Node::FindDescendant(std::string_view name) {
    // Searches breadth first, starting with this node itself, so the match nearest to it wins.
    for (std::deque<Node*> queue{this}; !queue.empty(); queue.pop_front()) {
        if (queue.front()->_name == name)
            return queue.front();
        for (const auto& child : queue.front()->_children)
            if (!child->IsDestroyed())
                queue.push_back(child.get());
    }
    return {};
}

int Node::SiblingIndex() const {
    int index = 0;
    for (const auto& sibling : Siblings()) {
        if (sibling.get() == this)
            break;
        index += !sibling->IsDestroyed();
    }
    return index;
}

// The index counts living siblings only. With A, a destroyed D and B in the list, index 1 lands
// right after A and index 2 after B. An index past the end puts the node last, and 0 or less puts
// it first.
void Node::SetSiblingIndex(int index) {
    const auto self = Shared(this);
    auto& siblings = Siblings();
    std::erase(siblings, self);
    auto place = siblings.begin();
    for (; place != siblings.end() && index > 0; ++place)
        index -= !(*place)->IsDestroyed();
    siblings.insert(place, self);
    MarkLayoutChanged();
}

void Node::SetLocalRotation(float degrees) {
    if (std::exchange(_rotation, degrees) != degrees)
        InvalidateTransform();
}

void Node::SetLocalScale(Vec2 scale) {
    if (std::exchange(_scale, scale) != scale)
        InvalidateTransform();
}

void Node::SetPosition(Vec2 position) {
    SetLocalPosition(_parent ? _parent->WorldToLocal(position) : position);
}

float Node::Rotation() const {
    if (!_parent)
        return _rotation;
    // A mirrored parent turns its children the other way.
    return _parent->Rotation() + (_parent->ToWorld().Determinant() < 0 ? -_rotation : _rotation);
}

void Node::SetRotation(float degrees) {
    // Undoes what Rotation adds. Under a mirrored parent turned by 30, asking for 50 gives a turn
    // of 20, stored as -20, and Rotation reads 30 + 20 = 50 again.
    const float turn = degrees - (_parent ? _parent->Rotation() : 0);
    SetLocalRotation(_parent && _parent->ToWorld().Determinant() < 0 ? -turn : turn);
}

Vec2 Node::WorldScale() const {
    return _parent ? _parent->WorldScale() * _scale : _scale;
}

const Affine& Node::ToWorld() const {
    // Asking the parent makes it fresh too, so a fresh node has only fresh ancestors.
    // InvalidateTransform relies on this when it stops at a stale node.
    if (std::exchange(_isTransformStale, false)) {
        const Affine local = Affine::From(LocalPosition(), _rotation, _scale);
        _toWorld = _parent ? _parent->ToWorld() * local : local;
    }
    return _toWorld;
}

void Node::SetAnchors(Vec2 min, Vec2 max) {
    _anchorMin = min;
    _anchorMax = max;
    RefreshRect();
}

void Node::SetPivot(Vec2 pivot) {
    // A new pivot leaves the size alone, so RefreshRect would return before marking the layout.
    if (std::exchange(_pivot, pivot) != pivot)
        MarkLayoutChanged();
    RefreshRect();
}

void Node::SetAnchoredPosition(Vec2 position) {
    if (std::exchange(_anchoredPosition, position) != position)
        InvalidateTransform();
}

void Node::SetSizeDelta(Vec2 delta) {
    _sizeDelta = delta;
    RefreshRect();
}

void Node::SetSize(Vec2 size) {
    // RefreshRect adds the span back. In a parent 800 wide, with anchors at 0 and 1, a size of 600
    // is stored as a delta of -200.
    SetSizeDelta(size - AnchorSpan());
}

void Node::SetOffsets(Vec2 min, Vec2 max) {
    // The position is that of the pivot: offsets 10 and 110 with a pivot of 0.5 give 60, and a
    // size delta of 100. It can be set directly because SetSizeDelta invalidates the transform
    // even when the size stays the same.
    _anchoredPosition = min + (max - min) * _pivot;
    SetSizeDelta(max - min);
}

void Node::MarkLayoutChanged() {
    ++layoutChangesMarked;
    // Every node up to the root, even past one that is marked already: a pass that did not reach an
    // inactive part of the tree leaves its marks in place.
    for (Node* node = this; node; node = node->_parent)
        node->_layoutChanged = true;
}

uint64_t Node::LayoutChangesMarked() {
    return layoutChangesMarked;
}

uint64_t Node::StructureChanges() {
    return structureChanges;
}

void Node::NoteStructureChange() {
    ++structureChanges;
}

uint64_t Node::ActivityChanges() {
    return activityChanges;
}

uint64_t Node::CountedMoves() {
    return countedMoves;
}

void Node::Retire() {
    _isRetired = true;
    ++structureChanges;
    MarkLayoutChanged();
    RefreshActivity();
}

void Node::ListParts(Objects& parts) const {
    parts.insert(parts.end(), _components.begin(), _components.end());
    parts.insert(parts.end(), _children.begin(), _children.end());
}

void Node::Release() {
    ++structureChanges;
    // With neither parent nor scene the node is in no list, and Siblings would go through an empty
    // _scene.
    if (_parent || _scene)
        std::erase(Siblings(), Shared(this));
    for (const auto& child : _children)
        child->_parent = nullptr;
    _parent = nullptr;
    _children.clear();
    _components.clear();
}

bool Node::Visit(Inactive inactive, const std::function<bool(const Node&)>& visit) const {
    // The first false from visit ends the whole walk. Destroyed children are left out unless this
    // node is destroyed as well, so a dying tree can still be walked. The node that the walk
    // starts from is visited even when inactive.
    return visit(*this) && std::ranges::all_of(_children, [&](const auto& child) {
               const bool isLeftOut = (child->IsDestroyed() && !IsDestroyed()) ||
                                      (inactive == Inactive::Skip && !child->_isActive);
               return isLeftOut || child->Visit(inactive, visit);
           });
}

std::vector<std::shared_ptr<Node>>& Node::Siblings() const {
    return _parent ? _parent->_children : _scene->_roots;
}

void Node::Attach(const std::shared_ptr<Component>& component) {
    ++structureChanges;
    component->_node = this;
    component->_awaitsCreation = true;
    _components.push_back(component);
    MarkLayoutChanged();
}

void Node::AddAndStart(const std::shared_ptr<Component>& component, Context* owner) {
    Attach(component);
    if (owner)
        owner->Adopt({component});
    else
        GetScene()->Adopt({component});
    // Set only after a context has adopted the component, since SyncActivity lets nothing go live
    // before it is ready.
    component->_isReady = true;
    component->SyncActivity();
}

void Node::RefreshActivity() {
    // All flags first, so that every component that is told finds the whole tree in its new state.
    std::vector<std::shared_ptr<Component>> affected;
    // The list shares ownership, so a callback may remove components or nodes without upsetting
    // the loop below.
    UpdateActiveFlags(affected);
    for (const auto& component : affected)
        component->SyncActivity();
}

void Node::UpdateActiveFlags(std::vector<std::shared_ptr<Component>>& affected) {
    const bool active = _isActive && !_isRetired && (!_parent || _parent->_isActiveInHierarchy);
    // Descendants depend on this node only through this flag, so if it stays the same the branch
    // needs no visit.
    if (std::exchange(_isActiveInHierarchy, active) == active)
        return;
    affected.insert(affected.end(), _components.begin(), _components.end());
    for (const auto& child : _children)
        child->UpdateActiveFlags(affected);
}

Vec2 Node::AnchorPoint() const {
    // Measured from the parent's pivot: with a parent 200 wide, its pivot at 0.5 and both anchors
    // at 1, the result is 100, its right edge.
    return _parent ? (_anchorMin + (_anchorMax - _anchorMin) * _pivot - _parent->_pivot) * _parent->_size
                   : Vec2{};
}

Vec2 Node::AnchorSpan() const {
    return _parent ? (_anchorMax - _anchorMin) * _parent->_size : Vec2{};
}

void Node::RefreshRect() {
    // Comes before the size check because new anchors or a new pivot can move the node without
    // resizing it.
    InvalidateTransform();
    const Vec2 size = AnchorSpan() + _sizeDelta;
    if (std::exchange(_size, size) == size)
        return;
    MarkLayoutChanged();
    // Both loops run over copies, since OnResized may add or remove children and components.
    for (const auto& child : std::vector(_children)) {
        // A child can be fitted to this node without being resized itself.
        child->_layoutChanged = true;
        child->RefreshRect();
    }
    for (const auto& component : std::vector(_components))
        if (component->_isReady && !component->IsDestroyed())
            Guarded([&] { component->OnResized(); });
}

void Node::InvalidateTransform() {
    // Below a stale node all are stale already.
    if (std::exchange(_isTransformStale, true))
        return;
    // Reached only when a fresh transform turns stale, so several moves between two calls of
    // ToWorld count and report once.
    if (_countsMoves)
        ++countedMoves;
    if (_reportsMoves)
        for (const auto& component : _components)
            component->OnMoved();
    for (const auto& child : _children)
        child->InvalidateTransform();
}

void Node::Prefetch(int step) const {
    // Each step reads through pointers that the step before has fetched, so callers go through
    // them in order, leaving time between. Steps 3 and 4 become the components' own steps 0 and 1.
    switch (step) {
    case 0: PrefetchMemory(this, sizeof(Node)); break;
    case 1:
        __builtin_prefetch(_components.data());
        __builtin_prefetch(_children.data());
        break;
    case 2:
        for (const std::shared_ptr<Component>& component : _components) {
            PrefetchMemory(component.get(), CACHE_LINE);
        }
        break;
    default:
        for (const std::shared_ptr<Component>& component : _components) {
            component->Prefetch(step - 3);
        }
        break;
    }
}

} // namespace engine
