// The layout check's rule that what floats over the pond, an idle hint, a thought bubble or a tip, lies
// neither over the HUD, what stands along the edges of the screen as the HUD does, the guide's panel, an
// open panel over the pond such as a pot's, an arrow that shows the way and the thing that raises it, nor
// another floating thing, nor across the edge of the screen. Each counts with the pictures that it draws
// beyond itself, such as the star of a bar or the puffs of a thought bubble. Nor is it drawn over a popup.
// An arrow at the edge, the tutorial's or an idle hint's, stands whole within the screen, however it turns.

#include "driver/layout/LayoutRules.h"
#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Shade.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "guidance/GuidanceWidget.h"

#include <unordered_set>

namespace driver {
namespace {

/// What overlaps less than this, in pixels either way, only touches.
constexpr float TOUCH = 3;

/// Whether a screen lies over a dimmer of its own, as a popup does: what floats over the pond lies behind it.
bool OverDimmer(const Node& node) {
    const Ref<Canvas> canvas = node.GetInParents<Canvas>();
    const Ref<Canvas> root = canvas ? canvas->Root() : Ref<Canvas>();
    const Ref<Shade> shade = root ? root->GetNode().GetInChildren<Shade>() : Ref<Shade>();
    return shade && shade->IsActiveAndEnabled();
}

/// Whether a floating thing lies beneath a screen that has a dimmer of its own, hidden with the pond.
bool UnderPopup(const Node& node) {
    const Ref<Canvas> canvas = node.GetInParents<Canvas>();
    const Ref<Canvas> root = canvas ? canvas->Root() : Ref<Canvas>();
    return root && Shade::AnyAbove(root->GetSorting());
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersection(b);
    return !both.IsEmpty() && both.Width() > TOUCH && both.Height() > TOUCH;
}

/// Where a fixed area shows: its node's rectangle, and each picture drawn below it that reaches out beyond
/// that, as the star of the level bar or a badge on a button's corner does. A picture behind the whole node,
/// as a panel's frame with its shadow, is the node's own face; one that turns, as rays do, draws less than
/// its rectangle across the corners; and a part that keeps clear on its own account is held to the rule as
/// an area of its own.
std::vector<Rect> ShownParts(const View& view, Node& node) {
    const auto& shown = LayoutProbe::ShownNodes(view);
    const Rect own = node.WorldRect();
    std::vector<Rect> parts{own};
    const auto visit = [&](const auto& visit, Node& below) -> void {
        for (const auto& child : below.ChildSpan()) {
            if (child->Get<KeepClear>())
                continue;
            const float turned = std::fmod(std::abs(child->Rotation()), 90.0f);
            if (const auto drawn = shown.find(&*child); drawn != shown.end() &&
                                                        !drawn->second.picture.empty() &&
                                                        std::min(turned, 90 - turned) < 0.5f) {
                const Rect rect = drawn->second.rect;
                if (!rect.IsEmpty() && !(rect.Contains(own.min) && rect.Contains(own.max)) &&
                    !(own.Contains(rect.min) && own.Contains(rect.max)))
                    parts.push_back(rect);
            }
            visit(visit, *child);
        }
    };
    visit(visit, node);
    return parts;
}

/// The arrows that show the player the way, as they are drawn: an idle hint's arrow at the edge, and the
/// arrow that a thing of the pond raises over itself, as an egg that is ready does, with where that thing is
/// pressed.
struct Arrows {
    std::vector<std::pair<const Node*, Rect>> atEdge;
    std::vector<std::pair<const Node*, Rect>> raised;
    std::vector<std::pair<const Node*, Rect>> raisedBy;
};

/// What each floating thing draws, in pixels, beyond the screen too: each picture and text below it that
/// shows, as a thought bubble's puffs and trail or a tip's frame with its shadow, which reach past its own
/// rectangle. Each is held to the rules on its own, so that the tail of a speech bubble stands for itself and
/// not for the box of the bubble and its tail. A picture that turns, as sparkles do, is left out, as its box
/// is larger than what it draws. Nothing for one that draws nothing, as one that stands aside unseen.
std::unordered_map<const Node*, std::vector<Rect>> DrawnFloats(const View& view,
                                                               const std::vector<const Node*>& floats) {
    constexpr float FAINTEST = 0.02f;
    std::unordered_map<const Node*, std::vector<Rect>> drawn;
    const std::unordered_set<const Node*> wanted(floats.begin(), floats.end());
    for (const DisplayItem& item : LayoutProbe::Interface(view).Items()) {
        if (!item.graphic || item.state.tint.a < FAINTEST)
            continue;
        const float turned = std::fmod(std::abs(item.node->Rotation()), 90.0f);
        if (std::min(turned, 90 - turned) >= 0.5f)
            continue;
        Rect rect = item.transform.Bounds(item.rect);
        if (item.state.clip)
            rect = rect.Intersection(*item.state.clip);
        if (rect.IsEmpty())
            continue;
        for (Ref<Node> holder = item.node; holder; holder = holder->Parent())
            if (wanted.contains(&*holder))
                drawn[&*holder].push_back(rect);
    }
    return drawn;
}

Arrows ArrowsShown(const View& view) {
    const auto& shown = LayoutProbe::ShownNodes(view);
    Arrows arrows;
    const auto add = [&](auto& list, const Node& arrow) {
        if (const auto drawn = shown.find(&arrow); drawn != shown.end())
            list.emplace_back(&arrow, drawn->second.rect);
    };
    VisitStage([&](Node& node) {
        if (node.Get<game::SoftGuidanceView>()) {
            if (const Ref<Node> arrow = node.FindDescendant("EdgeArrow"))
                add(arrows.atEdge, *arrow);
        } else if (LayoutProbe::ShowsOwnArrow(view, node)) {
            for (const auto& child : node.ChildSpan())
                VisitTree(*child, [&](Node& below) {
                    if (below.Name() == "Pointer")
                        add(arrows.raised, below);
                });
            if (const auto thing = shown.find(&node); thing != shown.end() && thing->second.shape)
                arrows.raisedBy.emplace_back(&node, *thing->second.shape);
        }
    });
    return arrows;
}

std::vector<std::string> Faults(const View& view) {
    std::vector<std::string> faults;
    const Rect screen = Screen::Bounds();
    const Arrows arrows = ArrowsShown(view);
    const auto isEdgeArrow = [&](const Node& node) {
        return std::ranges::any_of(arrows.atEdge, [&](const auto& arrow) { return arrow.first == &node; });
    };
    std::vector<const KeepClear*> fixed;
    // What floats, with where it is drawn; and an idle hint's arrow at the edge, which the others keep clear
    // of as of the HUD, and which itself keeps clear of the HUD and inside the screen as they do.
    std::vector<std::pair<const Node*, Rect>> floating;
    std::vector<const Node*> floatingNodes;
    const float largest = screen.Width() * screen.Height() / 2;
    for (const KeepClear* area : InstanceList<KeepClear>::All()) {
        if (!area->IsShown())
            continue;
        const Rect rect = area->GetNode().WorldRect();
        if (area->Floats()) {
            if (!UnderPopup(area->GetNode()))
                floatingNodes.push_back(&area->GetNode());
        }
        // A popup in the middle, over a dimmer, is a screen of its own, which the hints of the pond lie
        // behind; as is a screen that fills most of the view. A panel open over the pond without a dimmer,
        // as a pot's, is kept clear of as the HUD is, wherever it stands.
        else if (!isEdgeArrow(area->GetNode()) &&
                 (KeepClear::StandsAlongEdge(area->Area(), screen) ||
                  area->GetNode().GetInParents<game::TutorialDialogPanel>() ||
                  (!OverDimmer(area->GetNode()) && rect.Width() * rect.Height() <= largest)))
            fixed.push_back(area);
    }
    // Each piece by piece, as it is drawn, with what it draws beyond its own rectangle.
    const std::unordered_map<const Node*, std::vector<Rect>> drawn = DrawnFloats(view, floatingNodes);
    for (const Node* node : floatingNodes)
        if (const auto found = drawn.find(node); found != drawn.end())
            for (const Rect& piece : found->second)
                floating.emplace_back(node, piece);
    std::vector<std::pair<Node*, std::vector<Rect>>> fixedParts;
    for (const KeepClear* under : fixed)
        fixedParts.emplace_back(&under->GetNode(), ShownParts(view, under->GetNode()));
    std::vector<std::pair<const Node*, Rect>> checked = floating;
    checked.insert(checked.end(), arrows.atEdge.begin(), arrows.atEdge.end());
    for (const auto& [node, rect] : checked) {
        // Wholly beyond the edge, it is out of sight with what it tells of.
        if (!Overlap(rect, screen))
            continue;
        if (!screen.Expanded(Vec2(TOUCH)).Contains(rect.min) ||
            !screen.Expanded(Vec2(TOUCH)).Contains(rect.max))
            faults.push_back(fmt::format("{} lies across the edge of the screen", node->Path()));
        for (const auto& [other, parts] : fixedParts) {
            if (node->IsWithin(*other) || other->IsWithin(*node))
                continue;
            if (std::ranges::any_of(parts, [&](const Rect& part) { return Overlap(rect, part); }))
                faults.push_back(fmt::format("{} lies over {}", node->Path(), other->Path()));
        }
    }
    // An arrow at the edge turns towards what it shows the way to, and turned along the edge, or across a
    // corner, some of it lay beyond: each corner of what it draws stands on the screen. The tutorial's as
    // well as an idle hint's, as they are drawn: what shows of a node is only what lies on the screen.
    constexpr float FAINTEST = 0.02f;
    const Rect within = screen.Expanded(Vec2(TOUCH));
    for (const DisplayItem& item : LayoutProbe::Interface(view).Items()) {
        if (!item.graphic || item.state.tint.a < FAINTEST)
            continue;
        const Node* arrow = nullptr;
        if (const Ref<guidance::GuidanceWidgetOffscreen> widget =
                item.node->GetInParents<guidance::GuidanceWidgetOffscreen>())
            arrow = &widget->GetNode();
        for (const auto& [atEdge, rect] : arrows.atEdge)
            arrow = arrow ? arrow : (item.node->IsWithin(*atEdge) ? atEdge : nullptr);
        // Wholly beyond the edge, it is only waiting to be placed.
        if (!arrow || !Overlap(item.transform.Bounds(item.rect), screen))
            continue;
        const Rect& rect = item.rect;
        const bool whole = std::ranges::all_of(
            std::array{rect.min, rect.max, Vec2{rect.min.x, rect.max.y}, Vec2{rect.max.x, rect.min.y}},
            [&](Vec2 corner) { return within.Contains(item.transform.Point(corner)); });
        const std::string fault = fmt::format("{} lies across the edge of the screen", arrow->Path());
        if (!whole && std::ranges::find(faults, fault) == faults.end())
            faults.push_back(fault);
    }
    // An arrow that shows the way is for the player to see: nothing that floats lies over an idle hint's
    // arrow at the edge, nor over the arrow that a thing raises, not even the tip over that thing.
    for (const auto& [node, rect] : floating)
        for (const auto* list : {&arrows.atEdge, &arrows.raised})
            for (const auto& [arrow, area] : *list)
                if (!arrow->IsWithin(*node) && Overlap(rect, area))
                    faults.push_back(fmt::format("{} lies over the arrow {}", node->Path(), arrow->Path()));
    // Nor over the thing beneath such an arrow, where it is pressed, as a chest that waits to be opened.
    for (const auto& [node, rect] : floating)
        for (const auto& [thing, area] : arrows.raisedBy)
            if (!thing->IsWithin(*node) && Overlap(rect, area))
                faults.push_back(
                    fmt::format("{} lies over {}, which raises its arrow", node->Path(), thing->Path()));
    // Of two floating things, the later makes way for the earlier, or waits unseen: neither lies over the
    // other, as two eggs' tips or a fish's tip and an idle hint did.
    for (size_t i = 0; i < floating.size(); ++i)
        for (size_t j = i + 1; j < floating.size(); ++j) {
            const auto& [one, oneRect] = floating[i];
            const auto& [other, otherRect] = floating[j];
            if (!one->IsWithin(*other) && !other->IsWithin(*one) && Overlap(oneRect, otherRect))
                faults.push_back(fmt::format("{} lies over {}", one->Path(), other->Path()));
        }
    return faults;
}

/// A screen over a dimmer of its own, as a species' page or a popup, is a screen of its own: what floats over
/// the pond lies beneath it, where the dimmer hides it or it steps back. Drawn after the dimmer, as an idle
/// hint on a screen sorted with the page's and loaded after it, it lies over the page.
std::vector<std::string> OverPopups(const View& view) {
    constexpr float FAINTEST = 0.02f;
    std::unordered_set<const Node*> floats;
    for (const KeepClear* area : InstanceList<KeepClear>::All())
        if (area->IsShown() && area->Floats())
            floats.insert(&area->GetNode());
    for (const auto& [arrow, rect] : ArrowsShown(view).atEdge)
        floats.insert(arrow);
    // Each item is drawn by its sorting, and in the order of the list where two share one.
    struct Dimmer {
        const Node* screen;
        Sorting sorting;
        size_t at;
        Rect rect;
    };
    const auto& items = LayoutProbe::Interface(view).Items();
    const auto drawnRect = [](const DisplayItem& item) {
        const Rect rect = item.transform.Bounds(item.rect);
        return item.state.clip ? rect.Intersection(*item.state.clip) : rect;
    };
    std::vector<Dimmer> dimmers;
    for (size_t at = 0; at < items.size(); ++at) {
        const DisplayItem& item = items[at];
        const Ref<Shade> shade = item.graphic ? item.node->Get<Shade>() : Ref<Shade>();
        if (!shade || shade->ShadesWorld() || !shade->IsActiveAndEnabled() || item.state.tint.a < FAINTEST)
            continue;
        const Ref<Canvas> canvas = item.node->GetInParents<Canvas>();
        dimmers.push_back(
            {canvas ? &canvas->Root()->GetNode() : item.node, item.state.sorting, at, drawnRect(item)});
    }
    std::vector<std::string> faults;
    for (size_t at = 0; at < items.size() && !dimmers.empty(); ++at) {
        const DisplayItem& item = items[at];
        if (!item.graphic || item.state.tint.a < FAINTEST)
            continue;
        const Node* floating = nullptr;
        for (Ref<Node> holder = item.node; holder && !floating; holder = holder->Parent())
            if (floats.contains(&*holder))
                floating = &*holder;
        if (!floating)
            continue;
        const Rect rect = drawnRect(item);
        for (const Dimmer& dimmer : dimmers) {
            const bool above =
                item.state.sorting != dimmer.sorting ? item.state.sorting > dimmer.sorting : at > dimmer.at;
            if (above && !floating->IsWithin(*dimmer.screen) && Overlap(rect, dimmer.rect)) {
                const std::string fault =
                    fmt::format("{} lies over the popup {}", floating->Path(), dimmer.screen->Path());
                if (std::ranges::find(faults, fault) == faults.end())
                    faults.push_back(fault);
            }
        }
    }
    return faults;
}

const bool REGISTERED = AddLayoutRule({"a floating thing is in the way", 1.0, Faults});
const bool OVER_POPUPS = AddLayoutRule({"a floating thing lies over a popup", 1.0, OverPopups});

} // namespace
} // namespace driver
