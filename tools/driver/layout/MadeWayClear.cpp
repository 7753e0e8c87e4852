// The layout check's rule that a panel which makes way for the guide, as a mission's toast does, is never
// seen over her panel, nor over what the tutorial's pointer shows: the hand and ring, and what they are on.
// Such a panel takes no presses, so a press still reaches what lies beneath it; but the player cannot read
// her words through it, nor see where the hand points.

#include "driver/layout/LayoutRules.h"
#include "engine/scene/InstanceList.h"
#include "game/tutorial/MakesWayForGuide.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "guidance/GuidanceTargetView.h"

namespace driver {
namespace {

/// What overlaps less than this, in pixels either way, only touches.
constexpr float TOUCH = 3;

bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersection(b);
    return !both.IsEmpty() && both.Width() > TOUCH && both.Height() > TOUCH;
}

/// Where the node's own face shows: the node's rectangle, once something at or below it is seen.
std::optional<Rect> ShownFace(const View& view, Node& node) {
    const auto& shown = LayoutProbe::ShownNodes(view);
    bool seen = false;
    VisitTree(node, [&](Node& below) { seen = seen || shown.contains(&below); });
    return seen ? std::optional(node.WorldRect()) : std::nullopt;
}

std::vector<std::string> Faults(const View& view) {
    std::vector<std::string> faults;
    std::vector<Node*> makingWay;
    std::vector<std::pair<Ref<guidance::GuidanceTargetView>, Rect>> pointed;
    VisitStage([&](Node& node) {
        if (node.Get<game::MakesWayForGuide>())
            makingWay.push_back(&node);
        if (const Ref<guidance::GuidanceTargetView> hints = node.Get<guidance::GuidanceTargetView>())
            for (const Rect& area : hints->ShownScreenAreas())
                pointed.emplace_back(hints, area);
    });
    std::vector<Rect> guides;
    for (const game::TutorialDialogPanel* panel : InstanceList<game::TutorialDialogPanel>::All())
        if (!panel->IsDestroyed() && panel->HasComeIn())
            guides.push_back(panel->StandingRect());
    for (Node* node : makingWay) {
        // Its card, as it is seen: the node that makes way holds it.
        for (const auto& child : node->ChildSpan()) {
            const std::optional<Rect> face = ShownFace(view, *child);
            if (!face)
                continue;
            if (std::ranges::any_of(guides, [&](const Rect& guide) { return Overlap(*face, guide); }))
                faults.push_back(fmt::format("{} lies over the guide's panel", child->Path()));
            // Unless the pointer is on a button of its own, as it is on a panel that clears a spot.
            for (const auto& [hints, area] : pointed)
                if (!hints->PointsWithin(*node) && Overlap(*face, area)) {
                    faults.push_back(fmt::format("{} lies over what the pointer shows", child->Path()));
                    break;
                }
        }
    }
    return faults;
}

const bool REGISTERED = AddLayoutRule({"a panel that makes way for the guide is in her way", 1.0, Faults});

} // namespace
} // namespace driver
