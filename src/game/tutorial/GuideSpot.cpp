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

} // namespace

void GuideSpot::Describe(Fields<GuideSpot>& fields) {
    fields.Add("place", &GuideSpot::_place);
    fields.Optional("givesWay", &GuideSpot::_givesWay);
}

GuideSpot::GuideSpot() {
    InstanceList<GuideSpot>::Add(this);
}

GuideSpot::~GuideSpot() {
    InstanceList<GuideSpot>::Remove(this);
}

void GuideSpot::OnCreated() {
    _ownPlace = GetNode().AnchoredPosition();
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

Rect GuideSpot::MakeRoom(float top) {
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
    // From the place down to the foot, and out to the side of the screen that it is nearer.
    const Rect place = _place->WorldRect();
    const float width = Screen::Size().x;
    if (place.min.x > width - place.max.x)
        return {{place.min.x, 0}, {width, place.max.y}};
    return {{0, 0}, place.max};
}

void GuideSpot::GiveBack() {
    if (!std::exchange(_taken, false))
        return;
    GetNode().SetAnchoredPosition(_ownPlace);
    for (const Ref<Node>& node : std::exchange(_hidden, {}))
        if (node)
            node->SetActive(true);
}

} // namespace game
