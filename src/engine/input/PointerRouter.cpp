#include "engine/input/PointerRouter.h"

#include "engine/input/PressThrough.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Shade.h"

#include <utility>

namespace engine {
namespace {

/// How far a pointer moves before it drags, in points.
constexpr float DRAG_THRESHOLD = 10;

template <class Handler>
bool IsLive(const Ref<Handler>& handler) {
    return handler && handler.template As<Component>()->IsActiveAndEnabled();
}

/// The nearest node, from `node` upwards, with a live handler that `accepts`.
template <class Handler>
Ref<Node> FindTarget(Ref<Node> node, const std::function<bool(const Handler&)>& accepts = {}) {
    for (; node; node = node->Parent()) {
        for (const Ref<Handler>& handler : node->GetAll<Handler>()) {
            if (IsLive(handler) && (!accepts || accepts(*handler))) {
                return node;
            }
        }
    }
    return {};
}

template <class Handler>
void Send(const Ref<Node> node, void (Handler::*method)(const PointerEventPtr&), const PointerEventPtr& event,
          Inactive inactive = Inactive::Skip) {
    if (!node) {
        return;
    }
    for (const Ref<Handler>& handler : node->GetAll<Handler>()) {
        if (inactive == Inactive::Include ? bool(handler) : IsLive(handler)) {
            Guarded([&] { (*handler.*method)(event); });
        }
    }
}

template <class Handler>
bool HasOwn(const Node& node) {
    return std::ranges::any_of(node.GetAll<Handler>(), IsLive<Handler>);
}

bool HasOwnHandler(const Node& node) {
    return HasOwn<IPointerDownHandler>(node) || HasOwn<IPointerClickHandler>(node) ||
           HasOwn<IDragHandler>(node);
}

bool HasHandler(const Ref<Node>& node) {
    return FindTarget<IPointerDownHandler>(node) || FindTarget<IPointerClickHandler>(node) ||
           FindTarget<IDragHandler>(node);
}

/// A shape stands for its owner: the nearest node, from the shape's own upwards, that takes presses, clicks
/// or drags. It lies where the owner's picture nearest to the shape is drawn, so that a fish swimming in
/// front of a pot is pressed before the pot. A shape whose owner draws nothing, such as the water that the
/// camera pans over, lies behind everything that does.
std::optional<Sorting> SortingOf(const Node& shape) {
    if (const Ref<Renderer> group = shape.GetInParents<SortingGroup>()) {
        return group->GetSorting();
    }
    if (const Ref<Renderer> renderer = shape.GetInChildren<Renderer>()) {
        return renderer->GetSorting();
    }
    for (Ref<Node> node = HasOwnHandler(shape) ? nullptr : shape.Parent(); node; node = node->Parent()) {
        if (const Ref<Renderer> renderer = node->GetInChildren<Renderer>()) {
            return renderer->GetSorting();
        }
        if (HasOwnHandler(*node)) {
            break;
        }
    }
    return std::nullopt;
}

/// What a press in front of something else may leave to it.
enum class Through {
    /// Presses that the owner answers neither as a tap nor as a drag.
    Presses,
    /// Also those that it answers only as a drag: what a tap reaches.
    Taps,
};

/// Whether the owner of a shape lets such presses through now: the nearest node, from the shape's own
/// upwards, that takes presses, or a node on the way there.
bool LetsThrough(const Node& shape, Through through) {
    const auto own = [through](const Node& node) {
        return std::ranges::any_of(node.GetAll<IPressThrough>(), [through](const Ref<IPressThrough>& it) {
            return IsLive(it) &&
                   (through == Through::Taps ? it->LetsTapsThrough() : it->LetsPressesThrough());
        });
    };
    if (own(shape)) {
        return true;
    }
    for (Ref<Node> node = HasOwnHandler(shape) ? nullptr : shape.Parent(); node; node = node->Parent()) {
        if (own(*node)) {
            return true;
        }
        if (HasOwnHandler(*node)) {
            break;
        }
    }
    return false;
}

/// Whether a node, or one below it that belongs to it rather than to a thing of its own that answers
/// presses, takes presses first now.
bool FirstAtOrBelow(const Node& node) {
    if (std::ranges::any_of(node.GetAll<IPressFirst>(), [](const Ref<IPressFirst>& it) {
            return IsLive(it) && it->TakesPressesFirst();
        })) {
        return true;
    }
    return std::ranges::any_of(node.Children(), [](const Ref<Node>& child) {
        return child->IsActiveInHierarchy() && !HasOwnHandler(*child) && FirstAtOrBelow(*child);
    });
}

/// Whether the owner of a shape, the nearest node from the shape's own upwards that answers presses, takes
/// presses first now.
bool TakesFirst(const Node& shape) {
    if (HasOwnHandler(shape)) {
        return FirstAtOrBelow(shape);
    }
    for (Ref<Node> node = shape.Parent(); node; node = node->Parent()) {
        if (HasOwnHandler(*node)) {
            return FirstAtOrBelow(*node);
        }
    }
    return false;
}

/// Where a shape comes in a walk of the stage's trees: at its node, the components come before the children.
std::optional<std::vector<size_t>> PlaceInStage(const Component& shape) {
    const Node& node = shape.GetNode();
    std::optional<std::vector<size_t>> place = Stage::Current().PlaceOf(node);
    if (place) {
        const auto components = node.ComponentSpan();
        place->push_back(0);
        place->push_back(static_cast<size_t>(
            std::ranges::find_if(components, [&](const auto& entry) { return entry.get() == &shape; }) -
            components.begin()));
    }
    return place;
}

Ref<Node> HitWorld(Vec2 screenPoint, Through through) {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) {
        return {};
    }
    const Vec2 point = camera->ScreenToWorldPoint(screenPoint);
    // Only the shapes under the point are put in the order of the trees, which decides between equals.
    // Whether a shape's owner answers presses, lets them through and where it is drawn are each asked of a
    // shape at most once in a look, as they search the tree and nothing changes them meanwhile.
    struct Hit {
        std::vector<size_t> place;
        Ref<Node> node;
        std::optional<bool> handles;
        std::optional<bool> letsThrough;
        std::optional<std::optional<Sorting>> sorting;

        bool Answers() {
            if (!handles) {
                handles = HasHandler(node);
            }
            return *handles;
        }
        bool PassesOn(Through through) {
            if (!letsThrough) {
                letsThrough = LetsThrough(*node, through);
            }
            return *letsThrough;
        }
        const std::optional<Sorting>& DrawnAt() {
            if (!sorting) {
                sorting = SortingOf(*node);
            }
            return *sorting;
        }
    };
    std::vector<Hit> hits;
    for (IHitShape* shape : std::vector(IHitShape::All())) {
        const Component* component = shape->HitComponent();
        if (!component || !component->IsActiveAndEnabled() || !shape->Contains(point)) {
            continue;
        }
        if (std::optional<std::vector<size_t>> place = PlaceInStage(*component)) {
            hits.push_back({std::move(*place), &component->GetNode()});
        }
    }
    std::ranges::sort(hits, {}, &Hit::place);
    const auto topmost = [&hits, through](bool passable) {
        Hit* top = nullptr;
        for (Hit& hit : hits) {
            if (hit.Answers() && (passable || !hit.PassesOn(through)) &&
                (!top || hit.DrawnAt() >= top->DrawnAt())) {
                top = &hit;
            }
        }
        return top;
    };
    // What the player is shown to press takes it, whatever swims in front of it.
    Hit* first = nullptr;
    for (Hit& hit : hits) {
        if (hit.Answers() && !hit.PassesOn(through) && TakesFirst(*hit.node) &&
            (!first || hit.DrawnAt() >= first->DrawnAt())) {
            first = &hit;
        }
    }
    if (first) {
        return first->node;
    }
    Hit* const top = topmost(true);
    if (top && top->PassesOn(through)) {
        if (Hit* const beneath = topmost(false); beneath && beneath->DrawnAt()) {
            return beneath->node;
        }
    }
    return top ? top->node : Ref<Node>();
}

/// The presses whose drags carry something now: seldom more than one.
std::vector<std::weak_ptr<PointerEvent>>& Carrying() {
    static std::vector<std::weak_ptr<PointerEvent>> carrying;
    return carrying;
}

/// What a drag carries lies over what it is carried to, and hides none of it.
bool IsCarriedItem(const DisplayItem& each) {
    return PointerRouter::IsCarried(*each.node);
}

const DisplayItem* ScreenHitAt(Vec2 point, const DisplayList& interface) {
    return Carrying().empty() ? interface.HitAt(point) : interface.HitAt(point, IsCarriedItem);
}

std::optional<DisplayItem> ScreenHitOnStage(Vec2 point) {
    return Carrying().empty() ? DisplayList::TopOnStage(point)
                              : DisplayList::TopOnStage(point, IsCarriedItem);
}

/// `item` is what the screens show at the point that takes a press, if anything does.
Ref<Node> HitThrough(Vec2 point, const DisplayItem* item, Through through) {
    if (!item || item->state.sorting.layer == SortingLayer::Backdrop) {
        if (Ref<Node> shape = HitWorld(point, through)) {
            return shape;
        }
    }
    // A screen drawn among the sprites of the world, as a pointer drawn just above the thing that it shows
    // the way to, lies behind whatever the world draws above it there, which takes the press.
    if (item && item->state.sorting.layer < SortingLayer::UI) {
        if (Ref<Node> shape = HitWorld(point, through)) {
            if (const std::optional<Sorting> drawn = SortingOf(*shape);
                drawn && *drawn > item->state.sorting) {
                return shape;
            }
        }
    }
    return item ? item->node : nullptr;
}

void BeginDrag(const PointerEventPtr& event) {
    event->dragging = true;
    const auto accepts = [&](const IDragHandler& handler) { return handler.AcceptsDrag(*event); };
    if (!event->dragTarget && event->dragHit) {
        event->dragTarget = FindTarget<IDragHandler>(event->dragHit, accepts);
    }
    if (!event->dragTarget) {
        event->dragTarget = FindTarget<IDragHandler>(event->hit, accepts);
    }
    // A drag is no tap: a list that starts to scroll takes the press away from the button in it, and a
    // thing that is dragged itself is not also tapped when it is let go over itself. A handler whose drag
    // may still end in a tap sets the click again as the drag begins.
    if (event->dragTarget) {
        event->clickTarget = {};
    }
    Send(event->dragTarget, &IDragHandler::OnBeginDrag, event);
    if (event->carried) {
        Carrying().push_back(event);
    }
    if (event->dragTarget && event->dragTarget != event->pressTarget) {
        Send(std::exchange(event->pressTarget, {}), &IPointerUpHandler::OnPointerUp, event,
             Inactive::Include);
    }
}

/// Whether the node is pressed through a shape of the world rather than through a screen.
bool IsInWorld(const Ref<Node>& node) {
    return node && node->Get<IHitShape>();
}

/// A thing of the world can move out from under a pointer that stays put, as a fish swims on while it is
/// tapped. A release that ends a tap, over open world where nothing else would take the click, still clicks
/// what was pressed; over a screen, or over something else that clicks, it does not.
bool SlippedFromUnder(const PointerEvent& event, const Ref<Node>& over, const Ref<Node>& overTarget) {
    return !event.dragging && event.clickTarget && IsInWorld(event.hit) && !overTarget &&
           (!over || IsInWorld(over));
}

/// Whether something that floats over the screens, a tip or a hint, is at or above the node: it makes way
/// by itself, and is no screen of its own.
bool Floats(const Node& node) {
    if (const Ref<KeepClear> area = node.Get<KeepClear>(); area && area->Floats()) {
        return true;
    }
    const Ref<Node> parent = node.Parent();
    return parent && Floats(*parent);
}

/// Whether what lies under a release, `over`, is on a screen laid above the one of what was pressed: a
/// popup that came up meanwhile, or any screen over a press on the world. Not what floats over the pond,
/// nor a canvas of the backdrop, which catches only what the world leaves.
bool LiesOnScreenAbove(const Ref<Node>& over, const Ref<Node>& pressed) {
    if (!over || IsInWorld(over) || Floats(*over)) {
        return false;
    }
    const std::optional<Sorting> screen = ScreenSortingOf(*over);
    if (!screen || screen->layer == SortingLayer::Backdrop) {
        return false;
    }
    const std::optional<Sorting> own = pressed ? ScreenSortingOf(*pressed) : std::nullopt;
    return !own || *screen > *own;
}

void Finish(const PointerEventPtr& event, bool clicks) {
    std::erase_if(Carrying(), [&](const std::weak_ptr<PointerEvent>& each) {
        const PointerEventPtr live = each.lock();
        return !live || live == event;
    });
    Send(event->pressTarget, &IPointerUpHandler::OnPointerUp, event, Inactive::Include);
    if (clicks) {
        Send(event->clickTarget, &IPointerClickHandler::OnPointerClick, event);
    }
    if (event->dragging) {
        Send(event->dragTarget, &IDragHandler::OnEndDrag, event, Inactive::Include);
    }
    event->dragging = false;
}

} // namespace

IHitShape::IHitShape() {
    InstanceList<IHitShape>::Add(this);
}

IHitShape::IHitShape(const IHitShape&) : IHitShape() {}

IHitShape::~IHitShape() {
    InstanceList<IHitShape>::Remove(this);
}

const Component* IHitShape::HitComponent() const {
    return dynamic_cast<const Component*>(this);
}

const std::vector<IHitShape*>& IHitShape::All() {
    return InstanceList<IHitShape>::All();
}

bool PointerRouter::IsCarried(const Node& node) {
    return std::ranges::any_of(Carrying(), [&](const std::weak_ptr<PointerEvent>& each) {
        const PointerEventPtr live = each.lock();
        return live && live->carried && node.IsWithin(*live->carried);
    });
}

Ref<Node> PointerRouter::HitAt(Vec2 point) {
    // Asked every few frames under a resting mouse: what the screens show is not listed whole for it.
    const std::optional<DisplayItem> item = ScreenHitOnStage(point);
    return HitThrough(point, item ? &*item : nullptr, Through::Taps);
}

Ref<Node> PointerRouter::HitAt(Vec2 point, const DisplayList& interface) {
    return HitThrough(point, ScreenHitAt(point, interface), Through::Taps);
}

void PointerRouter::Press(int pointerId, Vec2 position) {
    if (const auto unreleased = _presses.extract(pointerId)) {
        Finish(unreleased.mapped(), false);
    }
    const auto event = _presses[pointerId] = std::make_shared<PointerEvent>();
    event->pointerId = pointerId;
    event->position = event->pressPosition = position;
    const std::optional<DisplayItem> shown = ScreenHitOnStage(position);
    const DisplayItem* item = shown ? &*shown : nullptr;
    event->hit = HitThrough(position, item, Through::Taps);
    if (Ref<Node> dragged = HitThrough(position, item, Through::Presses); dragged != event->hit) {
        event->dragHit = std::move(dragged);
    }
    event->clickTarget = FindTarget<IPointerClickHandler>(event->hit);
    event->pressTarget = FindTarget<IPointerDownHandler>(event->hit);
    if (!event->pressTarget) {
        event->pressTarget = FindTarget<IPointerUpHandler>(event->hit);
    }
    Send(event->pressTarget, &IPointerDownHandler::OnPointerDown, event);
}

Ref<Node> PointerRouter::PressedOn(int pointerId) const {
    const auto press = _presses.find(pointerId);
    return press == _presses.end() ? nullptr : press->second->hit;
}

void PointerRouter::Move(int pointerId, Vec2 position) {
    const auto press = _presses.find(pointerId);
    if (press == _presses.end() || press->second->position == position) {
        return;
    }
    const PointerEventPtr event = press->second;
    event->delta = position - event->position;
    event->position = position;
    if (!event->dragging &&
        glm::distance(position, event->pressPosition) >= DRAG_THRESHOLD * Screen::Density()) {
        BeginDrag(event);
    }
    if (event->dragging) {
        Send(event->dragTarget, &IDragHandler::OnDrag, event);
    }
}

void PointerRouter::Release(int pointerId, Vec2 position) {
    Move(pointerId, position);
    if (const auto press = _presses.extract(pointerId)) {
        const PointerEventPtr& event = press.mapped();
        const Ref<Node> over = HitAt(position);
        event->releasedOverScreen = LiesOnScreenAbove(over, event->hit);
        const Ref<Node> overTarget = FindTarget<IPointerClickHandler>(over);
        Finish(event, overTarget == event->clickTarget || SlippedFromUnder(*event, over, overTarget));
    }
}

void PointerRouter::Scroll(Vec2 position, Vec2 notches) {
    const auto event = std::make_shared<PointerEvent>();
    event->position = event->pressPosition = position;
    event->scrollDelta = notches;
    event->hit = HitAt(position);
    Send(FindTarget<IScrollHandler>(event->hit), &IScrollHandler::OnScroll, event);
}

void PointerRouter::CancelAll() {
    for (const auto& [pointerId, event] : std::exchange(_presses, {})) {
        Finish(event, false);
    }
}

} // namespace engine
