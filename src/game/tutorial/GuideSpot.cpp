#include "game/tutorial/GuideSpot.h"

#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

namespace game {
namespace {

const RegisterComponent<GuideSpot> REGISTERED;

/// Between the screen's panel, with what stands out of it, and the top of the screen, as a share of the
/// screen's height.
constexpr float TOP_SHARE = 0.01f;
/// Between her panel's top and the foot of what draws in above it, in screen pixels.
constexpr float DRAWN_IN_GAP = 6;
/// The least share of its height that what draws in keeps: one that would keep less stays as it is.
constexpr float LEAST_SHARE = 0.4f;

} // namespace

void GuideSpot::Describe(Fields<GuideSpot>& fields) {
    fields.Add("place", &GuideSpot::_place);
    fields.Optional("givesWay", &GuideSpot::_givesWay);
    fields.Optional("drawsIn", &GuideSpot::_drawsIn);
}

GuideSpot::GuideSpot() {
    InstanceList<GuideSpot>::Add(this);
}

GuideSpot::~GuideSpot() {
    InstanceList<GuideSpot>::Remove(this);
}

void GuideSpot::OnCreated() {
    _ownPlace = GetNode().AnchoredPosition();
    for (const Ref<Node>& node : _drawsIn)
        _ownFoot.push_back(node ? node->OffsetMin().y : 0);
}

Ref<GuideSpot> GuideSpot::Shown() {
    // Of two screens that keep a place for her, as a species' page over the book, the one in front.
    Ref<GuideSpot> shown;
    std::optional<Sorting> front;
    for (GuideSpot* spot : InstanceList<GuideSpot>::All()) {
        if (spot->IsDestroyed() || !spot->IsActiveAndEnabled())
            continue;
        const Ref<Canvas> canvas = spot->GetNode().GetInParents<Canvas>();
        if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->Root()->IsActiveAndEnabled())
            continue;
        if (const Sorting sorting = canvas->Root()->GetSorting(); !front || *front < sorting) {
            front = sorting;
            shown = spot;
        }
    }
    return shown;
}

Rect GuideSpot::Extent() const {
    Rect extent = GetNode().WorldRect();
    const auto include = [&extent](const Node& node) {
        if (const Rect rect = node.WorldRect(); node.IsActive() && !rect.IsEmpty())
            extent = extent.Including(rect.min).Including(rect.max);
    };
    // What stands out of it: its buttons, and a banner over its top edge, as the book's title.
    for (const Ref<Button>& button : GetNode().GetAllInChildren<Button>())
        include(button->GetNode());
    for (const std::shared_ptr<Node>& child : GetNode().ChildSpan())
        include(*child);
    return extent;
}

Rect GuideSpot::MakeRoom(float top, std::span<const Rect> asked) {
    _taken = true;
    for (const Ref<Node>& node : _givesWay)
        if (node && node->IsActive()) {
            node->SetActive(false);
            _hidden.push_back(node);
        }
    Node& node = GetNode();
    node.SetAnchoredPosition(_ownPlace);
    // The screen's y goes up.
    const float wanted = top - _place->WorldRect().min.y;
    const float roomAbove = Screen::Size().y * (1 - TOP_SHARE) - Extent().max.y;
    if (const float rise = std::min(wanted, roomAbove); rise > 0)
        node.SetPosition(node.Position() + Vec2(0, rise));
    DrawIn(top, asked);
    // From the place down to the foot, and out to the side of the screen that it is nearer.
    const Rect place = _place->WorldRect();
    const float width = Screen::Size().x;
    if (place.min.x > width - place.max.x)
        return {{place.min.x, 0}, {width, place.max.y}};
    return {{0, 0}, place.max};
}

void GuideSpot::DrawIn(float top, std::span<const Rect> asked) {
    for (size_t index = 0; index < _drawsIn.size() && index < _ownFoot.size(); ++index) {
        const Ref<Node>& node = _drawsIn[index];
        if (!node)
            continue;
        const Rect now = node->WorldRect();
        if (now.Height() <= 0 || node->Size().y <= 0)
            continue;
        const float unitsPerPixel = node->Size().y / now.Height();
        const float drawnIn = node->OffsetMin().y - _ownFoot[index];
        // Where its foot and its top stand on the screen, drawn in by nothing. The screen's y goes up.
        const float foot = now.min.y - drawnIn / unitsPerPixel;
        const float height = now.max.y - foot;
        float by = std::max(0.0f, top + DRAWN_IN_GAP - foot);
        const Rect drawnFrom{{now.min.x, foot}, {now.max.x, foot + by}};
        if (height - by < height * LEAST_SHARE ||
            std::ranges::any_of(asked, [&](const Rect& area) { return area.Overlaps(drawnFrom); }))
            by = 0;
        const float wanted = _ownFoot[index] + by * unitsPerPixel;
        // Small changes are left alone, so that the rows do not creep as the screen's panel settles.
        if (std::abs(wanted - node->OffsetMin().y) > 0.5f * unitsPerPixel)
            node->SetOffsets({node->OffsetMin().x, wanted}, node->OffsetMax());
    }
}

void GuideSpot::GiveBack() {
    if (!std::exchange(_taken, false))
        return;
    GetNode().SetAnchoredPosition(_ownPlace);
    DrawIn(-1, {});
    for (const Ref<Node>& node : std::exchange(_hidden, {}))
        if (node)
            node->SetActive(true);
}

} // namespace game
