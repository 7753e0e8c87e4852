// The layout check's rule that what the player is asked to press is not under a panel: a target of the
// tutorial's pointers, the thing of the pond that an idle hint is about, or a thing that raises an arrow of
// its own, as an egg that is ready does, nor, for a thing of the pond pointed at or raising its arrow, with
// its middle behind a part of the HUD; nor, for one raising its arrow whole on the screen, with that arrow
// cut by the screen's edge. An idle hint that points at its thing, rather than show the way to it, has it on
// the screen and clear of the HUD.

#include "driver/layout/LayoutRules.h"
#include "engine/input/PointerRouter.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeepClear.h"
#include "game/creatures/camera/CameraController.h"
#include "game/hud/HubView.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "guidance/GuidanceTargetView.h"

namespace driver {
namespace {

/// Across what is pointed at, and down it, where presses are tried.
constexpr std::array PROBES{0.5f, 0.2f, 0.8f};
/// How far from the point that an idle hint is about a press may land, in pixels each way.
constexpr float AIM_REACH = 12;

/// What covers more than this share of the screen is not a panel but a dimmer or a blocker, which dims all
/// but what it leaves in the light, or closes what is open when it is pressed.
constexpr float LARGEST_PANEL_SHARE = 0.5f;

bool Floats(const Node& node) {
    if (const Ref<KeepClear> area = node.Get<KeepClear>(); area && area->Floats())
        return true;
    const Ref<Node> parent = node.Parent();
    return parent && Floats(*parent);
}

/// How many of the presses tried across a thing may land on a panel before the thing counts as under it:
/// what shows of it then is a strip along one edge, where a person who sees the panel does not press.
constexpr int MOST_PROBES = 5;

/// The panel on which most of the presses tried across the area land, none of them on a dimmer; nothing
/// where most reach the thing or the pond.
Ref<Node> PanelOver(const View& view, const Rect& area, const std::function<bool(const Node&)>& isThing) {
    const auto& shown = LayoutProbe::ShownNodes(view);
    const float largest = Screen::Bounds().Width() * Screen::Bounds().Height() * LARGEST_PANEL_SHARE;
    Ref<Node> cover;
    int onPanels = 0;
    for (const float y : PROBES)
        for (const float x : PROBES) {
            const Ref<Node> hit =
                PointerRouter::HitAt(area.min + area.Size() * Vec2{x, y}, LayoutProbe::Interface(view));
            // A tip or a thought bubble that floats over the pond is not a panel: it makes way by itself.
            if (!hit || isThing(*hit) || !hit->GetInParents<Canvas>() || Floats(*hit))
                continue;
            const auto drawn = shown.find(&*hit);
            if (drawn != shown.end() && drawn->second.rect.Width() * drawn->second.rect.Height() > largest)
                return {};
            cover = cover ? cover : hit;
            ++onPanels;
        }
    return onPanels >= MOST_PROBES ? cover : Ref<Node>();
}

/// Whether a screen covers the pond, over a dimmer or a blocker of its own: what it hides of the pond is
/// not asked for while it is open.
bool ScreenOverPond(const View& view) {
    const float largest = Screen::Bounds().Width() * Screen::Bounds().Height() * LARGEST_PANEL_SHARE;
    return std::ranges::any_of(LayoutProbe::Interface(view).Items(), [&](const DisplayItem& item) {
        if (!item.graphic || !item.state.blocksPointer || !item.graphic->BlocksPointer())
            return false;
        const Rect rect = item.transform.Bounds(item.rect).Intersection(Screen::Bounds());
        return !rect.IsEmpty() && rect.Width() * rect.Height() > largest;
    });
}

std::optional<Rect> ShownArea(const View& view, const Node& node) {
    const auto& shown = LayoutProbe::ShownNodes(view);
    const auto found = shown.find(&node);
    if (found == shown.end() || !Screen::Bounds().Contains(found->second.rect.Centre()))
        return std::nullopt;
    return found->second.shape.value_or(found->second.rect);
}

/// Whether the pond's view rests where the player's own pan left it: a thing of the pond that the pan took
/// under the HUD is the player's to bring back, as they took it there, while one that a zoom or the camera's
/// own move left there is the game's.
bool RestsWherePanLeftIt() {
    bool left = false;
    VisitStage([&](Node& node) {
        if (const Ref<game::CameraController> camera = node.Get<game::CameraController>())
            left = left || camera->IsWherePanLeftIt();
    });
    return left;
}

/// The part of the HUD along the screen's edges that a point lies behind, if any: a button, a counter, a bar.
/// What the hint draws itself, and the panels that follow things of the pond, are not the HUD.
const Node* HudOver(Vec2 point, const Node& hint) {
    const Rect screen = Screen::Bounds();
    for (const KeepClear* area : InstanceList<KeepClear>::All()) {
        const Node& node = area->GetNode();
        if (!area->IsShown() || area->Floats() || node.IsWithin(hint) ||
            node.GetInParents<game::EntityStatusPanel>() || !KeepClear::StandsAlongEdge(area->Area(), screen))
            continue;
        if (node.WorldRect().Contains(point))
            return &node;
    }
    return nullptr;
}

/// Whether the arrow that a thing raises over itself, shown, reaches past the edge of the screen while the
/// thing, where it is pressed, lies whole on it: the arrow that asks for the press is cut off above a thing
/// in plain sight. What the view lists is cut to the screen, so both are measured where the camera draws
/// them.
bool ArrowCutByEdge(const View& view, const Node& thing) {
    constexpr float TOUCH = 2;
    const Ref<Camera> camera = Camera::Main();
    const Ref<Collider> pressed = thing.GetInChildren<Collider>();
    if (!camera || !pressed || !pressed->IsActiveAndEnabled())
        return false;
    const Rect screen = Screen::Bounds().Expanded(Vec2(TOUCH));
    const auto within = [&](const Rect& rect) {
        return screen.Contains(rect.min) && screen.Contains(rect.max);
    };
    if (!within(camera->WorldToScreen().Bounds(pressed->Bounds())))
        return false;
    const auto& shown = LayoutProbe::ShownNodes(view);
    bool cut = false;
    for (const auto& child : thing.ChildSpan())
        VisitTree(*child, [&](Node& below) {
            if (below.Name() != "Pointer" || !shown.contains(&below))
                return;
            for (const Ref<Renderer>& renderer : below.GetAll<Renderer>())
                cut = cut ||
                      (renderer->IsEnabled() && !within(camera->WorldToScreen().Bounds(renderer->Bounds())));
        });
    return cut;
}

std::vector<std::string> Faults(const View& view) {
    std::vector<std::string> faults;
    const bool screenOverPond = ScreenOverPond(view);
    const bool panned = RestsWherePanLeftIt();
    const auto check = [&](const Node& thing, const Rect& area, std::string_view how) {
        if (screenOverPond && !thing.GetInParents<Canvas>())
            return;
        const auto isThing = [&thing](const Node& hit) { return hit.IsWithin(thing) || thing.IsWithin(hit); };
        if (const Ref<Node> cover = PanelOver(view, area, isThing))
            faults.push_back(fmt::format("{} is {}, but {} covers it", thing.Path(), how, cover->Path()));
    };
    VisitStage([&](Node& node) {
        if (const Ref<guidance::GuidanceTargetView> hints = node.Get<guidance::GuidanceTargetView>())
            for (const Ref<Node>& target : hints->ShownTargetNodes())
                if (const auto area = target ? ShownArea(view, *target) : std::nullopt) {
                    check(*target, *area, "pointed at");
                    // Nor, in the pond, behind a counter or a button of the HUD that the hand points into:
                    // the player sees the HUD there, not the thing, whatever a press would reach.
                    if (const Node* hud = target->GetInParents<Canvas>() || screenOverPond || panned
                                              ? nullptr
                                              : HudOver(area->Centre(), node))
                        faults.push_back(fmt::format("{} is pointed at, but its middle lies behind {}",
                                                     target->Path(), hud->Path()));
                }
        if (const Ref<game::SoftGuidanceView> hint = node.Get<game::SoftGuidanceView>()) {
            const Ref<Node> text = node.FindDescendant("Text");
            const bool says = text && LayoutProbe::ShownNodes(view).contains(&*text);
            // A hint about a thing of the pond points at it in the open, or shows the way to it with its
            // arrow at the edge, when it is then none: not at a thing beyond the edge or behind the HUD.
            if (const auto aim = hint->AimPoint(); says && aim && hint->AimWorldPoint() && !screenOverPond) {
                const std::string& words = LayoutProbe::ShownNodes(view).at(&*text).text;
                const Rect area = Rect::FromCentre(*aim, Vec2(2 * AIM_REACH));
                if (!Screen::Bounds().Contains(*aim))
                    faults.push_back(fmt::format(
                        "the idle hint \"{}\" is about a thing beyond the edge of the screen, with no arrow "
                        "at the edge",
                        words));
                else if (const Node* hud = HudOver(*aim, node))
                    faults.push_back(fmt::format(
                        "the idle hint \"{}\" is about a thing behind {}, with no arrow at the edge", words,
                        hud->Path()));
                // Whatever of the pond a press there reaches is what the hint is about.
                else if (const Ref<Node> cover = PanelOver(view, area, [](const Node&) { return false; }))
                    faults.push_back(
                        fmt::format("what the idle hint \"{}\" is about is under {}", words, cover->Path()));
            }
        }
        if (LayoutProbe::ShowsOwnArrow(view, node) && !(panned && !node.GetInParents<Canvas>()))
            if (const auto area = ShownArea(view, node)) {
                check(node, *area, "raising its arrow");
                // A press at the middle of a thing of the pond reaches it, not a button of the HUD that
                // covers too little of it to count as a panel over it.
                if (const Node* hud = node.GetInParents<Canvas>() ? nullptr : HudOver(area->Centre(), node);
                    hud && !screenOverPond)
                    faults.push_back(fmt::format("{} is raising its arrow, but its middle lies behind {}",
                                                 node.Path(), hud->Path()));
                // Nor, whole on the screen, with the arrow that asks for the press cut by its edge.
                if (!node.GetInParents<Canvas>() && !screenOverPond && ArrowCutByEdge(view, node))
                    faults.push_back(fmt::format(
                        "{} is raising its arrow, but the edge of the screen cuts it", node.Path()));
            }
    });
    return faults;
}

const bool REGISTERED = AddLayoutRule({"a thing to press is under a panel", 1.0, Faults});

} // namespace
} // namespace driver
