// The layout check's rules for an idle hint among the things of the pond: its words leave uncovered what the
// player may press there, but for the fish and the characters, which swim under and out again; its arrow
// at the edge shows the way only while nothing that the hint tells of, of the kind that it points at, lies in
// view to press; and its words stand by that arrow, which they read as one with.

#include "driver/layout/LayoutRules.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/PointerRouter.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Shade.h"
#include "game/creatures/characters/CharacterEntityBase.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/world/SceneEntity.h"

#include <typeinfo>

namespace driver {
namespace {

/// What overlaps less than this, in pixels either way, only touches: the words keep clear of where a thing
/// is pressed as the pond has it, which may stand a few pixels within the shape that the screen shows.
constexpr float TOUCH = 6;

/// How far, in units of the design, the idle hints keep from the edges of the screen.
constexpr float EDGE_MARGIN = 40;

/// How far, in units of the design, the words of a hint may stand from their arrow at the edge: at rest they
/// stand within 70 of it, and their bounce takes them 30 farther at most.
constexpr float WORDS_BY_ARROW = 100;

bool TakesPresses(const Node& node) {
    return node.Get<IPointerDownHandler>() || node.Get<IPointerClickHandler>() || node.Get<IDragHandler>();
}

/// Whether the hint's screen lies beneath one with a dimmer of its own, hidden with the pond.
bool UnderPopup(const Node& node) {
    const Ref<Canvas> canvas = node.GetInParents<Canvas>();
    const Ref<Canvas> root = canvas ? canvas->Root() : Ref<Canvas>();
    return root && Shade::AnyAbove(root->GetSorting());
}

/// Where a thing of the pond is pressed, as shown: its shape, else all that it draws.
std::optional<Rect> PressedArea(const View& view, const Node& node) {
    const auto& shown = LayoutProbe::ShownNodes(view);
    const auto found = shown.find(&node);
    if (found == shown.end())
        return std::nullopt;
    return found->second.shape.value_or(found->second.rect);
}

/// The words of a hint, as shown, and what they say; none while they do not show. The words are the bubble
/// as it is drawn, without its tail, which points out of it at the hint's thing: held to the box of the
/// bubble and its tail together, words that stood clear of a chest's middle, their tail beside the chest,
/// were taken to lie over it.
std::optional<std::pair<Rect, std::string>> Words(const View& view, Node& hint) {
    constexpr float FAINTEST = 0.02f;
    const auto& shown = LayoutProbe::ShownNodes(view);
    const Ref<Node> bubble = hint.FindDescendant("Bubble");
    const Ref<Node> text = hint.FindDescendant("Text");
    if (!bubble || !text || UnderPopup(hint))
        return std::nullopt;
    const auto box = shown.find(&*bubble);
    const auto words = shown.find(&*text);
    if (box == shown.end() || words == shown.end())
        return std::nullopt;
    const Ref<Node> tail = bubble->FindDescendant("Tail");
    std::optional<Rect> drawn;
    for (const DisplayItem& item : LayoutProbe::Interface(view).Items()) {
        if (!item.graphic || item.state.tint.a < FAINTEST || !item.node->IsWithin(*bubble) ||
            (tail && item.node->IsWithin(*tail)))
            continue;
        Rect rect = item.transform.Bounds(item.rect);
        if (item.state.clip)
            rect = rect.Intersection(*item.state.clip);
        if (!rect.IsEmpty())
            drawn = drawn ? drawn->Including(rect.min).Including(rect.max) : rect;
    }
    return std::pair{drawn.value_or(box->second.rect), words->second.text};
}

/// The entity that a thing of the pond belongs to, or the thing itself where it is no entity's.
const Node& EntityOf(const Node& thing) {
    const Ref<game::SceneEntity> entity = thing.GetInParents<game::SceneEntity>();
    return entity ? entity->GetNode() : thing;
}

/// Whether two things are of one kind, as two eggs or two pots are.
bool Alike(const Node& first, const Node& second) {
    const Ref<game::SceneEntity> a = first.GetInParents<game::SceneEntity>();
    const Ref<game::SceneEntity> b = second.GetInParents<game::SceneEntity>();
    if (!a || !b)
        return !a && !b;
    const game::SceneEntity& one = *a;
    const game::SceneEntity& two = *b;
    return typeid(one) == typeid(two);
}

std::vector<std::string> WordsOverThings(const View& view) {
    std::vector<std::string> faults;
    std::vector<std::pair<const Node*, std::pair<Rect, std::string>>> hints;
    std::vector<std::pair<const Node*, Rect>> pressed;
    VisitStage([&](Node& node) {
        if (const Ref<game::SoftGuidanceView> hint = node.Get<game::SoftGuidanceView>()) {
            // One at a button stands beside its arrow among the HUD's buttons, where the rules of the HUD
            // hold it: what it tells of is the button, not the pond.
            if (hint->PointsAtButton())
                return;
            if (const auto words = Words(view, node))
                hints.emplace_back(&node, *words);
        } else if (!node.GetInParents<Canvas>() && TakesPresses(node) &&
                   !node.GetInParents<game::FishEntity>() &&
                   !node.GetInParents<game::CharacterEntityBase>()) {
            if (const auto area = PressedArea(view, node))
                pressed.emplace_back(&node, *area);
        }
    });
    // The middle of each, where it is pressed: words that reach over its edge in a crowded pond leave it
    // to be pressed.
    for (const auto& [hint, words] : hints)
        for (const auto& [thing, area] : pressed) {
            const Rect both = words.first.Intersection(Rect::FromCentre(area.Centre(), area.Size() / 2.0f));
            if (!both.IsEmpty() && both.Width() > TOUCH && both.Height() > TOUCH)
                faults.push_back(
                    fmt::format("the words of the idle hint \"{}\" lie over the middle of {}, to be pressed",
                                words.second, thing->Path()));
        }
    return faults;
}

std::vector<std::string> WayWhileInView(const View& view) {
    std::vector<std::string> faults;
    const Rect screen = Screen::Bounds();
    const auto& shown = LayoutProbe::ShownNodes(view);
    VisitStage([&](Node& node) {
        const Ref<game::SoftGuidanceView> hint = node.Get<game::SoftGuidanceView>();
        if (!hint)
            return;
        const Ref<Node> arrow = node.FindDescendant("EdgeArrow");
        const auto words = Words(view, node);
        const Ref<Node> target = hint->Target();
        if (!arrow || !shown.contains(&*arrow) || !target || UnderPopup(node))
            return;
        const std::string said = words ? words->second : std::string("unseen");
        std::vector<Ref<Node>> things = hint->ThingsAbout();
        things.push_back(target);
        std::vector<const Node*> seen;
        for (const Ref<Node>& thing : things) {
            if (!thing || !thing->IsActiveInHierarchy() || !Alike(*thing, *target))
                continue;
            const Node& entity = EntityOf(*thing);
            if (std::ranges::find(seen, &entity) != seen.end())
                continue;
            seen.push_back(&entity);
            const std::optional<Rect> area = PressedArea(view, entity);
            // In view, wholly, within the margin that the hints keep from the edges, and pressed at its
            // middle: the player sees it and reaches it there. One that hugs the edge, among the counters, is
            // not what a hint points at.
            const Rect open = screen.Expanded(-Vec2(EDGE_MARGIN * Canvas::DefaultScale()));
            if (!area || !open.Contains(area->min) || !open.Contains(area->max))
                continue;
            const Ref<Node> hit = PointerRouter::HitAt(area->Centre(), LayoutProbe::Interface(view));
            if (hit && hit->IsWithin(entity))
                faults.push_back(fmt::format(
                    "the idle hint \"{}\" shows the way at the edge while {}, of the kind that it points at, "
                    "lies in view",
                    said, entity.Path()));
        }
    });
    return faults;
}

std::vector<std::string> WordsFromArrow(const View& view) {
    std::vector<std::string> faults;
    const auto& shown = LayoutProbe::ShownNodes(view);
    VisitStage([&](Node& node) {
        if (!node.Get<game::SoftGuidanceView>())
            return;
        const Ref<Node> arrow = node.FindDescendant("EdgeArrow");
        const auto words = Words(view, node);
        const auto drawn = arrow ? shown.find(&*arrow) : shown.end();
        const Ref<Canvas> canvas = node.GetInParents<Canvas>();
        if (!words || drawn == shown.end() || !canvas)
            return;
        const Rect& at = drawn->second.rect;
        const Rect& box = words->first;
        const Vec2 gap = glm::max(glm::max(box.min - at.max, at.min - box.max), Vec2{});
        if (glm::length(gap) > WORDS_BY_ARROW * canvas->ScaleFactor())
            faults.push_back(fmt::format(
                "the words of the idle hint \"{}\" stand far from its arrow at the edge", words->second));
    });
    return faults;
}

const bool WORDS = AddLayoutRule({"an idle hint's words cover a thing to press", 1.0, WordsOverThings});
const bool WAY = AddLayoutRule({"an idle hint shows the way to what is in view", 1.0, WayWhileInView});
const bool BY = AddLayoutRule({"an idle hint's words stand far from their arrow", 1.0, WordsFromArrow});

} // namespace
} // namespace driver
