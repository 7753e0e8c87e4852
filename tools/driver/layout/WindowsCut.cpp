// The layout check's rules for a window that cuts what it shows, as a row of cards or a list does: nothing
// below it is drawn beyond its edges, as a card's frame would be that escaped its cut on a canvas of its own
// while the card's words were cut; and a row that rests on whole cards, once at rest, shows none of them cut
// at its edges.

#include "driver/layout/LayoutRules.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollView.h"

#include <set>

namespace driver {
namespace {

/// What reaches less than this, in pixels, past an edge only touches it.
constexpr float TOUCH = 2;
/// Fainter than this, a picture is not seen.
constexpr float FAINTEST_ALPHA = 0.02f;

/// The nearest node above, or the node itself, that cuts what it shows at its edges; none where no such
/// window lies above, or where it stands in the world rather than on the screen.
const Node* WindowAbove(const Node& node) {
    for (Ref<Node> at = Ref(const_cast<Node*>(&node)); at; at = at->Parent())
        if (const Ref<Mask> mask = at->Get<Mask>(); mask && mask->IsActiveAndEnabled()) {
            const Ref<Canvas> canvas = at->GetInParents<Canvas>();
            const Ref<Canvas> root = canvas ? canvas->Root() : Ref<Canvas>();
            return root && !root->IsInWorld() ? &*at : nullptr;
        }
    return nullptr;
}

bool Beyond(const Rect& drawn, const Rect& window) {
    return drawn.min.x < window.min.x - TOUCH || drawn.min.y < window.min.y - TOUCH ||
           drawn.max.x > window.max.x + TOUCH || drawn.max.y > window.max.y + TOUCH;
}

std::vector<std::string> DrawnPastItsWindow(const View& view) {
    std::vector<std::string> faults;
    std::set<std::string> said;
    for (const DisplayItem& item : LayoutProbe::Interface(view).Items()) {
        const auto* label = dynamic_cast<const Label*>(item.graphic);
        if (!item.graphic || item.state.tint.a < FAINTEST_ALPHA || (label && label->Text().empty()))
            continue;
        const Node* window = WindowAbove(*item.node);
        if (!window)
            continue;
        const Rect drawn =
            item.transform.Bounds(item.rect).Intersection(item.state.clip.value_or(Screen::Bounds()));
        if (drawn.IsEmpty() || !Beyond(drawn, window->WorldRect()))
            continue;
        if (const std::string fault = fmt::format("{} is drawn past the edge of {}, which cuts what it shows",
                                                  item.node->Path(), window->Path());
            said.insert(fault).second)
            faults.push_back(fault);
    }
    return faults;
}

std::vector<std::string> CardsCutAtRest(const View&) {
    std::vector<std::string> faults;
    VisitStage([&](Node& node) {
        const Ref<ScrollView> row = node.Get<ScrollView>();
        if (!row || !row->IsActiveAndEnabled() || !row->Content() || !row->Content()->Parent() ||
            !row->RestsOnWholeCards() || !row->IsAtRest())
            return;
        const Node& window = *row->Content()->Parent();
        const Rect shown = window.WorldRect();
        for (const Ref<Node>& card : row->Content()->Children()) {
            if (!card->IsActiveInHierarchy())
                continue;
            const Rect rect = card->WorldRect();
            // A card wider than the window is cut wherever the row rests.
            if (rect.Width() > shown.Width() + TOUCH)
                continue;
            const bool acrossLeft = rect.min.x < shown.min.x - TOUCH && rect.max.x > shown.min.x + TOUCH;
            const bool acrossRight = rect.min.x < shown.max.x - TOUCH && rect.max.x > shown.max.x + TOUCH;
            if (acrossLeft || acrossRight)
                faults.push_back(
                    fmt::format("{} is cut at the {} edge of {}, where the row rests on whole cards",
                                card->Path(), acrossLeft ? "left" : "right", window.Path()));
        }
    });
    return faults;
}

const bool PAST = AddLayoutRule({"a window's content is drawn past its edge", 0.5, DrawnPastItsWindow});
const bool CUT = AddLayoutRule({"a row of whole cards rests with a card cut", 1.0, CardsCutAtRest});

} // namespace
} // namespace driver
