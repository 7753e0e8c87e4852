#include "game/tutorial/GivesWayToGuide.h"

#include "engine/ui/ScrollView.h"
#include "game/tutorial/TutorialDialogPanel.h"

namespace game {
namespace {

const RegisterComponent<GivesWayToGuide> REGISTERED;

/// Between her panel and the edge drawn in, in screen pixels.
constexpr float GAP = 6;
/// The least share of its height that it keeps: a panel that would leave less stays under her instead.
constexpr float LEAST_SHARE = 0.4f;
/// Smaller changes than this, in screen pixels, are left alone, so that the lists do not creep.
constexpr float STEADY = 0.5f;

} // namespace

void GivesWayToGuide::Describe(Fields<GivesWayToGuide>& fields) {
    fields.Optional("lists", &GivesWayToGuide::_lists);
}

void GivesWayToGuide::OnDisable() {
    DrawIn(0, 0);
}

void GivesWayToGuide::LateUpdate() {
    const std::optional<Rect> guide = TutorialDialogPanel::ShownArea();
    const Rect now = GetNode().WorldRect();
    // Where it reaches when it does not give way. The screen's y goes up.
    const Rect own{{now.min.x, now.min.y - _bottom}, {now.max.x, now.max.y + _top}};
    float top = 0;
    float bottom = 0;
    if (guide && !own.IsEmpty() && own.Overlaps(*guide)) {
        if (guide->Centre().y > own.Centre().y)
            top = own.max.y - guide->min.y + GAP;
        else
            bottom = guide->max.y - own.min.y + GAP;
        if (own.Height() - top - bottom < own.Height() * LEAST_SHARE)
            top = bottom = 0;
    }
    if (std::abs(top - _top) > STEADY || std::abs(bottom - _bottom) > STEADY)
        DrawIn(top, bottom);
}

void GivesWayToGuide::DrawIn(float top, float bottom) {
    Node& node = GetNode();
    const Rect now = node.WorldRect();
    if (now.Height() <= 0)
        return;
    const float unitsPerPixel = node.Size().y / now.Height();
    const float topMove = top - _top;
    node.SetOffsets(node.OffsetMin() + Vec2(0, (bottom - _bottom) * unitsPerPixel),
                    node.OffsetMax() - Vec2(0, topMove * unitsPerPixel));
    _top = top;
    _bottom = bottom;
    // The rows came down with the top: up again by as much, so that they stay where they were on the screen.
    for (const Ref<ScrollView>& list : _lists) {
        if (!list || !list->Content())
            continue;
        Node& content = *list->Content();
        const Ref<Node> window = content.Parent();
        const Rect shown = window ? window->WorldRect() : Rect{};
        if (!window || shown.Height() <= 0)
            continue;
        const float perPixel = window->Size().y / shown.Height();
        content.SetAnchoredPosition(content.AnchoredPosition() + Vec2(0, topMove * perPixel));
    }
}

} // namespace game
