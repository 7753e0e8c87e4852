#include "game/hud/hubs/HubPanel.h"

#include "engine/render/Camera.h"
#include "engine/task/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Entrance.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Shade.h"
#include "game/creatures/camera/CameraController.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/world/RaisedArrow.h"

namespace game {
namespace {

/// How many frames a panel's place must hold before the panel shows: a tenth of a second.
constexpr int SETTLE_FRAMES = 6;
/// How long it waits at most, for a place that keeps moving, as beside a fish that swims along an edge.
constexpr int LONGEST_SETTLE_FRAMES = 30;
/// How far its place may move in a frame and still hold, in pixels.
constexpr float SETTLE_TOLERANCE = 0.5f;
/// The most room that a place found afresh leaves beside what the panel keeps clear of, in the units of the
/// design.
constexpr float ROOM_TO_SPARE = 48;
/// For how many frames ahead a place found afresh leaves room for its thing's move.
constexpr float LOOK_AHEAD_FRAMES = 12;
/// How far an open panel may go in a frame from where it stood and still slide rather than leap, in the
/// units of the design.
constexpr float LONGEST_SLIDE = 24;
/// How far, in pixels a frame, an open panel at least goes toward where its thing will rest, while its thing
/// stands still on the screen.
constexpr float LEAST_CATCH_UP = 2;
/// How small an open panel may show where no place at its full size is clear, and the steps of its size
/// on the way there: small enough to stand between the HUD's bar and the guide's panel at 4:3, large
/// enough that its words read as at 16:9.
constexpr float SMALLEST_PANEL_SIZE = 0.8f;
constexpr float PANEL_SIZE_STEP = 0.05f;

/// How far a rectangle must move to lie within another, along one axis.
float ShiftInto(float low, float high, float boundLow, float boundHigh) {
    if (high - low > boundHigh - boundLow)
        return (boundLow + boundHigh - low - high) / 2;
    if (low < boundLow)
        return boundLow - low;
    if (high > boundHigh)
        return boundHigh - high;
    return 0;
}

Rect Moved(const Rect& rect, Vec2 by) {
    return {rect.min + by, rect.max + by};
}

} // namespace

void BackButtonPanel::Describe(Fields<BackButtonPanel>& fields) {
    fields.Optional("card", &BackButtonPanel::_card);
    fields.Optional("screenMargin", &BackButtonPanel::_screenMargin);
    fields.Optional("clearOfEntity", &BackButtonPanel::_clearOfEntity);
    fields.Optional("aside", &BackButtonPanel::_aside);
}

void BackButtonPanel::LateUpdate() {
    if (!_camera || !_followingTransform)
        return;
    // What is shown is looked at once a frame, at the first ask: asked first now, that look sees the panel
    // where it settled, not at its thing's point, from which it is about to make way again. The tips that
    // keep clear of it later in the frame would otherwise keep clear of a place where it is not.
    (void)KeepClear::FixedAreas([](const KeepClear&) { return true; });
    FollowOnScreen();
    // Where its thing shows now. While the view glides after its thing, as after a fish that was just
    // tapped, it stands where the thing will show once the view has come to rest, and is placed for that:
    // placed beside the fish as everything moved, it went with the fish for a second or two more, into the
    // HUD or her panel, and then made way, taking its release button from under the finger that reached
    // for it.
    const Vec2 seen = GetNode().Position();
    Vec2 glide = GlideLeft();
    // Where the camera changes its mind about where it glides to, as when the fish swims on and another place
    // frames it better, where the thing will rest leaps: once shown, the panel goes there no faster than its
    // thing moves on the screen, as it went with its thing before, rather than leap with its buttons.
    if (_restAt && _keptFor == _followingTransform && !_settling) {
        const Vec2 way = seen + glide - *_restAt;
        const float most = std::max(glm::distance(seen, _seenBefore), LEAST_CATCH_UP);
        if (const float far = glm::length(way); far > most)
            glide = *_restAt + way * (most / far) - seen;
    }
    if (glide.x != 0 || glide.y != 0)
        GetNode().SetPosition(seen + glide);
    const Vec2 followed = seen + glide;
    _restAt = followed;
    _seenBefore = seen;
    // How far its thing moved on the screen since the last frame.
    const Vec2 pace = _followedAt && _keptFor == _followingTransform ? followed - *_followedAt : Vec2{};
    _followedAt = followed;
    const Ref<BaseHudView> hub = GetNode().GetInParents<BaseHudView>();
    const ScopeExit settle([&] { Settle(hub, GetNode().Position() - followed); });
    const std::optional<Rect> extent = Extent();
    if (!hub || !extent) {
        _keptOffset.reset();
        return KeepClearOfOthers();
    }
    Rect screen = hub->GetNode().WorldRect();
    // Left far behind by the view, as when the camera goes on its own to look at something else while the
    // panel is open, its thing takes the panel with it, as a tap away from it would: held at the edge of the
    // screen, far from its thing, the pot's menu seemed to belong to whatever stood in sight beside it.
    // One opened far from its thing, as an egg chosen from a list while the camera sets out for it, waits
    // for it to come into sight. Its thing taken out of sight by the camera moving on its own, as to the gate
    // that a key opens, it goes at once: held at the edge while the view moved on, the pot's menu stood far
    // from any pot. Taken there by the player's pan, or by its own swim, it stays at the edge beside it.
    _thingSeen = _thingSeen || screen.Contains(seen);
    if (hub->CurrentActiveHUD() == this && !_settling && _thingSeen &&
        (IsFarOutOfSight(screen, seen, *extent) || (!screen.Contains(seen) && hub->CameraMovesOnItsOwn()))) {
        hub->HideHUD();
        return;
    }
    const Ref<Canvas> canvas = hub->GetNode().Get<Canvas>();
    const float scale = canvas ? canvas->ScaleFactor() : 1;
    screen.min += _screenMargin.min * scale;
    screen.max -= _screenMargin.max * scale;
    Vec2 shift{ShiftInto(extent->min.x, extent->max.x, screen.min.x, screen.max.x),
               ShiftInto(extent->min.y, extent->max.y, screen.min.y, screen.max.y)};
    // On the screen, it also keeps clear of what stands over the pond there, the HUD's counters and buttons
    // and the guide's panel, and of the thing that it tells of, where there is room; but for a panel that is
    // to lie over its thing, as the panel of a lock holds the keyhole over it. An idle hint's arrow at the
    // edge is not among them: a panel that made way for it would be pushed over the fish that wait by a pot,
    // and the hint is the one to wait while a panel is open.
    const Node& self = GetNode();
    const float largest = screen.Width() * screen.Height() / 2;
    // Nor does it make way for a popup over a dimmer of its own, as the makers' mail: that is a screen of its
    // own over the pond, which the panel lies behind. Making way for the mail's window, the pot's menu leapt
    // across the screen from under the finger that reached for its food.
    static std::vector<const Node*> popups;
    popups.clear();
    for (const Shade* shade : Shade::All())
        if (!shade->IsDestroyed() && !shade->ShadesWorld() && shade->IsActiveAndEnabled())
            if (const Ref<Canvas> canvas = shade->GetNode().GetInParents<Canvas>())
                popups.push_back(&canvas->Root()->GetNode());
    std::vector<Rect> fixed = KeepClear::FixedAreas([&](const KeepClear& area) {
        const Node& node = area.GetNode();
        const Rect rect = area.Area();
        return node.IsWithin(self) || self.IsWithin(node) || rect.Width() * rect.Height() > largest ||
               static_cast<bool>(node.GetInParents<EntityStatusPanel>()) ||
               static_cast<bool>(node.GetInParents<SoftGuidanceView>()) ||
               std::ranges::any_of(popups, [&](const Node* popup) { return node.IsWithin(*popup); });
    });
    // Nor does it lie over a thing of the pond that raises its arrow to be pressed, as an egg that comes
    // ready beside the pot while the player feeds from it; but for its own thing, as a chest under its lock's
    // panel.
    const Node& ownThing = *_followingTransform;
    for (const Ref<RaisedArrow>& arrow : RaisedArrow::Raised())
        if (const Ref<Node> thing = arrow->GetNode().Parent();
            thing && !thing->IsWithin(ownThing) && !ownThing.IsWithin(*thing))
            if (const std::optional<Rect> area = arrow->AreaWithThing())
                fixed.push_back(Moved(_camera->WorldToScreen().Bounds(*area), glide));
    std::vector<Rect> areas = fixed;
    std::optional<Rect> own;
    // The panel that its hub has opened, as an egg's, keeps clear of the whole of its thing, which may lie
    // below the point that it follows, as an egg's shell lies below its anchor. One with a part that stands
    // aside, as the pot's menu, and a tip that shows without its hub, keep clear of what stands below that
    // point, as they were placed to.
    if (const std::optional<Rect> outline =
            hub->CurrentActiveHUD() == this && !_aside ? ThingOutline() : OutlineBelow(*_followingTransform);
        _clearOfEntity && outline) {
        own = Moved(_camera->WorldToScreen().Bounds(*outline), glide);
        areas.push_back(*own);
    }
    // Once it shows, it keeps the place beside its thing that it took, sliding along the edge of the screen
    // as its thing nears it: the nearest clear place changes sides as a fish swims past what the panel keeps
    // clear of, and a panel placed afresh in each frame leapt across the fish and back, with its buttons, as
    // the player reached for them. Where something moves into it there, it moves once, to the clear place
    // nearest to where it stood. One that grows or shrinks, as the pot's menu when a page holds more foods,
    // finds its place afresh.
    const bool opened = hub->CurrentActiveHUD() == this;
    const bool sameSize = glm::distance(extent->Size(), _keptSize) <= 1;
    _keptSize = extent->Size();
    if (_keptOffset && _keptFor == _followingTransform && opened && sameSize && !_settling &&
        !HeldFarFromItsThing(*extent, followed)) {
        const Rect kept{extent->min + *_keptOffset, extent->max + *_keptOffset};
        shift = *_keptOffset + Vec2{ShiftInto(kept.min.x, kept.max.x, screen.min.x, screen.max.x),
                                    ShiftInto(kept.min.y, kept.max.y, screen.min.y, screen.max.y)};
        const Rect held{extent->min + shift, extent->max + shift};
        if (!KeepClear::IsClearOf(held, areas)) {
            shift += KeepClear::ShiftClear(held, areas, screen);
            // Where its thing moves into it, or takes it into the HUD, her panel or the edge of the screen,
            // as the view glides after a fish that was just tapped, the clear place may lie across the thing.
            // It stands where it stood instead, over the edge of its thing, for as long as that leaves the
            // HUD, her panel and the middle of its thing clear: a panel that leapt across its fish a moment
            // after it had shown took its release button from under the player's finger, whose press then
            // closed it. Where the place that it would leap to lies over the middle of its thing too, as
            // where no place beside a grown fish is clear between the HUD's bar and her panel at 4:3, the
            // leap gains nothing and only takes the buttons away: it stands where it stood, over its thing,
            // while that leaves the HUD and her panel clear.
            if (const Vec2 still = _stoodAt - followed; glm::distance(shift, still) > LONGEST_SLIDE * scale) {
                const Rect stood{extent->min + still, extent->max + still};
                const Rect leapt{extent->min + shift, extent->max + shift};
                std::vector<Rect> clearOf = fixed;
                if (own)
                    if (const Rect middle = Rect::FromCentre(own->Centre(), own->Size() / 2.0f);
                        !leapt.Overlaps(middle))
                        clearOf.push_back(middle);
                if (KeepClear::IsClearOf(stood, clearOf) && screen.Expanded(Vec2(0.5f)).Contains(stood.min) &&
                    screen.Expanded(Vec2(0.5f)).Contains(stood.max))
                    shift = still;
            }
        }
    } else {
        // A place found afresh leaves room to spare beside what it keeps clear of, as much as its thing will
        // move in the next moments at the pace it moves now, where there is such a place: squeezed between a
        // fish that swam down and the guide's panel, it was pushed out a frame after it popped in, and leapt
        // to the far side of the fish.
        const float spare = std::min(glm::length(pace) * LOOK_AHEAD_FRAMES, ROOM_TO_SPARE * scale);
        std::vector<Rect> roomy;
        for (const Rect& area : fixed)
            roomy.push_back(area.Expanded(Vec2(spare)));
        if (own)
            roomy.push_back(*own);
        const Rect placed{extent->min + shift, extent->max + shift};
        const Vec2 spared = KeepClear::ShiftClear(placed, roomy, screen);
        if (spare > 0 && KeepClear::IsClearOf(Rect{placed.min + spared, placed.max + spared}, roomy))
            shift += spared;
        else if (!KeepClear::IsClearOf(placed, areas))
            shift += KeepClear::ShiftClear(placed, areas, screen);
        // Where no place at its full size is clear, as above an egg near the top of a window of 4:3, with
        // the HUD's bar above and the guide's panel below, it shows a little smaller, at the largest size
        // that has a clear place: at full size it was pushed down over the egg that it told of.
        if (const float size = ShrinkingToFit(*extent, followed, screen, areas, shift);
            size != GetNode().LocalScale().x)
            GetNode().SetLocalScale(size);
    }
    if (shift.x != 0 || shift.y != 0)
        GetNode().SetPosition(GetNode().Position() + shift);
    if (_aside) {
        std::vector<Rect> ownAreas{Rect{extent->min + shift, extent->max + shift}};
        if (own)
            ownAreas.push_back(*own);
        PlaceAside(screen, followed, fixed, ownAreas);
    }
    // Brought onto the screen first, it then makes way for the others there without leaving it: tips of
    // things beyond the same edge would otherwise all stand at one spot of it, under what is there.
    KeepClearOfOthers(screen);
    _keptOffset = GetNode().Position() - followed;
    _keptFor = _followingTransform;
    _stoodAt = GetNode().Position();
}

float BackButtonPanel::ShrinkingToFit(const Rect& extent, Vec2 followed, const Rect& screen,
                                      std::span<const Rect> areas, Vec2& shift) {
    // Not one that floats, which goes with the camera's zoom already, nor one with a part that finds its own
    // place beside it.
    const float now = GetNode().LocalScale().x;
    if (_aside || FloatingArea() || now <= 0)
        return now;
    const auto placedAt = [&](float size) {
        // Its node stands at its thing's point, and it grows or shrinks about that point.
        const float ratio = size / now;
        const Rect scaled{followed + (extent.min - followed) * ratio,
                          followed + (extent.max - followed) * ratio};
        Vec2 moved{ShiftInto(scaled.min.x, scaled.max.x, screen.min.x, screen.max.x),
                   ShiftInto(scaled.min.y, scaled.max.y, screen.min.y, screen.max.y)};
        const Rect inside{scaled.min + moved, scaled.max + moved};
        if (!KeepClear::IsClearOf(inside, areas))
            moved += KeepClear::ShiftClear(inside, areas, screen);
        return std::pair{moved, Rect{scaled.min + moved, scaled.max + moved}};
    };
    const auto clear = [&](const Rect& rect) {
        constexpr float SLACK = 0.5f;
        return KeepClear::IsClearOf(rect, areas) && rect.min.x >= screen.min.x - SLACK &&
               rect.min.y >= screen.min.y - SLACK && rect.max.x <= screen.max.x + SLACK &&
               rect.max.y <= screen.max.y + SLACK;
    };
    for (float size = 1; size >= SMALLEST_PANEL_SIZE - 0.001f; size -= PANEL_SIZE_STEP) {
        const auto [moved, rect] = placedAt(size);
        if (clear(rect)) {
            // At full size, the place that the search above found stands.
            if (size < 1)
                shift = moved;
            return size;
        }
    }
    // Clear at no size, it shows at its full size where the least of it is covered.
    if (now != 1)
        shift = placedAt(1).first;
    return 1;
}

bool BackButtonPanel::AsideShows() const {
    return std::ranges::any_of(_aside->GetAllInChildren<KeepClear>(),
                               [](const Ref<KeepClear>& area) { return !area->Floats() && area->IsShown(); });
}

void BackButtonPanel::PlaceAside(const Rect& screen, Vec2 followed, std::span<const Rect> fixed,
                                 std::span<const Rect> own) {
    Node& aside = *_aside;
    const Ref<Node> panel = aside.Parent();
    if (!panel || !AsideShows()) {
        _asideKept.reset();
        return;
    }
    if (!_asideRest)
        _asideRest = aside.LocalPosition();
    const Vec2 now = panel->LocalToWorld(aside.LocalPosition());
    const Rect drawn = aside.WorldRect();
    const auto standingAt = [&](Vec2 local) {
        const Vec2 moved = panel->LocalToWorld(local) - now;
        return Rect{drawn.min + moved, drawn.max + moved};
    };
    std::vector<Rect> areas(fixed.begin(), fixed.end());
    areas.insert(areas.end(), own.begin(), own.end());
    const auto inside = [&](const Rect& rect) {
        constexpr float SLACK = 0.5f;
        return rect.min.x >= screen.min.x - SLACK && rect.min.y >= screen.min.y - SLACK &&
               rect.max.x <= screen.max.x + SLACK && rect.max.y <= screen.max.y + SLACK;
    };
    // It keeps the place that it took, as the rest does, while that stays clear; else it finds the place
    // nearest to where it rests beside the rest afresh. Where none is clear of all, it may lie over its own
    // thing and the rest of its panel, which are the player's way back to it, rather than over what else
    // stands there.
    Vec2 local = *_asideRest;
    if (!_asideKept || !inside(standingAt(*_asideKept)) ||
        !KeepClear::IsClearOf(standingAt(*_asideKept), areas)) {
        // The search looks near where it starts: from where it rests, and from either side of its thing, as
        // the rest of the panel may have made way to the far side of what stands around the thing.
        const Rect rest = standingAt(*_asideRest);
        const std::array<Vec2, 3> starts{Vec2{}, Vec2{followed.x - rest.min.x, 0},
                                         Vec2{followed.x - rest.max.x, 0}};
        const auto nearest = [&](std::span<const Rect> clearOf) -> std::optional<Vec2> {
            std::optional<Vec2> found;
            for (const Vec2 start : starts) {
                const Rect from{rest.min + start, rest.max + start};
                const Vec2 shift = start + KeepClear::ShiftClear(from, clearOf, screen);
                if (KeepClear::IsClearOf(Rect{rest.min + shift, rest.max + shift}, clearOf) &&
                    (!found || glm::length(shift) < glm::length(*found)))
                    found = shift;
            }
            return found;
        };
        std::optional<Vec2> shift = nearest(areas);
        if (!shift)
            shift = nearest(fixed);
        local = panel->WorldToLocal(panel->LocalToWorld(*_asideRest) +
                                    shift.value_or(KeepClear::ShiftClear(rest, areas, screen)));
    } else {
        local = *_asideKept;
    }
    if (glm::distance(local, aside.LocalPosition()) > 0)
        aside.SetLocalPosition(local);
    _asideKept = local;
}

Vec2 BackButtonPanel::GlideLeft() const {
    if (!_cameraController || _cameraController->MainCamera() != _camera)
        return {};
    const std::optional<Vec2> goal = _cameraController->FollowGoalFor(*_followingTransform);
    if (!goal)
        return {};
    // The camera looks straight on, so that every point of the pond moves on the screen as far as any
    // other as the view moves.
    const Vec2 point = _followingTransform->Position();
    return _camera->WorldToScreenPoint(point - (*goal - _cameraController->Position())) -
           _camera->WorldToScreenPoint(point);
}

bool BackButtonPanel::IsFarOutOfSight(const Rect& screen, Vec2 followed, const Rect& extent) {
    // Beyond the edge by more than the panel's own size: no place on the screen stands beside it. Nearer
    // the edge, it stands at the edge by its thing, as a fish that swims just out of sight keeps its panel.
    const Vec2 nearest = glm::clamp(followed, screen.min, screen.max);
    return glm::distance(nearest, followed) > std::max(extent.Width(), extent.Height());
}

bool BackButtonPanel::HeldFarFromItsThing(const Rect& extent, Vec2 followed) const {
    // Pushed far from its thing, as by a toast that came over the place it took, it finds its place beside
    // its thing afresh, and so goes back there once the toast has gone, rather than stay at the far edge of
    // the screen as the view moves on. Held beside its thing, it keeps to where it stands.
    const Rect held{extent.min + *_keptOffset, extent.max + *_keptOffset};
    const Vec2 nearest = glm::clamp(followed, held.min, held.max);
    return glm::distance(nearest, followed) > std::max(extent.Width(), extent.Height()) / 2;
}

void BackButtonPanel::Settle(const Ref<BaseHudView>& hub, Vec2 offset) {
    // A panel that its hub opens pops in where it will stay. Opened at the edge of the screen while the
    // camera glides to its entity, or under the guide's panel a moment before that moves to the other side,
    // it would otherwise show over its entity and leap away as the player reached for it.
    if (!hub || hub->CurrentActiveHUD() != this) {
        _settling = false;
        return;
    }
    if (_settlingFor != _followingTransform) {
        _settlingFor = _followingTransform;
        _settling = true;
        _heldFrames = _settlingFrames = 0;
    }
    if (!_settling)
        return;
    const bool held = _settlingFrames > 0 && glm::length(offset - _settlingOffset) <= SETTLE_TOLERANCE;
    _heldFrames = held ? _heldFrames + 1 : 0;
    _settlingOffset = offset;
    if (_heldFrames < SETTLE_FRAMES && ++_settlingFrames < LONGEST_SETTLE_FRAMES)
        return;
    _settling = false;
    for (const Ref<Entrance>& entrance : GetNode().GetAllInChildren<Entrance>())
        entrance->Replay();
}

void BackButtonPanel::Modify(DisplayState& state) const {
    EntityStatusPanel::Modify(state);
    if (_settling) {
        state.tint.a = 0;
        state.blocksPointer = false;
    }
}

std::optional<Rect> BackButtonPanel::Extent() const {
    // With its buttons, as a close button that stands out over its corner, and with its frame, whose shadow
    // reaches past the panel's own rectangle: kept clear by its rectangle alone, its frame lay over the
    // frame of the guide's panel beside it, and this panel over her name.
    std::optional<Rect> extent;
    const auto include = [&extent](const Node& node) {
        if (!node.IsActiveInHierarchy())
            return;
        const Rect rect = node.WorldRect();
        if (!rect.IsEmpty())
            extent = extent ? extent->Including(rect.min).Including(rect.max) : rect;
    };
    const auto includeWithFrame = [&include](const Node& panel) {
        include(panel);
        for (const std::shared_ptr<Node>& child : panel.ChildSpan())
            if (child->Get<Graphic>())
                include(*child);
        for (const Ref<Button>& button : panel.GetAllInChildren<Button>())
            include(button->GetNode());
    };
    if (_card) {
        includeWithFrame(*_card);
        return extent;
    }
    // Without a card, all that it shows on its panels: they are what must stay in view. What stands aside
    // finds its own place.
    for (const Ref<KeepClear>& area : GetNode().GetAllInChildren<KeepClear>())
        if (!area->Floats() && area->IsShown() && !(_aside && area->GetNode().IsWithin(*_aside)))
            includeWithFrame(area->GetNode());
    return extent;
}

void BackButtonPanel::Inject(Injector& inject) {
    EntityStatusPanel::Inject(inject);
    inject.Optional(_backButtonProvider);
    inject.Optional(_audioController);
    inject.Optional(_cameraController);
}

void BackButtonPanel::OnEnable() {
    // Each opening settles afresh, and finds its place afresh.
    _settlingFor = {};
    _keptOffset.reset();
    _followedAt.reset();
    _thingSeen = false;
    _restAt.reset();
    _asideKept.reset();
    if (_backButtonProvider && !_registered) {
        _backButtonProvider->RegisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
        _registered = true;
    }
}

void BackButtonPanel::OnDisable() {
    if (_backButtonProvider && _registered) {
        _backButtonProvider->UnregisterForBackbuttonCalls(Ref<IBackButtonConsumer>(this));
        _registered = false;
    }
}

void BackButtonPanel::HandleBackButtonPressed() {
    PlayBackSounds();
    // Through the hub, so that its blocker goes too and the entity hears that its panel has closed.
    if (const Ref<BaseHudView> hub = GetNode().GetInParents<BaseHudView>())
        hub->HideHUD();
    else
        GetNode().SetActive(false);
}

void BackButtonRegistration::Enable(const Ref<BackButtonProvider>& provider,
                                    const Ref<IBackButtonConsumer>& consumer) {
    if (provider && !_registered) {
        provider->RegisterForBackbuttonCalls(consumer);
        _registered = true;
    }
}

void BackButtonRegistration::Disable(const Ref<BackButtonProvider>& provider,
                                     const Ref<IBackButtonConsumer>& consumer) {
    if (provider && _registered) {
        provider->UnregisterForBackbuttonCalls(consumer);
        _registered = false;
    }
}

} // namespace game
