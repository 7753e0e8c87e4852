// The layout check's rule that the guide's words hide none of the words of a screen that keeps a place for
// her, as the book does: while she stands in that place, what she would hide there makes way or draws in.

#include "driver/layout/LayoutRules.h"
#include "engine/scene/InstanceList.h"
#include "engine/ui/Canvas.h"
#include "game/tutorial/GuideSpot.h"
#include "game/tutorial/TutorialDialogPanel.h"

namespace driver {
namespace {

/// What overlaps less than this, in pixels either way, only touches.
constexpr float TOUCH = 3;

std::vector<std::string> Faults(const View& view) {
    std::vector<std::string> faults;
    const Ref<game::GuideSpot> spot = game::GuideSpot::Shown();
    if (!spot || !spot->IsTaken())
        return faults;
    const Ref<Canvas> canvas = spot->GetNode().GetInParents<Canvas>();
    const Ref<Canvas> root = canvas ? canvas->Root() : Ref<Canvas>();
    if (!root)
        return faults;
    for (const game::TutorialDialogPanel* panel : InstanceList<game::TutorialDialogPanel>::All()) {
        if (panel->IsDestroyed() || !panel->HasComeIn())
            continue;
        const Rect guide = panel->StandingRect();
        for (const auto& [node, shown] : LayoutProbe::ShownNodes(view)) {
            if (shown.text.empty() || !node->IsWithin(root->GetNode()))
                continue;
            const Rect both = shown.rect.Intersection(guide);
            if (!both.IsEmpty() && both.Width() > TOUCH && both.Height() > TOUCH)
                faults.push_back(
                    fmt::format("\"{}\" of {} lies under the guide's panel, in the place that {} keeps "
                                "for her",
                                shown.text, node->Path(), root->GetNode().Path()));
        }
    }
    return faults;
}

const bool REGISTERED = AddLayoutRule({"the guide hides the words of the screen she stands in", 1.0, Faults});

} // namespace
} // namespace driver
