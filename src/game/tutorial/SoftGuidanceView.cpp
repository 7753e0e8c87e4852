#include "game/tutorial/SoftGuidanceView.h"

#include "engine/animation/Tweens.h"
#include "engine/input/FingertipArea.h"
#include "engine/input/PointerRouter.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "engine/ui/Shade.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/hud/HubView.h"
#include "game/hud/hubs/KeyGuidance.h"
#include "game/tutorial/SoftGuidance.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/world/RaisedArrow.h"
#include "game/world/SceneEntity.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"

namespace game {
namespace {

const RegisterComponent<SoftGuidanceView> REGISTERED;

constexpr float TEXT_FADE_SECONDS = 0.3f;
constexpr float EDGE_TOLERANCE = 0.001f;
/// Between the arrow of a HUD hint and the text to its left, in units of the design.
constexpr float UI_TEXT_GAP = 20;
/// How far the foot of a bubble's tail stays from the bubble's corners, which are round, and how far it
/// reaches in over the edge to hide the outline there.
constexpr float TAIL_CORNER_INSET = 44;
constexpr float TAIL_OVERLAP = 3;
/// How far, in units of the design, the words above a thing stand over it at most, for their tail.
constexpr float TAIL_ROOM = 40;
/// How far, in units of the design, and how many times at most, the arrow at the edge steps back from the
/// HUD.
constexpr float ARROW_STEP_BACK = 10;
constexpr int ARROW_STEPS_BACK = 30;
constexpr float ARROW_TOUCH_PIXELS = 3;
/// How far, in units of the design, the words stand off the rows of the HUD.
constexpr float HUD_ROW_GAP = 8;
/// How far, in units of the design, the words of a hint that shows the way stand from their arrow at the edge
/// where they can, and how far at most where they cannot, to read as one with it; farther, the hint waits.
constexpr float WORDS_BY_ARROW = 50;
constexpr float WORDS_NEAR_ARROW = 70;

} // namespace

void SoftGuidanceView::Describe(Fields<SoftGuidanceView>& fields) {
    fields.Add("posParent", &SoftGuidanceView::_posParent);
    fields.Add("animationObj", &SoftGuidanceView::_animationObj);
    fields.Add("text", &SoftGuidanceView::_softGuidanceText);
    fields.Add("uiArrow", &SoftGuidanceView::_uiArrow);
    fields.Add("offScreenArrow", &SoftGuidanceView::_offScreenArrow);
    fields.Add("safeBoundary", &SoftGuidanceView::_safeBoundary);
    fields.Optional("offScreenInset", &SoftGuidanceView::_offScreenInset);
    fields.Optional("textBoundary", &SoftGuidanceView::_textBoundary);
}

void SoftGuidanceView::Inject(Injector& inject) {
    inject(_softGuidanceSettings);
    inject.Optional(_cameraController);
    inject.Optional(_keyGuidanceController);
    inject.Optional(_eggSlots);
    inject.Optional(_decorSlots);
}

Vec2 SoftGuidanceView::ToScreen(Vec2 worldPoint) const {
    if (_cameraController)
        return _cameraController->WorldToScreenPoint(worldPoint);
    const Ref<Camera> camera = Camera::Main();
    return camera ? camera->WorldToScreenPoint(worldPoint) : worldPoint;
}

void SoftGuidanceView::SetSoftGuidancePositionFromWorld(const Ref<Node>& target) {
    _currentBondTransform = target;
    _aimWorld.reset();
    _shouldFollowPos = true;
    PlaceAt(ToScreen(target->Position()));
    StartBounceAnimation();
}

void SoftGuidanceView::StandAside() {
    _currentBondTransform = {};
    _aimWorld.reset();
    _shouldFollowPos = false;
    _canvasPosition.reset();
    _button = {};
    _offScreenArrow->SetActive(false);
    SetVisibility(false);
}

void SoftGuidanceView::OnCreated() {
    _bounceRest = _restPosition = _animationObj->LocalPosition();
    _arrowOffset = glm::length(_uiArrow->GetNode().LocalPosition());
    _arrowGroup = _offScreenArrow->Get<CanvasGroup>();
    if (!_arrowGroup) {
        _arrowGroup = _offScreenArrow->Add<CanvasGroup>();
        _arrowGroup->SetInteractable(false);
        _arrowGroup->SetBlocksPointer(false);
    }
}

Ref<Node> SoftGuidanceView::TextBox() const {
    const Ref<Node> bubble = _animationObj->FindDescendant("Bubble");
    return bubble ? bubble : _animationObj;
}

Rect SoftGuidanceView::TargetArea(Vec2 screenPoint) const {
    // At least a fingertip about the point, and what the target draws.
    const Rect area = Rect::FromCentre(screenPoint, Vec2(FingertipArea::FingertipPixels()));
    // While the arrow at the edge shows the way, the point is the arrow's: the thing far beyond it, joined
    // to it, spanned the screen from the arrow to the edge and drove the words far from their arrow.
    if (!_shouldFollowPos || !_currentBondTransform || ShowsTheWay())
        return area;
    Rect around = area;
    if (const std::optional<Rect> drawn = DrawnArea(*_currentBondTransform))
        around = around.Including(*drawn);
    // And where it is pressed, which for a pot or a slot is more than the point that the hint hangs from.
    if (const Ref<Collider> pressed = PressedArea(*_currentBondTransform)) {
        const Rect world = pressed->Bounds();
        around = around.Including(ToScreen(world.min)).Including(ToScreen(world.max));
    }
    return around;
}

Ref<Collider> SoftGuidanceView::PressedArea(const Node& thing) {
    const Ref<SceneEntity> entity = thing.GetInParents<SceneEntity>();
    return entity ? entity->GetNode().GetInChildren<Collider>() : Ref<Collider>();
}

std::vector<Rect> SoftGuidanceView::PressableThings() const {
    std::vector<Rect> things;
    const Rect screen{{}, Screen::Size()};
    for (const Rect& world : EntityStatusPanel::PressableThings())
        if (const Rect onScreen =
                Rect::FromCentre(ToScreen(world.min), Vec2{}).Including(ToScreen(world.max));
            onScreen.Overlaps(screen))
            things.push_back(onScreen);
    return things;
}

std::optional<Rect> SoftGuidanceView::DrawnArea(const Node& thing) const {
    Ref<Renderer> drawn = thing.GetInChildren<Renderer>();
    if (!drawn)
        drawn = thing.GetInParents<Renderer>();
    if (!drawn || !drawn->IsActiveAndEnabled() || drawn->Bounds().IsEmpty())
        return std::nullopt;
    const Rect world = drawn->Bounds();
    return Rect::FromCentre(ToScreen(world.min), Vec2{}).Including(ToScreen(world.max));
}

void SoftGuidanceView::SetThingsAbout(std::vector<Ref<Node>> things) {
    _thingsAbout = std::move(things);
}

bool SoftGuidanceView::PlaceAt(Vec2 screenPoint) {
    _posParent->SetPosition(screenPoint);
    // The text keeps clear of what it points at, of the HUD's buttons, of open panels and of the other things
    // that float over the pond; a close camera would otherwise lift it off the top of the screen or behind
    // the HUD's counters. The edge arrow still tells of targets that are out of sight. Where it stands is
    // worked out from its place at rest, so that it does not dodge about as it bounces.
    // It keeps clear over the whole height of its bounce, up and down. Beside the arrow at the edge, only
    // as far as the bounce goes each way: the length of the punch the way it goes, and what it swings back
    // past its rest the other way. Kept clear of the whole punch both ways, the words found no room beside
    // the arrow between a counter above and a thing below, and stood far along from it. Elsewhere the room
    // of the whole punch below them is kept for what bobs up beneath, as a log on the water.
    const Vec2 bounce = _animationObj->Position() - _posParent->LocalToWorld(_restPosition);
    const Rect drawn = TextBox()->WorldRect();
    const auto [below, above] = BounceReach(_shouldFollowPos && ShowsTheWay());
    const Rect text{drawn.min - bounce - Vec2{0, below}, drawn.max - bounce + Vec2{0, above}};
    const bool forHud = !_shouldFollowPos;
    // Of those, one with an arrow at a button stands among the HUD's buttons; one without, as at the pot's
    // panel, stands over the pond with its tail pointing.
    const bool atButton = PointsAtButton();
    Rect screen = (_textBoundary && !forHud ? _textBoundary : _safeBoundary)->WorldRect();
    // Nor does it stand in the row of counters and buttons along the top or the foot of the screen, in a gap
    // between two of them, where it reads as a part of the HUD, as the tips keep out of those rows too.
    if (!atButton)
        if (const Rect rows = KeepClear::OutsideHudRows(screen, Screen::Bounds(), Interface(),
                                                        HUD_ROW_GAP * Canvas::DefaultScale());
            rows.Height() >= text.Height())
            screen = rows;
    // Of the pond it keeps clear of its own thing, of the others that it tells of (the hungry fish, where the
    // words point at the pot's panel from which food is dragged to them), of every egg that raises its
    // arrow for a tap, and of every arrow raised.
    std::vector<Rect> target{TargetArea(screenPoint)};
    // A HUD hint's words leave its arrow and its button uncovered.
    if (atButton)
        target.push_back(_uiArrow->GetNode().WorldRect());
    if (const Ref<KeepClear> button = forHud && _button ? _button->GetInParents<KeepClear>() : nullptr)
        target.push_back(button->Area());
    // The others that it tells of, as they are drawn.
    const size_t aboutAt = target.size();
    for (const Ref<Node>& thing : _thingsAbout)
        if (thing && thing->IsActiveInHierarchy() && !thing->GetInParents<Canvas>())
            if (const std::optional<Rect> drawn = DrawnArea(*thing))
                target.push_back(*drawn);
    const size_t aboutEnd = target.size();
    // The arrows that show the way, which the words must leave uncovered to be shown at all.
    std::vector<Rect> arrows;
    if (_eggSlots && !forHud)
        for (const Ref<EggSlotEntity>& slot : _eggSlots->Entities())
            if (slot && slot->GetActiveShape() && slot->GetActiveShape()->TakesPressesFirst()) {
                const Rect area = slot->Area();
                target.push_back(Rect::FromCentre(ToScreen(area.Centre()), Vec2{})
                                     .Including(ToScreen(area.min))
                                     .Including(ToScreen(area.max)));
            }
    // A decoration's ready yield, which bobs above it to be collected, is pressed as an arrow is.
    std::vector<Rect> yields;
    if (_decorSlots && !forHud)
        for (const Ref<DecorSlotEntity>& slot : _decorSlots->Entities())
            if (const std::optional<Rect> yield = slot ? slot->PressedApartArea() : std::nullopt)
                yields.push_back(Rect::FromCentre(ToScreen(yield->Centre()), Vec2{})
                                     .Including(ToScreen(yield->min))
                                     .Including(ToScreen(yield->max)));
    target.insert(target.end(), yields.begin(), yields.end());
    // Nor do the words hide what else of the pond the player may press, as a chest, a pot or a decoration:
    // a hint that covers the next thing to do reads as in the way. The fish swim under and out again, and
    // are left to do so. Where the pond is too crowded for that, they leave uncovered at least the middle of
    // each, where it is pressed.
    std::vector<Rect> pressables;
    std::vector<Rect> middles;
    if (!atButton)
        pressables = PressableThings();
    // A decoration's ready yield is pressed apart from the decoration: where no place clears it whole, the
    // words still leave its middle to be pressed, as that of any other thing.
    if (!atButton && !forHud)
        for (const Rect& yield : yields)
            pressables.push_back(yield);
    for (const Rect& pressed : pressables)
        middles.push_back(Rect::FromCentre(pressed.Centre(), pressed.Size() / 2.0f));
    // The arrows that things raise over themselves stand beyond their areas, as an egg's does above it or a
    // festival chest's; they count with the thing beneath, which is pressed with them. Words that tell of a
    // part of the HUD, as the pot's menu, leave them uncovered too.
    for (const Ref<RaisedArrow>& raised : RaisedArrow::Raised())
        if (const std::optional<Rect> drawn = raised->AreaWithThing())
            arrows.push_back(Rect::FromCentre(ToScreen(drawn->min), Vec2{}).Including(ToScreen(drawn->max)));
    // And of its own arrow at the edge, which points the way to what the words tell of.
    if (!forHud && ShowsTheWay())
        arrows.push_back(_offScreenArrow->WorldRect());
    // Where they keep clear only as far as their bounce goes, an arrow bobs too, the way that they punch and
    // farther than it may have been seen to yet: above one, they keep the whole of their punch from it.
    for (Rect& arrow : arrows) {
        arrow.max.y += std::max(above - below, 0.0f);
        arrow.min.y -= std::max(below - above, 0.0f);
    }
    target.insert(target.end(), arrows.begin(), arrows.end());
    const std::vector<Rect> covering = Covering();
    // Nor do the words stand beyond a panel or a button from their thing, where their tail would point
    // through it: below the guide's panel in the HUD's bottom row, say, at a pot above the panel, or at the
    // pot's panel there.
    if (!atButton)
        for (const Rect& area : covering) {
            if (area.Contains(screenPoint))
                continue;
            const bool acrossX = area.min.x <= screenPoint.x && screenPoint.x <= area.max.x;
            const bool acrossY = area.min.y <= screenPoint.y && screenPoint.y <= area.max.y;
            if (acrossX || acrossY)
                if (const std::optional<Rect> beyond = FarSide(area, screenPoint, screen))
                    target.push_back(*beyond);
        }
    // The thing whose panel the player has open, as a pot below its panel, is what that panel tells of: the
    // words leave it uncovered, and stand neither beyond it from its panel, where their tail would reach
    // across it to the panel, nor beyond it from what they point at.
    // A hint at a button has no tail that could reach across the thing: its words rest beyond its arrow.
    for (const auto& [thing, panel] : OpenPanelThings()) {
        target.push_back(thing);
        if (atButton)
            continue;
        if (const std::optional<Rect> beyond = FarSide(thing, panel.Centre(), screen))
            target.push_back(*beyond);
        if (!thing.Contains(screenPoint))
            if (const std::optional<Rect> beyond = FarSide(thing, screenPoint, screen))
                target.push_back(*beyond);
    }
    // For a thing out of sight the words start at the edge nearest it, so that the search for a clear place
    // looks about where they will stand, not about the thing far beyond the edge.
    const auto into = [](float low, float high, float from, float to) {
        return low < from ? from - low : high > to ? to - high : 0.0f;
    };
    // Above a thing in sight the words come down to stand just over it, its tail's length clear: at their
    // rest a fixed way above its point, they stood far off a thing drawn small, as a pot with the camera
    // zoomed out, and the search for a clear place never looked about the thing, below it or beside it.
    Vec2 down{};
    const float unit = std::abs(_posParent->LocalToWorld({0, 1}).y - _posParent->LocalToWorld({}).y);
    if (_shouldFollowPos && !ShowsTheWay()) {
        const float over = text.min.y - (TargetArea(screenPoint).max.y + TAIL_ROOM * unit);
        if (over > 0)
            down.y = -over;
    } else if (_shouldFollowPos) {
        // Beside the arrow that shows the way, on its side towards the middle of the screen: at their rest
        // high above the point, they stood far above an arrow at the foot of the screen, and seemed to tell
        // of something else.
        const Rect arrow = _offScreenArrow->WorldRect();
        const Vec2 way = arrow.Centre() - Vec2(Screen::Size()) / 2.0f;
        const Vec2 half = text.Size() / 2.0f + arrow.Size() / 2.0f + Vec2(UI_TEXT_GAP * unit);
        const bool sideways =
            (std::abs(way.x) * Screen::Size().y > std::abs(way.y) * Screen::Size().x) != _wordsTurned;
        const Vec2 beside =
            sideways ? Vec2{way.x > 0 ? -half.x : half.x, 0} : Vec2{0, way.y > 0 ? -half.y : half.y};
        down = arrow.Centre() + beside - text.Centre();
    }
    const Rect start{text.min + down, text.max + down};
    const Vec2 edge = down + Vec2{into(start.min.x, start.max.x, screen.min.x, screen.max.x),
                                  into(start.min.y, start.max.y, screen.min.y, screen.max.y)};
    const Rect atEdge{text.min + edge, text.max + edge};
    // The tail reaches out of the words towards their point, beyond what they keep clear of: beside a thing
    // to press, or the HUD, it lay over it while the words stood clear. Where it would, the words look again
    // for a place clear with their tail, which may leave their own thing at the tip of the tail.
    std::vector<Rect> others = covering;
    others.insert(others.end(), arrows.begin(), arrows.end());
    // The middle of each other thing to press: not of the one whose whole holds the point.
    for (const Rect& middle : middles)
        if (!middle.Expanded(middle.Size() / 2.0f).Contains(screenPoint))
            others.push_back(middle);
    // Over the whole height of the bounce, as the words.
    const auto tailAt = [&](Vec2 at) -> std::optional<Rect> {
        const Rect rest{drawn.min - bounce + at, drawn.max - bounce + at};
        const std::optional<Rect> tail = TailArea(rest, screenPoint);
        if (!tail)
            return std::nullopt;
        return Rect{tail->min - Vec2{0, below}, tail->max + Vec2{0, above}};
    };
    // Where the words go, kept clear of `kept` and of the other things to press.
    const auto placeClearOf = [&](std::vector<Rect> kept) {
        std::vector<Rect> clearOfAll = kept;
        // Beside an arrow at the edge with no room clear of the whole of every thing to press, the words
        // leave only their middles uncovered, as in a crowded pond, rather than stand far along from their
        // arrow.
        const std::vector<Rect>& things = _middlesOnly ? middles : pressables;
        clearOfAll.insert(clearOfAll.end(), things.begin(), things.end());
        Vec2 shift = edge + KeepClear::FindPlace(atEdge, &*_posParent, clearOfAll, screen);
        if (!KeepClear::IsClearOf({text.min + shift, text.max + shift}, middles)) {
            kept.insert(kept.end(), middles.begin(), middles.end());
            shift = edge + KeepClear::FindPlace(atEdge, &*_posParent, kept, screen);
        }
        // Words at a button stay by their arrow, but where a place by it leaves the pot or another thing of
        // the pond to press uncovered, they stand there: resting beyond the arrow, they lay over the pot at
        // one shape of the screen and not at another.
        if (atButton)
            if (const std::vector<Rect> things = PressableThings();
                !KeepClear::IsClearOf({text.min + shift, text.max + shift}, things)) {
                const Rect arrow = _uiArrow->GetNode().WorldRect();
                // The whole of each thing, or where the pond is too crowded for that, its middle.
                std::vector<Rect> thingMiddles;
                for (const Rect& thing : things)
                    thingMiddles.push_back(Rect::FromCentre(thing.Centre(), thing.Size() / 2.0f));
                for (const std::vector<Rect>* avoided :
                     std::array<const std::vector<Rect>*, 2>{&things, &thingMiddles}) {
                    std::vector<Rect> withThings = clearOfAll;
                    withThings.insert(withThings.end(), avoided->begin(), avoided->end());
                    const Vec2 again = edge + KeepClear::FindPlace(atEdge, &*_posParent, withThings, screen);
                    const Rect words{text.min + again, text.max + again};
                    const Vec2 gap = glm::max(glm::max(words.min - arrow.max, arrow.min - words.max), Vec2{});
                    if (glm::length(gap) <= WORDS_BY_ARROW * unit) {
                        shift = again;
                        break;
                    }
                }
            }
        if (const std::optional<Rect> tail = tailAt(shift); tail && !KeepClear::IsClearOf(*tail, others)) {
            std::vector<Rect> avoid(clearOfAll.begin() + 1, clearOfAll.end());
            std::erase_if(avoid, [&](const Rect& area) { return area.Contains(screenPoint); });
            // With the tail as it points from here; else with room for it on every side, as it turns towards
            // the point from wherever the words go.
            const Rect moved{tail->min - shift, tail->max - shift};
            const Vec2 out = glm::max(glm::max(text.min - moved.min, moved.max - text.max), Vec2{});
            for (const Rect& withTail : {text.Including(moved.min).Including(moved.max),
                                         text.Expanded(Vec2(std::max(out.x, out.y)))}) {
                const Vec2 again = edge + KeepClear::FindPlace({withTail.min + edge, withTail.max + edge},
                                                               &*_posParent, avoid, screen);
                const std::optional<Rect> turned = tailAt(again);
                const Rect words{text.min + again, text.max + again};
                if (turned && KeepClear::IsClearOf(*turned, others) && KeepClear::IsClearOf(words, others) &&
                    KeepClear::IsClearOf(words, std::span(&clearOfAll.front(), 1))) {
                    shift = again;
                    break;
                }
            }
        }
        return shift;
    };
    // What stands over the pond along the edges, the HUD and the guide's panel, and an open hub's panel: a
    // screen that the hint leads into is its own. Nor do the words lie over an arrow that shows the way, nor
    // over the thing that raises it, nor over the middle of another thing to press.
    std::vector<Rect> over = covering;
    over.insert(over.end(), arrows.begin(), arrows.end());
    over.insert(over.end(), middles.begin(), middles.end());
    const auto clearAt = [&](Vec2 at, std::span<const Rect> also) {
        const Rect words{text.min + at, text.max + at};
        return KeepClear::IsClearOf(words, over) && KeepClear::IsClearOf(words, also);
    };
    Vec2 shift = placeClearOf(target);
    bool clear = clearAt(shift, {});
    // Where no place keeps clear of the whole of what the hint tells of, its own thing and the others, the
    // words leave only their middles uncovered, as they do for the other things to press; where even that
    // finds none, they keep clear of their own thing alone. Two hungry fish seated right beside the pot, with
    // the guide's panel below, left no room clear of the whole of all three: the hint waited unseen for room
    // that never opened, as the fish waited for food and did not move.
    if (!clear) {
        const auto middleOf = [](const Rect& area) {
            return Rect::FromCentre(area.Centre(), area.Size() / 2.0f);
        };
        std::vector<Rect> byMiddles = target;
        byMiddles.front() = middleOf(byMiddles.front());
        for (size_t i = aboutAt; i < aboutEnd; ++i)
            byMiddles[i] = middleOf(byMiddles[i]);
        const std::span<const Rect> aboutMiddles(byMiddles.data() + aboutAt, aboutEnd - aboutAt);
        if (const Vec2 again = placeClearOf(byMiddles); clearAt(again, aboutMiddles)) {
            shift = again;
            clear = true;
        } else if (aboutEnd > aboutAt) {
            std::vector<Rect> alone = target;
            alone.erase(alone.begin() + static_cast<std::ptrdiff_t>(aboutAt),
                        alone.begin() + static_cast<std::ptrdiff_t>(aboutEnd));
            if (const Vec2 last = placeClearOf(std::move(alone)); clearAt(last, {})) {
                shift = last;
                clear = true;
            }
        }
    }
    _posParent->SetPosition(screenPoint + shift);
    // The arrow at a button stays where it points from, whatever room its words have had to make.
    if (forHud && _button && _arrowAt)
        _uiArrow->GetNode().SetPosition(*_arrowAt);
    return clear;
}

std::pair<float, float> SoftGuidanceView::BounceReach(bool asItGoes) const {
    const SoftGuidanceSettings& settings = *_softGuidanceSettings;
    const float lift =
        _posParent->LocalToWorld({0, settings.TextPunchAmount}).y - _posParent->LocalToWorld({}).y;
    const float back = std::abs(lift) * (asItGoes ? std::clamp(settings.TextElasticity, 0.0f, 1.0f) : 1.0f);
    return lift >= 0 ? std::pair{back, lift} : std::pair{-lift, back};
}

std::optional<Rect> SoftGuidanceView::FarSide(const Rect& area, Vec2 from, const Rect& screen) {
    // Along the axis on which `from` lies farther out from the area, for its size: a point over the area's
    // middle third, as the panel of a pot over the pot, is above or below it.
    const Vec2 offset = from - area.Centre();
    const Vec2 half = glm::max(area.Size() / 2.0f, Vec2(1));
    const int axis = std::abs(offset.x) / half.x > std::abs(offset.y) / half.y ? 0 : 1;
    if (offset[axis] == 0)
        return std::nullopt;
    Rect beyond = area;
    if (offset[axis] < 0) {
        beyond.min[axis] = area.max[axis];
        beyond.max[axis] = std::max(area.max[axis], screen.max[axis]);
    } else {
        beyond.min[axis] = std::min(area.min[axis], screen.min[axis]);
        beyond.max[axis] = area.min[axis];
    }
    return beyond;
}

std::vector<std::pair<Rect, Rect>> SoftGuidanceView::OpenPanelThings() const {
    std::vector<std::pair<Rect, Rect>> things;
    for (const KeepClear* area : InstanceList<KeepClear>::All()) {
        if (area->Floats() || !area->IsShown() || area->GetNode().IsWithin(GetNode()))
            continue;
        const Ref<EntityStatusPanel> panel = area->GetNode().GetInParents<EntityStatusPanel>();
        if (!panel || !panel->FollowedNode() || !panel->FollowedNode()->IsActiveInHierarchy())
            continue;
        std::optional<Rect> thing = DrawnArea(*panel->FollowedNode());
        if (const Ref<Collider> pressed = PressedArea(*panel->FollowedNode())) {
            const Rect world = pressed->Bounds();
            const Rect onScreen =
                Rect::FromCentre(ToScreen(world.min), Vec2{}).Including(ToScreen(world.max));
            thing = thing ? thing->Including(onScreen) : onScreen;
        }
        if (thing)
            things.emplace_back(*thing, area->GetNode().WorldRect());
    }
    return things;
}

std::vector<Rect> SoftGuidanceView::Interface() const {
    // Not its own arrow, which stands along the edge too.
    std::vector<Rect> areas = KeepClear::EdgeAreas(Rect{{}, Screen::Size()}, [this](const KeepClear& area) {
        return area.GetNode().GetInParents<EntityStatusPanel>() || area.GetNode().IsWithin(GetNode());
    });
    if (_cameraController)
        if (const std::optional<Rect> panel = _cameraController->DialogPanelArea())
            areas.push_back(*panel);
    return areas;
}

std::vector<Rect> SoftGuidanceView::CoveringWhereAimed() const {
    std::vector<Rect> areas = Covering();
    // The guide's frame reaches past her panel's rectangle, and takes presses as the rest of it does: a thing
    // whose point lay under its edge was aimed at there, where a tap reached her panel. Her words keep clear
    // of her rectangle alone, with room for their bounce.
    const std::optional<Rect> panel = _cameraController ? _cameraController->DialogPanelArea() : std::nullopt;
    const std::vector<TutorialDialogPanel*>& guides = InstanceList<TutorialDialogPanel>::All();
    const auto guide = std::ranges::find_if(guides, [&](const TutorialDialogPanel* shown) {
        return panel && shown->IsVisible() && shown->StandingRect() == *panel;
    });
    if (guide != guides.end())
        areas.push_back((*guide)->CoveringRect());
    return areas;
}

std::vector<Rect> SoftGuidanceView::Covering() const {
    std::vector<Rect> areas = Interface();
    // The panels of the hubs that follow their things do not float, as the tips and bubbles do.
    const std::vector<Rect> panels = KeepClear::FixedAreas([this](const KeepClear& area) {
        return !area.GetNode().GetInParents<EntityStatusPanel>() || area.GetNode().IsWithin(GetNode());
    });
    for (const Rect& panel : panels)
        if (std::ranges::find(areas, panel) == areas.end())
            areas.push_back(panel);
    return areas;
}

bool SoftGuidanceView::InTheOpen(Vec2 screenPoint, std::span<const Rect> over) const {
    const Rect safe = _safeBoundary->WorldRect();
    return safe.Contains(screenPoint) &&
           std::ranges::none_of(over, [&](const Rect& area) { return area.Contains(screenPoint); });
}

bool SoftGuidanceView::PointsAtButton() const {
    return !_shouldFollowPos && _uiArrow && _uiArrow->GetNode().IsActiveInHierarchy();
}

bool SoftGuidanceView::ShowsInTheOpen(const Node& thing) const {
    if (!thing.IsActiveInHierarchy())
        return false;
    const std::vector<Rect> covering = CoveringWhereAimed();
    const Vec2 point = ToScreen(thing.Position());
    return (InTheOpen(point, covering) || OpenPartOf(thing, point, covering)) && !LiesUnderOpenPanel(point);
}

bool SoftGuidanceView::LiesInReach(const Node& thing) const {
    const Ref<SceneEntity> entity = thing.GetInParents<SceneEntity>();
    const Ref<Collider> pressed = PressedArea(thing);
    if (!entity || !pressed || !thing.IsActiveInHierarchy())
        return false;
    const Rect world = pressed->Bounds();
    const Rect area = Rect::FromCentre(ToScreen(world.min), Vec2{}).Including(ToScreen(world.max));
    const Rect safe = _safeBoundary->WorldRect();
    if (!safe.Contains(area.min) || !safe.Contains(area.max) || LiesUnderOpenPanel(area.Centre()))
        return false;
    const Ref<Node> hit = PointerRouter::HitAt(area.Centre());
    return hit && hit->IsWithin(entity->GetNode());
}

bool SoftGuidanceView::SwimsOutOfCover(const Node& thing, Vec2 screenPoint) const {
    return ShowsTheWay() && thing.GetInParents<FishEntity>() &&
           (_safeBoundary->WorldRect().Contains(screenPoint) || _arrowBeforeCover);
}

std::optional<Vec2> SoftGuidanceView::OpenPartOf(const Node& thing, Vec2 screenPoint,
                                                 std::span<const Rect> over) const {
    // Across the press area of the thing, this many places each way are tried, and of those in the open the
    // nearest few are pressed in thought, as what lies over the thing there may take the press.
    constexpr int TRIED = 5;
    constexpr size_t PRESSED = 4;
    const Ref<SceneEntity> entity = thing.GetInParents<SceneEntity>();
    const Ref<Collider> pressed = PressedArea(thing);
    if (!entity || !pressed)
        return std::nullopt;
    const Rect world = pressed->Bounds();
    const Rect safe = _safeBoundary->WorldRect();
    const Rect screen = Screen::Bounds();
    // A fingertip's width of it, at least half, shows in the open, about a point within the safe area. The
    // fingertip may reach past that into the margin along the screen's edge, which the player sees and
    // presses as well as the rest: a grown fish whose face alone showed there, beside the offer's icon, was
    // shown the way to by an arrow that seemed to point at the icon.
    const Vec2 reach(FingertipArea::FingertipPixels() / 4);
    std::vector<std::pair<float, Vec2>> open;
    for (int row = 0; row < TRIED; ++row)
        for (int column = 0; column < TRIED; ++column) {
            const Vec2 place = world.min + world.Size() * Vec2{(column + 0.5f) / TRIED, (row + 0.5f) / TRIED};
            if (!pressed->Contains(place))
                continue;
            const Vec2 point = ToScreen(place);
            const Rect tip = Rect::FromCentre(point, 2.0f * reach);
            if (safe.Contains(point) && screen.Contains(tip.min) && screen.Contains(tip.max) &&
                KeepClear::IsClearOf(tip, over))
                open.emplace_back(glm::distance(point, screenPoint), place);
        }
    std::ranges::sort(open, {}, &std::pair<float, Vec2>::first);
    // While a hub's panel is open, its blocker takes every press across the pond, only to close the panel:
    // what lies beneath is in reach once it has, as the thing is where its point shows in the open. Taken for
    // a cover, it had the hint show the way to a pot in sight by the edge while a fish's panel was open.
    const auto reaches = [&entity](const Node& hit) {
        const Ref<BaseHudView> hub = hit.GetInParents<BaseHudView>();
        return hit.IsWithin(entity->GetNode()) || (hub && hub->IsBlocker(hit));
    };
    for (size_t tried = 0; tried < std::min(open.size(), PRESSED); ++tried) {
        const Ref<Node> hit = PointerRouter::HitAt(ToScreen(open[tried].second));
        if (hit && reaches(*hit) && !LiesUnderOpenPanel(ToScreen(open[tried].second)))
            return open[tried].second;
    }
    return std::nullopt;
}

bool SoftGuidanceView::LiesUnderOpenPanel(Vec2 screenPoint) const {
    // The panel of a hub that the player has opened over the pond, as the pot's: it goes when they close it.
    const std::vector<Rect> panels = KeepClear::FixedAreas(
        [](const KeepClear& area) { return !area.GetNode().GetInParents<EntityStatusPanel>(); });
    if (std::ranges::any_of(panels, [&](const Rect& area) { return area.Contains(screenPoint); }))
        return true;
    // Its frame reaches past the rectangle that it keeps clear, and takes presses as the rest of it does: a
    // grown fish just below the pot's open menu was pointed at there, where most of a fingertip's presses
    // reached the menu. Where most of them land on the panel, the point is under it.
    constexpr std::array PROBES{-1.0f, 0.0f, 1.0f};
    constexpr int MOST_ON_PANEL = 4;
    const float reach = FingertipArea::FingertipPixels() / 4;
    int onPanel = 0;
    for (const float y : PROBES)
        for (const float x : PROBES)
            if (const Ref<Node> hit = PointerRouter::HitAt(screenPoint + reach * Vec2{x, y});
                hit && !hit->IsWithin(GetNode()) && OnOpenPanel(*hit))
                ++onPanel;
    return onPanel > MOST_ON_PANEL;
}

bool SoftGuidanceView::OnOpenPanel(const Node& hit) {
    // The area that it keeps clear tells a hub's panel, which stands still, from a tip or a thought bubble,
    // which floats about its thing and makes way by itself.
    if (const Ref<KeepClear> area = hit.Get<KeepClear>())
        return !area->Floats() && hit.GetInParents<EntityStatusPanel>();
    const Ref<Node> parent = hit.Parent();
    return parent && OnOpenPanel(*parent);
}

bool SoftGuidanceView::UnderPopup() const {
    const Ref<Canvas> own = GetNode().Get<Canvas>();
    return own && Shade::AnyAbove(own->GetSorting());
}

SoftGuidanceView::TailPlacement SoftGuidanceView::PlaceTail(const Rect& bubble, Vec2 aim, float cornerInset) {
    const Vec2 centre = bubble.Centre();
    if (bubble.Contains(aim))
        return {{centre.x, bubble.min.y}, {0, -1}};
    // The side that the line from the middle to the aim leaves by faces the aim.
    const Vec2 exit = GetRayRectIntersection(centre, aim - centre, bubble);
    const float toSide[4] = {std::abs(exit.x - bubble.min.x), std::abs(exit.x - bubble.max.x),
                             std::abs(exit.y - bubble.min.y), std::abs(exit.y - bubble.max.y)};
    const int side = static_cast<int>(std::ranges::min_element(toSide) - std::begin(toSide));
    const auto along = [&](float value, float low, float high) {
        return low + cornerInset <= high - cornerInset
                   ? std::clamp(value, low + cornerInset, high - cornerInset)
                   : (low + high) / 2;
    };
    Vec2 base;
    if (side < 2)
        base = {side == 0 ? bubble.min.x : bubble.max.x, along(aim.y, bubble.min.y, bubble.max.y)};
    else
        base = {along(aim.x, bubble.min.x, bubble.max.x), side == 2 ? bubble.min.y : bubble.max.y};
    const Vec2 direction = Normalised(aim - base);
    return {base, glm::dot(direction, direction) > 0 ? direction : Vec2{0, -1}};
}

std::optional<Rect> SoftGuidanceView::TailArea(const Rect& bubble, Vec2 aim) const {
    const Ref<Node> box = TextBox();
    const Ref<Node> tail = box->FindDescendant("Tail");
    if (!tail || _uiArrow->GetNode().IsActiveInHierarchy() || (_shouldFollowPos && ShowsTheWay()))
        return std::nullopt;
    // As `PointTail` stands it, in the units of the screen: from the middle of its foot on the side that
    // faces the aim, its length out towards it.
    const float unit = glm::length(box->LocalToWorld({1, 0}) - box->LocalToWorld({}));
    const TailPlacement placed = PlaceTail(bubble, aim, TAIL_CORNER_INSET * unit);
    const Vec2 size = tail->LocalRect().Size() * unit;
    const Vec2 across{-placed.direction.y, placed.direction.x};
    const Vec2 foot = placed.base - placed.direction * (TAIL_OVERLAP * unit);
    const Vec2 tip = foot + placed.direction * size.y;
    const Vec2 half = across * (size.x / 2);
    return Rect::FromCentre(foot + half, Vec2{})
        .Including(foot - half)
        .Including(tip + half)
        .Including(tip - half);
}

void SoftGuidanceView::PointTail(Vec2 screenPoint) {
    const Ref<Node> bubble = TextBox();
    const Ref<Node> tail = bubble->FindDescendant("Tail");
    if (!tail)
        return;
    // A HUD hint's arrow does the pointing, as does the arrow at the edge that the words stand beside: a
    // tail reached out of them over it.
    const bool arrow = _uiArrow->GetNode().IsActiveInHierarchy() || (_shouldFollowPos && ShowsTheWay());
    tail->SetActive(!arrow);
    if (arrow)
        return;
    // Worked out in the bubble's own units, where the tail's picture points down from its top edge.
    const TailPlacement placed =
        PlaceTail(bubble->LocalRect(), bubble->WorldToLocal(screenPoint), TAIL_CORNER_INSET);
    tail->SetPivot({0.5f, 1});
    tail->SetLocalPosition(placed.base - placed.direction * TAIL_OVERLAP);
    tail->SetLocalRotation(AngleOf(placed.direction) + 90);
}

void SoftGuidanceView::SetSoftGuidancePositionFromCanvas(Vec2 position) {
    _bounceTween.Kill();
    _bounceTween = {};
    _shouldFollowPos = false;
    _canvasPosition = position;
    _button = {};
    _offScreenArrow->SetActive(false);
    _posParent->SetPosition(position);
    StartBounceAnimation();
}

std::optional<Vec2> SoftGuidanceView::AimPoint() const {
    if (!_posParent->IsActiveInHierarchy() || ShowsTheWay())
        return std::nullopt;
    if (_shouldFollowPos) {
        if (!_currentBondTransform)
            return std::nullopt;
        return ToScreen(_aimWorld.value_or(_currentBondTransform->Position()));
    }
    // A button's arrow points at the button's middle, not at the edge that it stands off.
    if (const Ref<KeepClear> button = _button ? _button->GetInParents<KeepClear>() : Ref<KeepClear>())
        return button->GetNode().WorldRect().Centre();
    return _canvasPosition;
}

std::optional<Vec2> SoftGuidanceView::AimWorldPoint() const {
    if (!_shouldFollowPos || !_currentBondTransform || !_posParent->IsActiveInHierarchy())
        return std::nullopt;
    return _aimWorld.value_or(_currentBondTransform->Position());
}

void SoftGuidanceView::SetSoftGuidanceText(std::string text) {
    _softGuidanceText->SetText(text);
    // Words that take more than a line break after their first sentence, rather than wherever the line runs
    // out, which left the last word or two of the second alone on a line, as "Tap / the pot".
    const float width = _softGuidanceText->GetNode().LocalRect().Width();
    if (width > 0 && _softGuidanceText->GetTextLayout().PreferredSize().x > width)
        _softGuidanceText->SetText(BrokenAfterFirstSentence(std::move(text)));
}

std::string SoftGuidanceView::BrokenAfterFirstSentence(std::string text) {
    for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1)) {
        const bool ends = at > 0 && (text[at - 1] == '.' || text[at - 1] == '!' || text[at - 1] == '?');
        if (ends && text.find_first_not_of(' ', at) != std::string::npos) {
            text[at] = '\n';
            break;
        }
    }
    return text;
}

void SoftGuidanceView::ShowUIArrow(bool active) {
    _uiArrow->GetNode().SetActive(active);
}

void SoftGuidanceView::SetSoftGuidanceTextAlignmentUI(bool isUI) {
    // The lines of every hint are centred in its bubble. A HUD hint's bubble stands beyond its arrow, on the
    // line from the arrow to the target; any other stands centred above its target.
    _softGuidanceText->SetAlign(TextAlign::Center);
    _besideArrow = isUI;
    _restPosition = isUI ? RestBeyondArrow() : _bounceRest;
    _animationObj->SetLocalPosition(_restPosition);
    _bounceTween.Kill();
    _bounceTween = {};
    StartBounceAnimation();
}

Vec2 SoftGuidanceView::RestBeyondArrow() const {
    // The arrow stands out from the point that it points at, its length along that way; the words stand
    // beyond it, their middle half their width or height farther out.
    const Vec2 at = _uiArrow->GetNode().LocalPosition();
    const float out = glm::length(at);
    const Vec2 way = out > 0 ? at / out : Vec2{-1, 0};
    const float arrow = out + _uiArrow->GetNode().Size().y / 2;
    const Vec2 half = TextBox()->Size() / 2.0f;
    const float words = std::abs(way.x) * half.x + std::abs(way.y) * half.y;
    return way * (arrow + UI_TEXT_GAP + words);
}

void SoftGuidanceView::SetSoftGuidanceButtonFromCanvas(const Ref<Node>& anchor) {
    SetSoftGuidancePositionFromCanvas(anchor->Position());
    _button = anchor;
    _arrowSide = -1;
    PlaceButtonArrow();
}

bool SoftGuidanceView::PlaceButtonArrow() {
    const Ref<KeepClear> keep = _button ? _button->GetInParents<KeepClear>() : Ref<KeepClear>();
    if (!keep)
        return false;
    const Node& button = keep->GetNode();
    // The button itself, which the arrow stands off and points at the middle of: not what it draws beyond
    // itself, as the rays that turn behind it.
    const Rect area = button.WorldRect();
    const Vec2 middle = area.Centre();
    // Its neighbours with their badges, the counters, the guide's panel and any panel open over the pond.
    std::vector<Rect> others = KeepClear::FixedAreas([&](const KeepClear& other) {
        return other.GetNode().IsWithin(button) || button.IsWithin(other.GetNode()) ||
               other.GetNode().IsWithin(GetNode());
    });
    if (_cameraController)
        if (const std::optional<Rect> panel = _cameraController->DialogPanelArea())
            others.push_back(*panel);
    const Rect safe = _safeBoundary->WorldRect();
    const auto inside = [&](const Rect& rect) { return safe.Contains(rect.min) && safe.Contains(rect.max); };
    // Left, above, right, below: the way out from the button, and the point of its area on that side.
    const std::array<Vec2, 4> ways{Vec2{-1, 0}, Vec2{0, 1}, Vec2{1, 0}, Vec2{0, -1}};
    const auto pointOn = [&](Vec2 way) {
        return Vec2{way.x < 0   ? area.min.x
                    : way.x > 0 ? area.max.x
                                : middle.x,
                    way.y < 0   ? area.min.y
                    : way.y > 0 ? area.max.y
                                : middle.y};
    };
    Node& arrow = _uiArrow->GetNode();
    const auto standOn = [&](int side) {
        const Vec2 way = ways[side];
        _canvasPosition = pointOn(way);
        _posParent->SetPosition(*_canvasPosition);
        arrow.SetLocalPosition(way * _arrowOffset);
        arrow.SetLocalRotation(AngleOf(-way) + 90);
    };
    // The first side where the arrow and the words at rest beyond it both stand clear: words pushed away
    // from the arrow to a place of their own no longer said which button it was.
    int chosen = -1;
    for (int side = 0; side < 4 && chosen < 0; ++side) {
        standOn(side);
        const Rect drawn = arrow.WorldRect();
        if (!inside(drawn) || !KeepClear::IsClearOf(drawn, others))
            continue;
        const Vec2 rest = _posParent->LocalToWorld(RestBeyondArrow());
        const Rect words = Rect::FromCentre(rest, TextBox()->WorldRect().Size());
        if (inside(words) && KeepClear::IsClearOf(words, others))
            chosen = side;
    }
    if (chosen < 0) {
        _canvasPosition = pointOn(ways[0]);
        _arrowAt.reset();
        return false;
    }
    standOn(chosen);
    _arrowAt = arrow.Position();
    if (chosen != _arrowSide && _besideArrow) {
        _arrowSide = chosen;
        SetSoftGuidanceTextAlignmentUI(true);
    }
    _arrowSide = chosen;
    return true;
}

void SoftGuidanceView::SetHiddenByCaller(bool hidden) {
    _hiddenByCaller = hidden;
    SetVisibility(!hidden);
}

void SoftGuidanceView::SetVisibility(bool visible) {
    _posParent->SetActive(visible);
    if (!visible)
        _offScreenArrow->SetActive(false);
}

void SoftGuidanceView::StopBounceAnimation() {
    _bounceTween.Kill();
    _bounceTween = {};
    _fadeTween.Kill();
    _fadeTween = Tweens::Fade(_softGuidanceText, 0, TEXT_FADE_SECONDS);
}

void SoftGuidanceView::StartBounceAnimation() {
    StopBounceAnimation();
    // From the rest, so that the words keep clear of the bounce as it goes about their rest: begun again
    // while a bounce was under way, it swung about wherever that had left them.
    _animationObj->SetLocalPosition(_restPosition);
    _fadeTween.Kill();
    _fadeTween = Tweens::Fade(_softGuidanceText, 1, TEXT_FADE_SECONDS).From(0);
    const SoftGuidanceSettings& settings = *_softGuidanceSettings;
    _bounceTween = Tweens::Sequence(this)
                       .Append(Tweens::PunchPosition(_animationObj, {0, settings.TextPunchAmount},
                                                     settings.TextPunchDuration, settings.TextVibrato,
                                                     settings.TextElasticity)
                                   .With(settings.TextPunchEase))
                       .AppendInterval(settings.TextBouncyAnimationInterval)
                       .Loops(Tween::FOREVER);
}

void SoftGuidanceView::LateUpdate() {
    // A popup laid over the pond, over a dimmer of its own, is a screen of its own: what the hint tells of
    // lies behind it, and the hint waits unseen for it to close rather than peep out from under it.
    if (UnderPopup()) {
        SetVisibility(false);
        return;
    }
    if (!_shouldFollowPos || !_currentBondTransform) {
        _offScreenArrow->SetActive(false);
        // A thing of the pond that has gone, as a fish that has swum out of the pond once released, leaves
        // the hint nothing to point at: it waits unseen, rather than point at the empty water where it was.
        if (_shouldFollowPos)
            SetVisibility(false);
        // A HUD hint stays by its target, out of the way of what has come up since.
        if (!_shouldFollowPos && _canvasPosition) {
            SetVisibility(!_hiddenByCaller);
            // An arrow at a button finds a side of it that is clear; where none is, or where no place is
            // clear of the others for the words, the hint waits unseen until room opens, as the tips do.
            const bool armed = !_button || !_uiArrow->GetNode().IsActive() || PlaceButtonArrow();
            if (!armed || !PlaceAt(*_canvasPosition))
                SetVisibility(false);
            PointTail(*_canvasPosition);
        }
        return;
    }
    if (_keyGuidanceController && _keyGuidanceController->IsViewActive()) {
        SetVisibility(false);
        return;
    }
    if (_hiddenByCaller) {
        SetVisibility(false);
        return;
    }
    SetVisibility(true);
    _aimWorld = _currentBondTransform->Position();
    Vec2 screenPoint = ToScreen(*_aimWorld);
    // A thing under a hub's panel that the player has open waits for the panel to close, unseen, as the hint
    // does where no place is clear of the others for its words.
    if (LiesUnderOpenPanel(screenPoint)) {
        SetVisibility(false);
        return;
    }
    // A thing whose point is behind the HUD, or just beyond the edge, but part of which shows in the open,
    // as a pot below the shop's button, is pointed at there, where a tap reaches it.
    const std::vector<Rect> covering = CoveringWhereAimed();
    if (!InTheOpen(screenPoint, covering))
        if (const std::optional<Vec2> open = OpenPartOf(*_currentBondTransform, screenPoint, covering)) {
            _aimWorld = *open;
            screenPoint = ToScreen(*open);
        }
    // One wholly behind the HUD or the guide's panel is as good as out of sight: the arrow shows the way to
    // it, and the words stand clear beside the arrow. The arrow stops short of the HUD, but not of an open
    // panel across its way: stopped short of that, it pointed into the panel, and the hint waits instead.
    UpdateOffScreenArrow(screenPoint, Interface());
    // Behind what passes over the pond and lets a press through, as the toast of a mission, the whole thing
    // lies in view and a tap reaches it: no way leads to it, and an arrow there pointed into the toast. The
    // hint waits unseen, its arrow where it stands, until the thing swims out or what lies over it has gone.
    // Nor does it show the way to a fish that lies on the screen behind the HUD or a banner, or beyond an
    // edge that they cover: an arrow that stopped short of them pointed up into a counter or a mission's
    // banner, and asked for a tap that no finger could give. The fish swims into the open by itself before
    // long, and the hint waits for it unseen, or turns to another that shows there.
    if (ShowsTheWay() &&
        (LiesInReach(*_currentBondTransform) || SwimsOutOfCover(*_currentBondTransform, screenPoint))) {
        _posParent->SetActive(false);
        SeeArrow(false);
        return;
    }
    // Where a menu at the foot or the guide's panel leaves the arrow no room in the open, as the words do
    // where they find none, the hint waits unseen.
    if (!ArrowStandsClear()) {
        SetVisibility(false);
        return;
    }
    bool clear = PlaceAt(ShowsTheWay() ? _offScreenArrow->Position() : screenPoint);
    // Words pushed far from their arrow did not read as one with it, and seemed to tell of what they stood
    // by: they look for a place beside it the other way round, then one that leaves only the middles of the
    // things to press uncovered, or the arrow stands short of what lies across its way rather than at the
    // open edge.
    if (clear && ShowsTheWay() && !WordsStandByArrow(WORDS_BY_ARROW) &&
        !PlaceByArrow(screenPoint, WORDS_BY_ARROW)) {
        // Where no place by it is clear, the words stand where they were first placed, or where they are
        // placed again a little farther from it, as long as they still stand near it; else the hint waits
        // unseen until room opens, as where its words find no clear place at all: far along the screen, they
        // seemed to tell of what they stood by, and the arrow of nothing.
        UpdateOffScreenArrow(screenPoint, Interface());
        clear = ArrowStandsClear() && PlaceAt(_offScreenArrow->Position()) &&
                (WordsStandByArrow(WORDS_NEAR_ARROW) || PlaceByArrow(screenPoint, WORDS_NEAR_ARROW) ||
                 BringArrowToWords(screenPoint));
    }
    // Wherever the words have had the arrow stand, one short of what lies across its way to a fish beyond the
    // edge points at that, as the guide's panel: the hint waits for the fish to swim into the open.
    if (SwimsOutOfCover(*_currentBondTransform, screenPoint))
        clear = false;
    PointTail(screenPoint);
    // Where the words find no clear place they wait unseen, and the arrow at the edge with them: alone, it
    // pointed the way to nothing that the player was told of. It stays where it stands, only unseen and not
    // made way for: taken away, it came back a frame later at a place that the words had not kept clear of,
    // and what asks whether the hint shows the way, as the fish that it is about, heard that it did not.
    if (!clear)
        _posParent->SetActive(false);
    SeeArrow(clear);
}

void SoftGuidanceView::SeeArrow(bool seen) {
    if (_arrowGroup)
        _arrowGroup->SetAlpha(seen ? 1 : 0);
    if (const Ref<KeepClear> area = _offScreenArrow->Get<KeepClear>())
        area->SetStandsAside(!seen);
}

bool SoftGuidanceView::ShowsTheWay() const {
    return _offScreenArrow->IsActiveInHierarchy();
}

std::optional<float> SoftGuidanceView::GetRayRectEntry(Vec2 origin, Vec2 direction, const Rect& rect) {
    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 2; ++axis) {
        if (std::abs(direction[axis]) <= 8 * std::numeric_limits<float>::min()) {
            if (origin[axis] < rect.min[axis] || origin[axis] > rect.max[axis])
                return std::nullopt;
            continue;
        }
        float near = (rect.min[axis] - origin[axis]) / direction[axis];
        float far = (rect.max[axis] - origin[axis]) / direction[axis];
        if (near > far)
            std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
    }
    if (enter > leave || enter <= 0)
        return std::nullopt;
    return enter;
}

bool SoftGuidanceView::PlaceByArrow(Vec2 screenPoint, float most) {
    const bool atOpenEdge = _arrowAtOpenEdge;
    const auto placedBy = [this, most](bool turned) {
        _wordsTurned = turned;
        const bool placed = PlaceAt(_offScreenArrow->Position()) && WordsStandByArrow(most);
        _wordsTurned = false;
        return placed;
    };
    // Above or below an arrow at a side, or beside one at the top or the foot.
    if (placedBy(true))
        return true;
    // Then either way round, leaving only the middles of the things to press uncovered.
    const auto crowded = [&] {
        _middlesOnly = true;
        const bool placed = placedBy(false) || placedBy(true);
        _middlesOnly = false;
        return placed;
    };
    if (crowded())
        return true;
    if (!atOpenEdge)
        return false;
    UpdateOffScreenArrow(screenPoint, Interface(), false);
    return ArrowStandsClear() && (placedBy(false) || placedBy(true) || crowded());
}

bool SoftGuidanceView::BringArrowToWords(Vec2 screenPoint) {
    // Where the words were first placed, at their rest.
    UpdateOffScreenArrow(screenPoint, Interface());
    if (!ArrowStandsClear() || !PlaceAt(_offScreenArrow->Position()))
        return false;
    const Vec2 bounce = _animationObj->Position() - _posParent->LocalToWorld(_restPosition);
    const Rect drawn = TextBox()->WorldRect();
    const Rect words = InSafeArea({drawn.min - bounce, drawn.max - bounce});
    const Rect rect = _safeBoundary->LocalRect();
    const Vec2 at = _safeBoundary->WorldToLocal(_offScreenArrow->Position());
    // The edge that the arrow stands by, and the place of it nearest the words.
    const std::array<float, 4> off{std::abs(at.x - rect.min.x), std::abs(rect.max.x - at.x),
                                   std::abs(at.y - rect.min.y), std::abs(rect.max.y - at.y)};
    const auto side = std::ranges::min_element(off) - off.begin();
    const Vec2 middle = words.Centre();
    const Vec2 edgePoint =
        side < 2 ? Vec2{side == 0 ? rect.min.x : rect.max.x, std::clamp(middle.y, rect.min.y, rect.max.y)}
                 : Vec2{std::clamp(middle.x, rect.min.x, rect.max.x), side == 2 ? rect.min.y : rect.max.y};
    // Clear of what stands over the pond, of the things to press and of the words themselves.
    std::vector<Rect> over;
    for (const Rect& area : Interface())
        over.push_back(InSafeArea(area));
    for (const Rect& area : PressableThings())
        over.push_back(InSafeArea(area));
    over.push_back(words);
    const Vec2 position = _offScreenArrow->Position();
    const float rotation = _offScreenArrow->LocalRotation();
    // Along the same edge only, pointing out across it much as before.
    if (StandAtOpenEdge(edgePoint, rect, over) &&
        std::abs(std::remainder(_offScreenArrow->LocalRotation() - rotation, 360.0f)) < 45 &&
        ArrowStandsClear() && WordsStandByArrow(WORDS_NEAR_ARROW))
        return true;
    _offScreenArrow->SetPosition(position);
    _offScreenArrow->SetLocalRotation(rotation);
    return false;
}

bool SoftGuidanceView::WordsStandByArrow(float most) const {
    // At their rest, as they are placed, rather than where their bounce has taken them.
    const Vec2 bounce = _animationObj->Position() - _posParent->LocalToWorld(_restPosition);
    const Rect drawn = TextBox()->WorldRect();
    const Rect words{drawn.min - bounce, drawn.max - bounce};
    const Rect arrow = _offScreenArrow->WorldRect();
    const float unit = std::abs(_posParent->LocalToWorld({0, 1}).y - _posParent->LocalToWorld({}).y);
    const Vec2 gap = glm::max(glm::max(words.min - arrow.max, arrow.min - words.max), Vec2{});
    return glm::length(gap) <= most * unit;
}

void SoftGuidanceView::UpdateOffScreenArrow(Vec2 screenPoint, std::span<const Rect> interface,
                                            bool mayStandAtOpenEdge) {
    _arrowAtOpenEdge = false;
    _arrowBeforeCover = false;
    const Vec2 local = _safeBoundary->WorldToLocal(screenPoint);
    const Vec2 centre = _safeBoundary->WorldToLocal(Screen::Size() * 0.5f);
    const Rect rect = _safeBoundary->LocalRect();
    // What stands over the pond along the edges, in the same units.
    std::vector<Rect> over;
    for (const Rect& area : interface)
        over.push_back(InSafeArea(area));
    const bool inside = rect.min.x <= local.x && local.x < rect.max.x && rect.min.y <= local.y &&
                        local.y < rect.max.y &&
                        std::ranges::none_of(over, [&](const Rect& area) { return area.Contains(local); });
    if (inside) {
        _offScreenArrow->SetActive(false);
        return;
    }
    _offScreenArrow->SetActive(true);
    Vec2 direction = local - centre;
    if (glm::dot(direction, direction) < 0.0001f)
        direction = {0, 1};
    direction = Normalised(direction);
    Vec2 hit = GetRayRectIntersection(centre, direction, rect);
    // The arrow stops short of the HUD, or of the guide's panel, that lies across the way, so that it stands
    // in the open water and is not drawn over a button.
    const float whole = glm::length(hit - centre);
    float reach = whole;
    for (const Rect& area : over)
        if (const std::optional<float> entry = GetRayRectEntry(centre, direction, area))
            reach = std::min(reach, *entry);
    // Stopped well short of the edge for a thing beyond it, it stood before a button or a counter and pointed
    // at it, as if that were what to press: it stands at the nearest stretch of the edge left open instead.
    // One behind the HUD within the screen is still pointed at where it lies, behind what stands over it.
    const bool beyond = !rect.Contains(local);
    if (mayStandAtOpenEdge && beyond && whole - reach > _offScreenArrow->LocalRect().Height() &&
        StandAtOpenEdge(hit, rect, over)) {
        _arrowAtOpenEdge = true;
        return StepOffThings(hit, rect, over);
    }
    // Short of the edge, or stepped back from it off the HUD as it turns, it stands before what covers the
    // way there.
    _arrowBeforeCover = beyond && reach < whole;
    const Vec2 edgePoint = hit;
    hit = centre + direction * reach;
    Vec2 place = hit - direction * std::abs(_offScreenInset);
    place = {std::clamp(place.x, rect.min.x, rect.max.x), std::clamp(place.y, rect.min.y, rect.max.y)};
    _offScreenArrow->SetLocalRotation(AngleOf(direction) + 90);
    // Turned aside, the arrow is broader than its inset: it steps back towards the middle until the whole of
    // it stands clear of the HUD, as far as the middle.
    const Rect drawn = _offScreenArrow->LocalRect();
    for (int step = 0; step < ARROW_STEPS_BACK; ++step) {
        _offScreenArrow->SetPosition(_safeBoundary->LocalToWorld(place));
        const Rect at = InSafeArea(_offScreenArrow->WorldRect());
        if (std::ranges::none_of(over,
                                 [&](const Rect& area) {
                                     const Rect both = area.Intersection(at);
                                     return !both.IsEmpty() && both.Width() > 0 && both.Height() > 0;
                                 }) ||
            glm::dot(place - centre, direction) <= drawn.Height())
            break;
        place -= direction * ARROW_STEP_BACK;
        _arrowBeforeCover = beyond;
    }
    // Before a button or a counter by the edge, as the camera's button at the foot of a side, it pointed at
    // that: it stands at the nearest stretch of the edge left open instead, where that points out much the
    // way that the thing lies.
    if (mayStandAtOpenEdge && _arrowBeforeCover) {
        const Vec2 position = _offScreenArrow->Position();
        const float rotation = _offScreenArrow->LocalRotation();
        if (StandAtOpenEdge(edgePoint, rect, over, rotation)) {
            _arrowAtOpenEdge = true;
            _arrowBeforeCover = false;
            return StepOffThings(edgePoint, rect, over);
        }
        _offScreenArrow->SetPosition(position);
        _offScreenArrow->SetLocalRotation(rotation);
    }
    if (beyond)
        StepOffThings(hit, rect, over);
}

Rect SoftGuidanceView::InSafeArea(const Rect& screenArea) const {
    return _safeBoundary->ToWorld().Inverse().Bounds(screenArea);
}

void SoftGuidanceView::StepOffThings(Vec2 edgePoint, const Rect& rect, std::vector<Rect> over) {
    // What of the pond takes a press, in the units of the safe area.
    std::vector<Rect> things;
    for (const Rect& area : PressableThings())
        things.push_back(InSafeArea(area));
    // And what raises its arrow to be pressed, with that arrow, as a festival chest at the edge of the view.
    for (const Ref<RaisedArrow>& raised : RaisedArrow::Raised())
        if (const std::optional<Rect> drawn = raised->AreaWithThing())
            things.push_back(
                InSafeArea(Rect::FromCentre(ToScreen(drawn->min), Vec2{}).Including(ToScreen(drawn->max))));
    const Rect at = InSafeArea(_offScreenArrow->WorldRect());
    const auto covers = [&](const Rect& thing) {
        const Rect both = thing.Intersection(at);
        return !both.IsEmpty() && both.Width() > 0 && both.Height() > 0;
    };
    if (std::ranges::none_of(things, covers))
        return;
    // Over another thing at the edge of the view, as a pot of which a part shows, the arrow seemed to tell of
    // that one and pointed past it: it moves along the edge to the nearest place clear of it, and stays
    // where it was where there is none.
    const Vec2 position = _offScreenArrow->Position();
    const float rotation = _offScreenArrow->LocalRotation();
    over.insert(over.end(), things.begin(), things.end());
    if (!StandAtOpenEdge(edgePoint, rect, over)) {
        _offScreenArrow->SetPosition(position);
        _offScreenArrow->SetLocalRotation(rotation);
    }
}

bool SoftGuidanceView::StandAtOpenEdge(Vec2 edgePoint, const Rect& rect, std::span<const Rect> over,
                                       std::optional<float> facing) {
    // Along the edge of the safe area, as a length from its bottom-left corner round by the right.
    const float width = rect.Width();
    const float height = rect.Height();
    const float around = 2 * (width + height);
    if (around <= 0)
        return false;
    const auto at = [&](float length) -> std::pair<Vec2, Vec2> {
        length = std::fmod(std::fmod(length, around) + around, around);
        if (length < width)
            return {{rect.min.x + length, rect.min.y}, {0, -1}};
        if ((length -= width) < height)
            return {{rect.max.x, rect.min.y + length}, {1, 0}};
        if ((length -= height) < width)
            return {{rect.max.x - length, rect.max.y}, {0, 1}};
        return {{rect.min.x, rect.max.y - (length - width)}, {-1, 0}};
    };
    float start = 0;
    if (std::abs(edgePoint.y - rect.min.y) <= EDGE_TOLERANCE)
        start = edgePoint.x - rect.min.x;
    else if (std::abs(edgePoint.x - rect.max.x) <= EDGE_TOLERANCE)
        start = width + edgePoint.y - rect.min.y;
    else if (std::abs(edgePoint.y - rect.max.y) <= EDGE_TOLERANCE)
        start = width + height + rect.max.x - edgePoint.x;
    else
        start = 2 * width + height + rect.max.y - edgePoint.y;
    const Rect safe = rect;
    // Nearest first, either way round; the arrow stands its inset in from the edge, across it, pointing out.
    for (float along = 0; along <= around / 2; along += ARROW_STEP_BACK)
        for (const float way : {1.0f, -1.0f}) {
            const auto [point, out] = at(start + way * along);
            if (facing && std::abs(std::remainder(AngleOf(out) + 90 - *facing, 360.0f)) >= 45)
                continue;
            _offScreenArrow->SetLocalRotation(AngleOf(out) + 90);
            _offScreenArrow->SetPosition(
                _safeBoundary->LocalToWorld(point - out * std::abs(_offScreenInset)));
            const Rect drawn = InSafeArea(_offScreenArrow->WorldRect());
            const bool inside = safe.Expanded(Vec2(EDGE_TOLERANCE)).Contains(drawn.min) &&
                                safe.Expanded(Vec2(EDGE_TOLERANCE)).Contains(drawn.max);
            if (inside && std::ranges::none_of(over, [&](const Rect& area) {
                    const Rect both = area.Intersection(drawn);
                    return !both.IsEmpty() && both.Width() > 0 && both.Height() > 0;
                }))
                return true;
        }
    return false;
}

bool SoftGuidanceView::ArrowStandsClear() const {
    if (!ShowsTheWay())
        return true;
    // What its corners touch, a few pixels of them, leaves it in the open.
    const Rect arrow = _offScreenArrow->WorldRect().Expanded(-Vec2(ARROW_TOUCH_PIXELS));
    if (!KeepClear::IsClearOf(arrow, Covering()))
        return false;
    // Nor over any other panel open over the pond, as the one that clears a spot for decorating: the arrow
    // does not stop short of it, and the hint waits while it shows. A screen that fills most of the view is
    // one that the hints lie behind.
    const Vec2 screen = Screen::Size();
    const float largest = screen.x * screen.y / 2;
    const std::vector<Rect> panels = KeepClear::FixedAreas([this, largest](const KeepClear& area) {
        const Rect rect = area.GetNode().WorldRect();
        return area.GetNode().IsWithin(GetNode()) || rect.Width() * rect.Height() > largest;
    });
    return KeepClear::IsClearOf(arrow, panels);
}

Vec2 SoftGuidanceView::GetRayRectIntersection(Vec2 origin, Vec2 direction, const Rect& rect) {
    std::optional<Vec2> best;
    const auto consider = [&](float t) {
        const Vec2 point = origin + direction * t;
        if (!best || glm::dot(point - origin, point - origin) < glm::dot(*best - origin, *best - origin))
            best = point;
    };
    constexpr float TINY = 8 * std::numeric_limits<float>::min();
    if (std::abs(direction.x) > TINY)
        for (const float edge : {rect.min.x, rect.max.x}) {
            const float t = (edge - origin.x) / direction.x;
            const float y = origin.y + direction.y * t;
            if (t > 0 && y >= rect.min.y - EDGE_TOLERANCE && y <= rect.max.y + EDGE_TOLERANCE)
                consider(t);
        }
    if (std::abs(direction.y) > TINY)
        for (const float edge : {rect.min.y, rect.max.y}) {
            const float t = (edge - origin.y) / direction.y;
            const float x = origin.x + direction.x * t;
            if (t > 0 && x >= rect.min.x - EDGE_TOLERANCE && x <= rect.max.x + EDGE_TOLERANCE)
                consider(t);
        }
    return best.value_or(origin);
}

Task<Ref<SoftGuidanceView>> SoftGuidanceViewController::ReadyView(CancellationToken token) {
    if (!IsLoaded())
        co_await LoadView(token);
    token.ThrowIfCancelled();
    const Ref<SoftGuidanceView> view = View();
    if (view)
        view->SetHiddenByCaller(_hiddenByCaller);
    co_return view;
}

Task<> SoftGuidanceViewController::ShowSoftGuidanceFromWorldAsync(Ref<Node> target, std::string guidanceText,
                                                                  CancellationToken token) {
    const Ref<SoftGuidanceView> view = co_await ReadyView(token);
    if (!view || !target)
        co_return;
    view->SetSoftGuidancePositionFromWorld(target);
    view->SetSoftGuidanceText(std::move(guidanceText));
}

Task<> SoftGuidanceViewController::ShowSoftGuidanceFromCanvasAsync(Vec2 targetPosition,
                                                                   std::string guidanceText,
                                                                   CancellationToken token) {
    const Ref<SoftGuidanceView> view = co_await ReadyView(token);
    if (!view)
        co_return;
    view->SetSoftGuidancePositionFromCanvas(targetPosition);
    view->SetSoftGuidanceText(std::move(guidanceText));
}

Task<> SoftGuidanceViewController::ShowSoftGuidanceAtButtonAsync(Ref<Node> anchor, std::string guidanceText,
                                                                 CancellationToken token) {
    const Ref<SoftGuidanceView> view = co_await ReadyView(token);
    if (!view || !anchor)
        co_return;
    view->SetSoftGuidanceText(std::move(guidanceText));
    view->ShowUIArrow(true);
    view->SetSoftGuidanceButtonFromCanvas(anchor);
}

void SoftGuidanceViewController::HideSoftGuidance() {
    if (const Ref<SoftGuidanceView> view = View()) {
        view->StopBounceAnimation();
        UnloadView().Forget();
    }
}

void SoftGuidanceViewController::StandAside() {
    if (const Ref<SoftGuidanceView> view = View())
        view->StandAside();
}

void SoftGuidanceViewController::SetVisibility(bool visible) {
    _hiddenByCaller = !visible;
    if (const Ref<SoftGuidanceView> view = View())
        view->SetHiddenByCaller(_hiddenByCaller);
}

void SoftGuidanceViewController::SetThingsAbout(std::vector<Ref<Node>> things) {
    if (const Ref<SoftGuidanceView> view = View())
        view->SetThingsAbout(std::move(things));
}

void SoftGuidanceViewController::SetSoftGuidanceTextAlignmentUI(bool isUI) {
    if (const Ref<SoftGuidanceView> view = View())
        view->SetSoftGuidanceTextAlignmentUI(isUI);
}

std::optional<Vec2> SoftGuidanceViewController::PointedWorldPoint() const {
    const Ref<SoftGuidanceView> view = View();
    return view ? view->AimWorldPoint() : std::nullopt;
}

Ref<Node> SoftGuidanceViewController::HintedThing() const {
    const Ref<SoftGuidanceView> view = View();
    return view ? view->ThingAbout() : Ref<Node>();
}

bool SoftGuidanceViewController::ShowsTheWay() const {
    const Ref<SoftGuidanceView> view = View();
    return view && view->ShowsTheWay();
}

bool SoftGuidanceViewController::ShowsInTheOpen(const Node& thing) const {
    const Ref<SoftGuidanceView> view = View();
    return view && view->ShowsInTheOpen(thing);
}

bool SoftGuidanceViewController::LiesInReach(const Node& thing) const {
    const Ref<SoftGuidanceView> view = View();
    return view && view->LiesInReach(thing);
}

void SoftGuidanceViewController::ShowUIArrow(bool active) {
    if (const Ref<SoftGuidanceView> view = View())
        view->ShowUIArrow(active);
}

} // namespace game
