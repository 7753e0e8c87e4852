#include "game/tutorial/MakesWayForGuide.h"

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Control.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeepClear.h"
#include "game/creatures/camera/CameraController.h"
#include "game/hud/HubView.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/world/RaisedArrow.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<MakesWayForGuide> REGISTERED;

/// Between the panel and the edge of the screen, as a share of the screen's height.
constexpr float EDGE_SHARE = 0.02f;
/// Between the panel and what it makes way for beside it, as a share of the screen's height.
constexpr float GAP_SHARE = 0.01f;
/// The least share of its size at which a panel shows where the room beside her is too low for it: its
/// words still read as on a wide screen.
constexpr float SMALLEST_SIZE = 0.8f;
/// How far from the far edge of the screen what the HUD shows there counts against the room beside her, as a
/// share of the screen's height.
constexpr float FAR_BAND_SHARE = 0.25f;
/// How long one that waits unseen takes to grow back into sight once it has found a clear place, in seconds.
constexpr float SEEN_AGAIN_SECONDS = 0.2f;

} // namespace

void MakesWayForGuide::Describe(Fields<MakesWayForGuide>& fields) {
    fields.Optional("asksForPress", &MakesWayForGuide::_asksForPress);
    fields.Optional("waitsUnseen", &MakesWayForGuide::_waitsUnseen);
}

void MakesWayForGuide::Modify(DisplayState& state) const {
    if (!_waitsUnseen || _seen >= 1)
        return;
    state.tint.a *= _seen;
    if (_seen <= 0)
        state.blocksPointer = false;
}

MakesWayForGuide::MakesWayForGuide() {
    PlacesOnlyWhatIsDrawn();
    InstanceList<MakesWayForGuide>::Add(this);
}

MakesWayForGuide::~MakesWayForGuide() {
    InstanceList<MakesWayForGuide>::Remove(this);
}

bool MakesWayForGuide::IsShown() const {
    // Something that it holds is drawn: the place that a banner keeps stands empty while no banner shows.
    const auto drawn = [](const auto& drawn, const Node& node) -> bool {
        if (!node.IsActive())
            return false;
        if (node.Get<Graphic>() && !node.WorldRect().IsEmpty())
            return true;
        return std::ranges::any_of(node.ChildSpan(),
                                   [&](const std::shared_ptr<Node>& child) { return drawn(drawn, *child); });
    };
    return !IsDestroyed() && GetNode().IsActiveInHierarchy() && drawn(drawn, GetNode());
}

void MakesWayForGuide::Inject(Injector& inject) {
    inject.Optional(_cameraController);
    inject.Optional(_targetController);
}

void MakesWayForGuide::OnCreated() {
    _ownPlace = GetNode().AnchoredPosition();
}

void MakesWayForGuide::LateUpdate() {
    // Where she stands this frame, not where she stood the last: her panel decides it first. Over the pond
    // the camera knows which of the characters' panels shows; elsewhere, only the guide's can.
    std::optional<Rect> guide;
    for (TutorialDialogPanel* panel : InstanceList<TutorialDialogPanel>::All()) {
        if (panel->IsDestroyed())
            continue;
        panel->Settle();
        if (!guide && panel->IsVisible())
            guide = panel->StandingRect();
    }
    if (_cameraController)
        guide = _cameraController->DialogPanelArea();
    GetNode().SetAnchoredPosition(_ownPlace);
    if (_shrunkTo != 1) {
        GetNode().SetLocalScale(GetNode().LocalScale() / _shrunkTo);
        _shrunkTo = 1;
    }
    _inThePond = false;
    if (guide)
        ClearOfGuide(*guide);
    ClearOfPointed(guide);
    _clear = LiesClear(guide);
    _seen = _clear ? std::min(1.0f, _seen + Time::Delta() / SEEN_AGAIN_SECONDS) : 0.0f;
}

bool MakesWayForGuide::LiesClear(const std::optional<Rect>& guide) const {
    // Touching edges are clear: below the guide it stands against her foot.
    const auto overlaps = [](const Rect& a, const Rect& b) {
        const Rect both = a.Intersection(b);
        return !both.IsEmpty() && both.Width() > 1 && both.Height() > 1;
    };
    // Its body, as it makes way for her; with its frame, as it makes way for what is pointed at.
    const Rect body = GetNode().WorldRect();
    if (body.IsEmpty())
        return true;
    if (guide && overlaps(body, *guide))
        return false;
    const Rect drawn = Drawn();
    return std::ranges::none_of(PointedAreas(), [&](const Rect& area) { return overlaps(drawn, area); });
}

void MakesWayForGuide::ClearOfGuide(const Rect& guide) {
    Node& node = GetNode();
    // All that it draws, with its frame and the close button that stands out of its corner: kept clear by
    // its bare rectangle, the frame of the panel that clears a spot lay over her panel's top.
    Rect own = Drawn();
    if (node.WorldRect().IsEmpty() || !own.Overlaps(guide))
        return;
    const Vec2 size = Screen::Size();
    const float edge = size.y * EDGE_SHARE;
    const float gap = size.y * GAP_SHARE;
    // The screen's y goes up: a guide above the middle is at the top.
    const bool atTop = guide.Centre().y > size.y / 2;
    // Where the room beside her is too low for it, it shows smaller, as far as it reads.
    const float far = FarLimit(guide, own, atTop);
    const float room = atTop ? guide.min.y - far - gap : far - guide.max.y - gap;
    // Not one that is a canvas of its own, whose size the canvas keeps.
    if (own.Height() > room && own.Height() > 0 && room > 0 && !node.Get<Canvas>()) {
        _shrunkTo = std::max(SMALLEST_SIZE, room / own.Height());
        node.SetLocalScale(node.LocalScale() * _shrunkTo);
        own = Drawn();
    }
    const float shift = atTop ? std::max(guide.min.y - own.max.y, edge - own.min.y)
                              : std::min(guide.max.y - own.min.y, size.y - edge - own.max.y);
    if (atTop == (shift < 0) && shift != 0) {
        node.SetPosition(node.Position() + Vec2(0, shift));
        _inThePond = true;
    }
}

float MakesWayForGuide::FarLimit(const Rect& guide, const Rect& own, bool guideAtTop) const {
    const Vec2 size = Screen::Size();
    const Node& self = GetNode();
    // The HUD's counters and buttons in the quarter of the screen along the far edge, above or below its
    // columns: what is drawn and takes presses there, but not the guide, nor another panel that makes way
    // for her. Read from what is drawn rather than from the areas that keep clear, which are looked at once
    // a frame, after every panel has found its place.
    const float band = size.y * FAR_BAND_SHARE;
    float far = guideAtTop ? 0.0f : size.y;
    const DisplayList shown = DisplayList::OfStage();
    for (const DisplayItem& item : shown.Items()) {
        if (!item.graphic || !item.state.blocksPointer ||
            item.state.sorting.layer == SortingLayer::Backdrop || !item.node->Get<Control>() ||
            item.node->IsWithin(self) || item.node->GetInParents<MakesWayForGuide>() ||
            item.node->GetInParents<TutorialDialogPanel>())
            continue;
        const Rect rect = item.transform.Bounds(item.rect);
        if (rect.max.x <= own.min.x || rect.min.x >= own.max.x ||
            rect.Width() * rect.Height() > size.x * size.y / 2)
            continue;
        if (guideAtTop && rect.max.y <= band && rect.min.y < guide.min.y)
            far = std::max(far, rect.max.y);
        else if (!guideAtTop && rect.min.y >= size.y - band && rect.max.y > guide.max.y)
            far = std::min(far, rect.min.y);
    }
    return far;
}

std::vector<Rect> MakesWayForGuide::PointedAreas() const {
    std::vector<Rect> areas;
    // The tutorial's pointer and what it points at, unless it points into this panel itself.
    if (_targetController && !_targetController->PointsWithin(GetNode()))
        areas = _targetController->ShownScreenAreas();
    // A thing of the pond that raises its arrow to be pressed, as a chest does, with that arrow.
    const Ref<Camera> camera = _cameraController ? _cameraController->MainCamera() : Camera::Main();
    if (camera)
        for (const Rect& arrow : RaisedArrow::DrawnAreas())
            areas.push_back(camera->WorldToScreen().Bounds(arrow));
    // Gone down below her panel at the top, one that only tells news stands across the pond, where the
    // pot, the eggs and the chests are: it keeps clear of those that a press reaches, as the tips do, or
    // waits for room.
    if (camera && _inThePond && !_asksForPress)
        for (const Rect& world : EntityStatusPanel::PressableThings())
            areas.push_back(camera->WorldToScreen().Bounds(world));
    // A panel that the player has open over a thing of the pond, as the pot's with its food, and that
    // thing: a toast below her panel at the top came down over the food as it was pressed, and over the pot
    // and the fish seated at it, and took the food dropped on them.
    if (camera && !_asksForPress)
        for (const KeepClear* area : InstanceList<KeepClear>::All()) {
            if (area->Floats() || !area->IsShown())
                continue;
            const Ref<EntityStatusPanel> panel = area->GetNode().GetInParents<EntityStatusPanel>();
            if (!panel || !panel->FollowedNode() || !panel->FollowedNode()->IsActiveInHierarchy())
                continue;
            areas.push_back(area->Area());
            if (const std::optional<Rect> thing = panel->ThingOutline())
                areas.push_back(camera->WorldToScreen().Bounds(*thing));
        }
    // A panel that asks the player for a press, as the one that clears a spot: one that only tells news
    // keeps clear of it, as a toast over its title and its close button hid both.
    if (!_asksForPress)
        for (const MakesWayForGuide* other : InstanceList<MakesWayForGuide>::All())
            if (other != this && other->_asksForPress && other->IsShown())
                areas.push_back(other->Drawn());
    return areas;
}

Rect MakesWayForGuide::Drawn() const {
    Rect drawn = GetNode().WorldRect();
    const auto visit = [&drawn](const auto& visit, const Node& node) -> void {
        for (const std::shared_ptr<Node>& child : node.ChildSpan())
            if (child->IsActive()) {
                if (const Rect rect = child->WorldRect(); !rect.IsEmpty())
                    drawn = drawn.Including(rect.min).Including(rect.max);
                visit(visit, *child);
            }
    };
    visit(visit, GetNode());
    // While what it shows is hidden, as a toast waiting for its turn, it counts as large as when it last
    // showed, so that it finds the same place either way: a place clear only of its bare rectangle would
    // show it, and then, with its frame, take it away again.
    const Rect body = GetNode().WorldRect();
    if (drawn.min != body.min || drawn.max != body.max) {
        _reachMin = drawn.min - body.min;
        _reachMax = drawn.max - body.max;
    }
    return {body.min + _reachMin, body.max + _reachMax};
}

void MakesWayForGuide::ClearOfPointed(const std::optional<Rect>& guide) {
    Node& node = GetNode();
    const Rect own = Drawn();
    const std::vector<Rect> pointed = PointedAreas();
    const auto clearOf = [](std::span<const Rect> areas, const Rect& rect, float shift) {
        const Rect moved{rect.min + Vec2(shift, 0), rect.max + Vec2(shift, 0)};
        return std::ranges::none_of(areas, [&](const Rect& area) { return area.Overlaps(moved); });
    };
    if (own.IsEmpty() || clearOf(pointed, own, 0))
        return;
    // Aside along its row, by as little as takes it past what it would hide, and no further than the edges
    // of the screen: it stays at the height at which it tells its news, below the HUD or the guide. Where it
    // goes it lies over no other panel either, as another banner beside it, nor the HUD, nor the guide: its
    // frame clear of theirs beside it, while above and below the room that they keep for what floats is
    // room enough.
    const Vec2 size = Screen::Size();
    std::vector<Rect> panels;
    for (const Rect& area : KeepClear::FixedAreas([&](const KeepClear& area) {
             return area.GetNode().IsWithin(node) || node.IsWithin(area.GetNode());
         }))
        if (area.Width() * area.Height() <= size.x * size.y / 2)
            panels.push_back(area);
    if (guide)
        panels.push_back(*guide);
    const Rect body = node.WorldRect();
    const Rect row{{own.min.x, body.min.y}, {own.max.x, body.max.y}};
    const float edge = size.y * EDGE_SHARE;
    const float gap = size.y * GAP_SHARE;
    std::vector<float> shifts;
    for (const std::vector<Rect>* areas : {&pointed, static_cast<const std::vector<Rect>*>(&panels)})
        for (const Rect& area : *areas) {
            shifts.push_back(area.min.x - gap - own.max.x);
            shifts.push_back(area.max.x + gap - own.min.x);
        }
    std::ranges::sort(shifts, {}, [](float shift) { return std::abs(shift); });
    for (const float shift : shifts)
        if (own.min.x + shift >= edge && own.max.x + shift <= size.x - edge && clearOf(pointed, own, shift) &&
            clearOf(panels, row, shift)) {
            node.SetPosition(node.Position() + Vec2(shift, 0));
            return;
        }
}

} // namespace game
