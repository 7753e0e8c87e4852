#include "engine/ui/DisplayList.h"

#include "engine/render/DrawQueue.h"
#include "engine/scene/Stage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

/// Answers whether one of the node's modifiers catches the pointer.
bool ApplyModifiers(const Node& node, DisplayState& state) {
    bool catches = false;
    for (const auto& component : node.ComponentSpan()) {
        const IDisplayModifier* modifier = component->AsDisplayModifier();
        if (modifier && component->IsActiveAndEnabled()) {
            modifier->Modify(state);
            catches |= modifier->CatchesPointer();
        }
    }
    return catches;
}

DisplayState InheritedBy(const Node& node) {
    const Ref<Node> parent = node.Parent();
    if (!parent)
        return {};
    DisplayState state = InheritedBy(*parent);
    ApplyModifiers(*parent, state);
    return state;
}

bool IsSwitchedOff(const Node& node) {
    const Ref<Canvas> canvas = node.Get<Canvas>();
    return !node.IsActiveInHierarchy() || (canvas && !canvas->IsEnabled());
}

/// Hands `take` the items of the part of a canvas from `node` down, in the order of its tree.
template <class Take>
void Walk(Node& node, DisplayState state, const Take& take) {
    if (IsSwitchedOff(node))
        return;
    const bool catches = ApplyModifiers(node, state);
    DisplayItem item{&node, nullptr, state, state.toScreen * node.ToWorld(), node.LocalRect()};
    if (catches)
        take(item);
    for (const auto& component : node.ComponentSpan()) {
        item.graphic = component->AsGraphic();
        if (item.graphic && item.graphic->IsActiveAndEnabled())
            take(item);
    }
    for (const auto& child : node.ChildSpan())
        Walk(*child, state, take);
}

/// The outermost canvases that show, in the order of the trees, as a walk from the roots that stops at the
/// first canvas would find them: the world has many nodes and few canvases.
std::vector<Node*> OutermostShown() {
    std::vector<std::pair<std::vector<size_t>, Node*>> outermost;
    for (const Canvas* canvas : Canvas::All()) {
        Node& node = canvas->GetNode();
        if (!node.IsActiveInHierarchy() || node.Get<Canvas>() != canvas)
            continue;
        const Ref<Node> parent = node.Parent();
        if (parent && parent->GetInParents<Canvas>())
            continue;
        if (std::optional<std::vector<size_t>> place = Stage::Current().PlaceOf(node))
            outermost.emplace_back(std::move(*place), &node);
    }
    std::ranges::sort(outermost);
    std::vector<Node*> nodes;
    nodes.reserve(outermost.size());
    for (const auto& [place, node] : outermost)
        nodes.push_back(node);
    return nodes;
}

/// Whether `item`, coming after `top` in a list, takes a press at `point` from it.
bool TakesFrom(const DisplayItem* top, const DisplayItem& item, Vec2 point,
               const std::function<bool(const DisplayItem&)>& skip) {
    return (!top || item.state.sorting >= top->state.sorting) && item.Catches(point) && !(skip && skip(item));
}

} // namespace

void DisplayState::ScaleAbout(Vec2 centre, float scale) {
    effect = effect * Affine{{scale, 0}, {0, scale}, centre * (1 - scale)};
}

bool DisplayItem::Catches(Vec2 point) const {
    return state.blocksPointer && (!graphic || graphic->BlocksPointer()) && transform.Determinant() != 0 &&
           (!state.clip || state.clip->Contains(point)) && rect.Contains(transform.Inverse().Point(point));
}

DisplayList DisplayList::Of(Node& node) {
    DisplayList list;
    list.Add(node, InheritedBy(node));
    return list;
}

DisplayList DisplayList::OfStage() {
    DisplayList list;
    for (Node* node : OutermostShown())
        list.Add(*node, InheritedBy(*node));
    return list;
}

std::optional<DisplayItem> DisplayList::TopOnStage(Vec2 point,
                                                   const std::function<bool(const DisplayItem&)>& skip) {
    // The same walk as the list's, keeping only the item that would be found in it.
    std::optional<DisplayItem> top;
    for (Node* node : OutermostShown())
        Walk(*node, InheritedBy(*node), [&](const DisplayItem& item) {
            if (TakesFrom(top ? &*top : nullptr, item, point, skip))
                top = item;
        });
    return top;
}

void DisplayList::Draw(std::span<const DisplayItem> items, DrawQueue& queue) {
    queue.SetSpace(Space::Screen);
    for (const auto& [node, graphic, state, transform, rect] : items) {
        if (!graphic || state.tint.a <= 0)
            continue;
        queue.SetSorting(state.sorting);
        if (state.clip)
            queue.PushClip(state.effect.Bounds(*state.clip));
        graphic->Draw(queue, state.effect * transform, rect, state.tint);
        if (state.clip)
            queue.PopClip();
    }
}

const DisplayItem* DisplayList::HitAt(Vec2 point, const std::function<bool(const DisplayItem&)>& skip) const {
    const DisplayItem* top = nullptr;
    for (const DisplayItem& item : _items)
        if (TakesFrom(top, item, point, skip))
            top = &item;
    return top;
}

void DisplayList::Add(Node& node, DisplayState state) {
    Walk(node, std::move(state), [this](const DisplayItem& item) { _items.push_back(item); });
}

} // namespace engine
