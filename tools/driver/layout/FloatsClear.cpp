// The layout check's rule that what floats over the pond, an idle hint, a thought bubble or a tip, lies
// neither over the HUD, what stands along the edges of the screen as the HUD does, and the guide's panel, nor
// across the edge of the screen.

#include "driver/layout/LayoutRules.h"
#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/ui/KeepClear.h"
#include "game/tutorial/TutorialDialogPanel.h"

namespace driver {
namespace {

/// What overlaps less than this, in pixels either way, only touches.
constexpr float TOUCH = 3;

bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = a.Intersection(b);
    return !both.IsEmpty() && both.Width() > TOUCH && both.Height() > TOUCH;
}

std::vector<std::string> Faults(const View&) {
    std::vector<std::string> faults;
    const Rect screen = Screen::Bounds();
    std::vector<const KeepClear*> fixed;
    std::vector<const KeepClear*> floating;
    for (const KeepClear* area : InstanceList<KeepClear>::All()) {
        if (!area->IsShown())
            continue;
        if (area->Floats())
            floating.push_back(area);
        // A popup in the middle is a screen of its own, which the hints of the pond lie behind.
        else if (KeepClear::StandsAlongEdge(area->Area(), screen) ||
                 area->GetNode().GetInParents<game::TutorialDialogPanel>())
            fixed.push_back(area);
    }
    for (const KeepClear* floats : floating) {
        const Node& node = floats->GetNode();
        const Rect rect = node.WorldRect();
        // Wholly beyond the edge, it is out of sight with what it tells of.
        if (!Overlap(rect, screen))
            continue;
        if (!screen.Expanded(Vec2(TOUCH)).Contains(rect.min) ||
            !screen.Expanded(Vec2(TOUCH)).Contains(rect.max))
            faults.push_back(fmt::format("{} lies across the edge of the screen", node.Path()));
        for (const KeepClear* under : fixed) {
            const Node& other = under->GetNode();
            const Rect area = other.WorldRect();
            if (node.IsWithin(other) || other.IsWithin(node))
                continue;
            if (Overlap(rect, area))
                faults.push_back(fmt::format("{} lies over {}", node.Path(), other.Path()));
        }
    }
    return faults;
}

const bool REGISTERED = AddLayoutRule({"a floating thing is in the way", 1.0, Faults});

} // namespace
} // namespace driver
