#include "game/tutorial/TutorialDialogPanel.h"

#include "engine/animation/ClipPlayer.h"
#include "engine/input/FingertipArea.h"
#include "engine/input/Input.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/InstanceList.h"
#include "engine/ui/Control.h"
#include "engine/ui/DisplayList.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/KeepClear.h"
#include "engine/ui/Label.h"
#include "game/creatures/camera/CameraController.h"
#include "game/data/messages/MessagePost.h"
#include "game/hud/HubView.h"
#include "game/tutorial/GuideSpot.h"
#include "game/tutorial/MakesWayForGuide.h"
#include "game/tutorial/SoftGuidanceView.h"
#include "game/tutorial/steps/GiftGuidance.h"
#include "game/world/RaisedArrow.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<TutorialDialogPanel> REGISTERED;

/// The least room that the panel leaves between itself and the screen's edge, in the units of the design.
constexpr float EDGE_MARGIN = 24;
/// What reaches this close to the top of the screen, as a share of its height, is part of the HUD's row along
/// it, as the settings button is, which hangs a little below the counters; things in the pond seldom come so
/// near it.
constexpr float TOP_ROW = 0.08f;
/// Between the HUD's row and the panel below it, as a share of the screen's height.
constexpr float BELOW_ROW = 0.01f;
/// How far below its least width the panel may narrow for the buttons at the foot of a wide screen.
constexpr float NARROWED_SHARE = 0.8f;
/// The widest gap in the HUD's row of buttons at the foot, and between it and the right edge, in the units of
/// the design.
constexpr float ROW_GAP = 320;
/// How near its place at the foot, as a share of its height, what is pointed at keeps it at the top.
constexpr float NEAR_FOOT_SHARE = 0.5f;
/// How long the buttons at the foot must have stood back before the panel takes the room that they leave.
constexpr int FOOT_SETTLE_FRAMES = 60;
/// The share of a thing of the pond that a press reaches which lies under a place, at the least, for the
/// place to hide it.
constexpr float HIDDEN_SHARE = 1.0f / 3;
/// How long a panel risen over the buttons at the foot takes to grow from unseen to whole where it stands,
/// once it has risen there unseen, in seconds.
constexpr float FADE_IN_SECONDS = 0.2f;
/// How much taller than the scene made it the panel may grow at the top, where it is narrower between the
/// HUD's columns, as a share of its height: more, and it reaches far into the pond.
constexpr float MOST_GROWTH = 0.5f;
/// The share of a pot under a place, at the least, for the place to hide it: the pot is where a new player
/// goes most, and a panel over its rim already reads as one over the pot.
constexpr float POT_HIDDEN_SHARE = 0.1f;
/// How far she rises above a pot at the most, as a share of her height: further, and she stands across the
/// upper pond, where her place at the top would serve better, and what she keeps clear of there, as an idle
/// hint that aims at what she leaves of its thing, would send her to and fro between the two.
constexpr float MOST_POT_RISE = 0.5f;

} // namespace

void TutorialDialogPanel::Describe(Fields<TutorialDialogPanel>& fields) {
    fields.Add("panel", &TutorialDialogPanel::_baseTransform);
    fields.Optional("animation", &TutorialDialogPanel::_panelAnimation);
    fields.Add("characterImage", &TutorialDialogPanel::_characterImage);
    fields.Add("characterName", &TutorialDialogPanel::_characterName);
    fields.Add("header", &TutorialDialogPanel::_headerText);
    fields.Add("description", &TutorialDialogPanel::_descriptionText);
    fields.Optional("minWidth", &TutorialDialogPanel::_minWidth);
    fields.Optional("narrowRise", &TutorialDialogPanel::_narrowRise);
}

TutorialDialogPanel::TutorialDialogPanel() {
    InstanceList<TutorialDialogPanel>::Add(this);
}

TutorialDialogPanel::~TutorialDialogPanel() {
    InstanceList<TutorialDialogPanel>::Remove(this);
}

void TutorialDialogPanel::Inject(Injector& inject) {
    inject(_popupLimiter);
    inject.Optional(_targetController);
    inject.Optional(_cameraController);
    inject.Optional(_idleHint);
    inject.Optional(_eggSlots);
    inject.Optional(_gifts);
}

std::vector<TutorialDialogPanel::Asked> TutorialDialogPanel::PointedAreas() const {
    std::vector<Asked> asked;
    std::vector<Vec2> inWorld;
    if (_targetController) {
        for (const Rect& area : _targetController->PointedScreenAreas())
            asked.push_back({area, false});
        inWorld = _targetController->PointedWorldPoints();
    }
    // An egg that is ready raises an arrow of its own, which asks for a tap as a pointer does.
    if (_eggSlots)
        for (const Ref<EggSlotEntity>& slot : _eggSlots->Entities())
            if (slot && slot->GetActiveShape() && slot->GetActiveShape()->TakesPressesFirst())
                inWorld.push_back(slot->EggPosition());
    const Ref<Camera> camera = PondCamera();
    if (!camera)
        return asked;
    for (const Vec2 point : inWorld)
        asked.push_back({Fingertip(*camera, point), true});
    // So does a chest that waits to be opened, as any thing of the pond may: the arrow stands above the
    // thing, where a fingertip about its middle would not reach.
    for (const Ref<RaisedArrow>& arrow : RaisedArrow::Raised()) {
        const Rect world = arrow->WorldArea();
        const Vec2 a = camera->WorldToScreenPoint(world.min);
        const Vec2 b = camera->WorldToScreenPoint(world.max);
        asked.push_back({Rect{glm::min(a, b), glm::max(a, b)}, true});
    }
    return asked;
}

std::optional<Rect> TutorialDialogPanel::HintedArea() const {
    const std::optional<Vec2> hinted = _idleHint ? _idleHint->PointedWorldPoint() : std::nullopt;
    const Ref<Camera> camera = hinted ? PondCamera() : Ref<Camera>();
    if (!camera)
        return std::nullopt;
    // Half a fingertip about where the hint aims, as much as the hint itself asks to show of its thing: where
    // her panel hides some of it, the hint aims at what shows, and the panel stays where it leaves that.
    return Rect::FromCentre(camera->WorldToScreenPoint(*hinted), Vec2(FingertipArea::FingertipPixels() / 2));
}

Ref<Camera> TutorialDialogPanel::PondCamera() const {
    // The main camera where there is no pond, as on a test's stage.
    return _cameraController ? _cameraController->MainCamera() : Camera::Main();
}

Rect TutorialDialogPanel::Fingertip(const Camera& camera, Vec2 worldPoint) {
    return Rect::FromCentre(camera.WorldToScreenPoint(worldPoint),
                            Vec2(2 * FingertipArea::FingertipPixels()));
}

Rect TutorialDialogPanel::WithFrame(const Rect& rect) const {
    // The frame's shadow reaches past the panel's own rectangle, and takes presses as the rest of it does.
    const Rect own = _baseTransform->WorldRect();
    Rect drawn = own;
    for (const std::shared_ptr<Node>& child : _baseTransform->ChildSpan())
        if (child->IsActive() && child->Get<Graphic>())
            if (const Rect area = child->WorldRect(); !area.IsEmpty())
                drawn = drawn.Including(area.min).Including(area.max);
    return {rect.min + (drawn.min - own.min), rect.max + (drawn.max - own.max)};
}

Task<bool> TutorialDialogPanel::Startup(CancellationToken) {
    // The panel stretches across its parent: its size and place there give its two margins.
    const Node& panel = *_baseTransform;
    const float margins = -panel.SizeDelta().x;
    const float shift = panel.AnchoredPosition().x + (panel.Pivot().x - 0.5f) * panel.SizeDelta().x;
    _leftMargin = (margins + 2 * shift) / 2;
    _rightMargin = (margins - 2 * shift) / 2;
    _restingY = panel.AnchoredPosition().y;
    _anchorMin = panel.AnchorMin();
    _anchorMax = panel.AnchorMax();
    _pivot = panel.Pivot();
    _height = panel.SizeDelta().y;
    FitWidth();
    _shownRect = _baseTransform->WorldRect();
    HideDialog(false);
    co_return true;
}

Task<> TutorialDialogPanel::ShowDialog(std::string character, std::string instruction, std::string dialog,
                                       SpritePtr characterSprite, CancellationToken token, bool withheld) {
    token.ThrowIfCancelled();
    _characterName->SetText(character);
    _descriptionText->SetText(instruction);
    _headerText->SetText(dialog);
    if (characterSprite)
        _characterImage->SetSprite(characterSprite);
    if (_isVisible) {
        if (std::exchange(_withheld, withheld) == withheld)
            co_return;
        if (withheld)
            Withhold();
        else
            ComeIn();
        co_return;
    }
    const CancellationToken linked = token | DestroyToken();
    _request = co_await _popupLimiter->RequestPermission(
        "TutorialDialog", 0, PopupLimiter::TutorialPanel,
        PopupLimiter::FullScreen | PopupLimiter::TutorialPanel, linked);
    linked.ThrowIfCancelled();
    _isVisible = true;
    _withheld = withheld;
    _baseTransform->SetActive(true);
    // What stood at the foot when it last showed, as the key's panel that the step before asked for, may have
    // gone since: it comes in where what stands there now leaves it, rather than risen over what is no longer
    // there, and drop a second later onto what the new words ask for.
    _footReach = 0;
    _footTop = 0;
    _framesFootLower = 0;
    MeasureFoot();
    FitWidth();
    if (withheld)
        Withhold();
    else
        ComeIn();
    MessagePost::Broadcast(MessageIDs::OnDialogPanelDisplayed, _baseTransform);
}

void TutorialDialogPanel::ComeIn() {
    _cameIn = false;
    _fadedIn = 1;
    if (_atTop)
        return;
    // Risen over the buttons at the foot, it would show over them on its way up from below the screen, and
    // over the pond above its place as the clip overshoots: it rises unseen, taking no press, and shows only
    // where it stands, growing from unseen to whole. What stands at the foot now decides it, as the buttons
    // may have changed since it last showed.
    MeasureFoot();
    FitWidth();
    if (_panelAnimation) {
        _fadedIn = _risen > 0 ? 0 : 1;
        _panelAnimation->PlayAsync("TutorialDialogShowUp").Forget();
    } else
        // Up from below the screen to where the scene put it, as the clip would bring it.
        _baseTransform->SetAnchoredPosition({_baseTransform->AnchoredPosition().x, _restingY});
}

void TutorialDialogPanel::Withhold() {
    // Unseen, it stands where it will show, so that what keeps clear of it keeps clear of that place.
    _cameIn = false;
    if (_atTop)
        return;
    if (_panelAnimation)
        _panelAnimation->Stop();
    _baseTransform->SetAnchoredPosition({_baseTransform->AnchoredPosition().x, _restingY});
}

int TutorialDialogPanel::PressableUnder(const Rect& place) const {
    const Ref<Camera> camera = PondCamera();
    if (!camera)
        return 0;
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    // A gift still on its way out of its chest counts where it will land, which is saved as it is thrown:
    // she would stand where it is to be found a second later.
    std::vector<Rect> things = EntityStatusPanel::PressableThings();
    if (_gifts)
        for (const Ref<GiftEntity>& gift : _gifts->Entities()) {
            if (!gift || GiftGuidance::IsAtRest(*gift))
                continue;
            const Vec2 position = gift->GetNode().Position();
            const Rect now{position + gift->Footprint().min, position + gift->Footprint().max};
            const auto flying = std::ranges::find_if(things, [&](const Rect& thing) {
                return glm::all(glm::lessThan(glm::abs(thing.min - now.min), Vec2(0.01f))) &&
                       glm::all(glm::lessThan(glm::abs(thing.max - now.max), Vec2(0.01f)));
            });
            if (flying != things.end())
                *flying = GiftGuidance::RestingArea(*gift);
        }
    return static_cast<int>(std::ranges::count_if(things, [&](const Rect& world) {
        const Rect drawn = camera->WorldToScreen().Bounds(world);
        return areaOf(drawn) > 0 && areaOf(drawn.Intersection(place)) >= HIDDEN_SHARE * areaOf(drawn);
    }));
}

int TutorialDialogPanel::GiftsUnder(const Rect& place) const {
    const Ref<Camera> camera = PondCamera();
    if (!camera || !_gifts)
        return 0;
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    int under = 0;
    for (const Ref<GiftEntity>& gift : _gifts->Entities())
        if (gift && !gift->IsOpening()) {
            const Rect drawn = camera->WorldToScreen().Bounds(GiftGuidance::RestingArea(*gift));
            under += areaOf(drawn) > 0 && areaOf(drawn.Intersection(place)) >= HIDDEN_SHARE * areaOf(drawn);
        }
    return under;
}

bool TutorialDialogPanel::GiftOnItsWay() const {
    return _gifts && std::ranges::any_of(_gifts->Entities(), [](const Ref<GiftEntity>& gift) {
               return gift && !GiftGuidance::IsAtRest(*gift);
           });
}

bool TutorialDialogPanel::PotUnder(const Rect& place) const {
    return PotTopUnder(place).has_value();
}

std::optional<float> TutorialDialogPanel::PotTopUnder(const Rect& place) const {
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    std::optional<float> highest;
    for (const Rect& area : PotAreas())
        if (areaOf(area.Intersection(place)) >= POT_HIDDEN_SHARE * areaOf(area))
            highest = std::max(highest.value_or(area.max.y), area.max.y);
    return highest;
}

std::vector<Rect> TutorialDialogPanel::PotAreas() const {
    const Ref<Camera> camera = PondCamera();
    if (!camera)
        return {};
    std::vector<Rect> areas;
    for (const FoodPotEntity* pot : InstanceList<FoodPotEntity>::All()) {
        // Where a press reaches it, as for the other things of the pond.
        const Ref<Collider> shape =
            pot->IsDestroyed() ? Ref<Collider>() : pot->GetNode().GetInChildren<Collider>();
        if (!shape || !shape->IsActiveAndEnabled())
            continue;
        if (const Rect area = camera->WorldToScreen().Bounds(shape->Bounds()); !area.IsEmpty())
            areas.push_back(area);
    }
    return areas;
}

int TutorialDialogPanel::HiddenUnder(const Rect& place) const {
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    // A pot from a tenth under, as a panel over its rim already reads as one over the pot; counted with the
    // rest from a third.
    const int potRims = static_cast<int>(std::ranges::count_if(PotAreas(), [&](const Rect& area) {
        const float under = areaOf(area.Intersection(place));
        return under >= POT_HIDDEN_SHARE * areaOf(area) && under < HIDDEN_SHARE * areaOf(area);
    }));
    return PressableUnder(place) + HudUnder(place) + potRims;
}

int TutorialDialogPanel::HudUnder(const Rect& place) const {
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    return static_cast<int>(std::ranges::count_if(HudBeneath(), [&](const Rect& rect) {
        return areaOf(rect.Intersection(place)) >= HIDDEN_SHARE * areaOf(rect);
    }));
}

std::vector<Rect> TutorialDialogPanel::HudBeneath() const {
    const Ref<Node> parent = _baseTransform->Parent();
    if (!parent)
        return {};
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    const float screen = areaOf(parent->WorldRect());
    const DisplayList shown = DisplayList::OfStage();
    const std::vector<DisplayItem>& items = shown.Items();
    const auto own =
        std::ranges::find_if(items, [&](const DisplayItem& item) { return item.node->IsWithin(GetNode()); });
    if (own == items.end())
        return {};
    // Each button whole, with all that it draws, as the offer's icon with the timer below it, whose words
    // take no press of their own; each other thing that takes a press, as a counter, by itself.
    std::vector<std::pair<const Node*, Rect>> found;
    for (const DisplayItem& item : items) {
        // What is drawn beneath her: not what is drawn over her, which stays in sight wherever she stands,
        // nor a tip or a panel that goes with a thing of the pond, which the camera moves with it, nor a
        // banner that makes way for her.
        if (!item.graphic || !(item.state.sorting < own->state.sorting) ||
            item.state.sorting.layer == SortingLayer::Backdrop || item.node->IsWithin(GetNode()) ||
            item.node->GetInParents<EntityStatusPanel>() || item.node->GetInParents<MakesWayForGuide>())
            continue;
        if (const Ref<KeepClear> kept = item.node->GetInParents<KeepClear>(); kept && kept->Floats())
            continue;
        const Node* button = item.node;
        while (button && !button->Get<IPointerDownHandler>() && !button->Get<IPointerClickHandler>() &&
               !button->Get<IDragHandler>())
            button = button->Parent() ? &*button->Parent() : nullptr;
        // Not a page that fills much of the screen behind her, as a list that scrolls.
        if (button && areaOf(button->WorldRect()) > screen / 4)
            button = nullptr;
        if (!button && (!item.state.blocksPointer || !item.node->Get<Control>()))
            continue;
        const Node* node = button ? button : item.node;
        const Rect rect = item.transform.Bounds(item.rect);
        if (areaOf(rect) <= 0)
            continue;
        const auto same = std::ranges::find(found, node, &std::pair<const Node*, Rect>::first);
        if (same == found.end())
            found.emplace_back(node, rect);
        else
            same->second = same->second.Including(rect.min).Including(rect.max);
    }
    std::vector<Rect> beneath;
    for (const auto& [node, rect] : found)
        if (areaOf(rect) <= screen / 4)
            beneath.push_back(rect);
    return beneath;
}

void TutorialDialogPanel::Modify(DisplayState& state) const {
    if (IsWithheld()) {
        state.tint.a = 0;
        state.blocksPointer = false;
    } else if (_isVisible && _fadedIn < 1) {
        state.tint.a *= _fadedIn;
        if (_fadedIn <= 0)
            state.blocksPointer = false;
    }
}

void TutorialDialogPanel::HideDialog(bool animate) {
    if (!_isVisible)
        return;
    // A button that has just come up at the foot under it, as the shop's does with a new level, would show
    // beneath it all the way down: it goes at once then.
    if (animate && _panelAnimation && !_atTop && !_withheld) {
        MeasureFoot();
        const Node& panel = *_baseTransform;
        const float right = -panel.SizeDelta().x / 2 - panel.AnchoredPosition().x -
                            (panel.Pivot().x - 0.5f) * panel.SizeDelta().x;
        if (_footReach > right + 0.5f)
            animate = false;
    }
    _isVisible = false;
    _cameIn = false;
    _fadedIn = 1;
    _topForRoom = false;
    _topForPot = false;
    _potRise = 0;
    _roseForPot = false;
    _wentUpForPot = false;
    _judgedRoom = false;
    _downForHint = {};
    // Nothing of a withheld panel shows to go; and one risen over the buttons at the foot would pass over
    // them on its way down, so it goes at once, as it does from the top.
    if (std::exchange(_withheld, false) || (!_atTop && _risen > 0))
        animate = false;
    // The clips move the panel down from the foot; from the top it goes at once.
    if (std::exchange(_atTop, false)) {
        PlaceAtTop(false);
        animate = false;
    }
    if (animate && _panelAnimation)
        _panelAnimation->PlayAsync("TutorialDialogHideDown").Forget();
    else
        // Out of sight below the screen, wherever the scene put it across.
        _baseTransform->SetAnchoredPosition({_baseTransform->AnchoredPosition().x, -1000});
    if (const Ref<GuideSpot> spot = std::exchange(_spot, {}))
        spot->GiveBack();
    _spotRoom.reset();
    MessagePost::Broadcast(MessageIDs::OnDialogPanelHidden, _baseTransform);
    if (_request) {
        _popupLimiter->ReleasePermission(_request);
        _request = nullptr;
    }
}

void TutorialDialogPanel::StandInSpot() {
    const Ref<GuideSpot> spot = _isVisible ? GuideSpot::Shown() : Ref<GuideSpot>();
    if (_spot && _spot != spot)
        _spot->GiveBack();
    _spot = spot;
    _spotRoom.reset();
    const Ref<Node> parent = _baseTransform->Parent();
    if (!spot || !parent || parent->Size().y <= 0)
        return;
    const Rect screen = parent->WorldRect();
    const float pixelsPerUnit = screen.Height() / parent->Size().y;
    // Her top where she stands at the foot, not risen, and a little room above it.
    const float top = screen.min.y + FootGap() + (_baseTransform->Size().y + EDGE_MARGIN / 2) * pixelsPerUnit;
    // What she asks for stays in sight, though it lies below her top beside her place.
    std::vector<Rect> asked;
    for (const Asked& thing : PointedAreas())
        asked.push_back(thing.area);
    _spotRoom = spot->MakeRoom(top, asked);
}

void TutorialDialogPanel::Settle() {
    if (_settledFrame >= 0 && !IsDestroyed() && IsActiveAndEnabled())
        LateUpdate();
}

void TutorialDialogPanel::LateUpdate() {
    if (std::exchange(_settledFrame, Time::FrameCount()) == Time::FrameCount())
        return;
    if (_isVisible)
        MeasureFoot();
    StandInSpot();
    FitWidth();
    if (!_isVisible || (_panelAnimation && _panelAnimation->IsPlaying()))
        return;
    if (_fadedIn < 1 && !_withheld)
        _fadedIn = std::min(1.0f, _fadedIn + Time::Delta() / FADE_IN_SECONDS);
    _cameIn = !_withheld;
    if (_spotRoom) {
        if (std::exchange(_atTop, false))
            PlaceAtTop(false);
        _shownRect = _baseTransform->WorldRect();
        return;
    }
    if (!_atTop)
        _shownRect = _baseTransform->WorldRect();
    const Rect foot = _baseTransform->Parent()->WorldRect().Intersection(WithFrame(_shownRect));
    const std::vector<Asked> asked = PointedAreas();
    const std::optional<Rect> hinted = HintedArea();
    const Ref<Node> hintedThing = _idleHint ? _idleHint->HintedThing() : Ref<Node>();
    if (_downForHint != hintedThing)
        _downForHint = {};
    const auto covers = [](const std::vector<Asked>& things, const Rect& place, bool fixedOnly) {
        return std::ranges::any_of(things, [&](const Asked& thing) {
            return (!fixedOnly || !thing.ofPond) && thing.area.Overlaps(place);
        });
    };
    const auto hides = [&](const Rect& place) { return hinted && hinted->Overlaps(place); };
    const bool coversFoot = covers(asked, foot, false);
    // Once at the top it stays while what is pointed at lies near its place at the foot: the camera brings
    // what it looks at clear of the panel, which may be to just above that place, and the panel should not
    // come down onto it.
    const Rect nearFoot = foot.Expanded(Vec2(foot.Height() * NEAR_FOOT_SHARE));
    const bool nearlyCoversFoot = covers(asked, nearFoot, false);
    const bool hintNearFoot = hides(foot) || (_atTop && hides(nearFoot));
    // Not while the player holds a press, as a drag of food from that pot: she would move under the drop.
    const bool overPot = _judgedRoom && !_atTop && !Input::IsPointerHeld() && PotUnder(foot);
    // Only a panel that stands at the top, or is about to, or weighs that place as it comes in, needs to
    // know what the HUD shows there.
    if (coversFoot || hintNearFoot || _atTop || (!_judgedRoom && _risen > 0) || overPot) {
        const auto before = std::tuple(_topClearance, _topSides, _topGrowth);
        WeighTop();
        if (_atTop && std::tuple(_topClearance, _topSides, _topGrowth) != before)
            PlaceAtTop(true);
    }
    const Rect top = WithFrame(TopRect());
    const bool coversTop = covers(asked, top, false);
    // Where both would hide something, the foot, where the steps' camera moves expect the panel; unless at
    // the foot it would hide a button or a card, and at the top only things of the pond, which the camera
    // brings clear of it there.
    const bool topHidesLess = covers(asked, foot, true) && !covers(asked, top, true);
    // What the steps ask for comes first. An idle hint only nudges: its thing under the foot sends the panel
    // to the top, but keeps it there, once near the foot, only while the top leaves that thing in sight.
    // Where the panel hides some of it, the hint points at what shows of it, or shows the way to it, as it
    // does for a thing behind the HUD.
    const bool forSteps = coversFoot || (_atTop && nearlyCoversFoot);
    const bool forHint = !forSteps && (hides(foot) || (hintNearFoot && !hides(top)));
    // Risen across the middle of the pond, where it hides more of what the player presses there than the
    // top would, as the floor below the view, with the pots, the eggs and the chests, it goes to the top
    // too, once the view rests, and stays there.
    // It judges that once, as it comes in: later, the player may be at work on a panel of the pond that
    // the move would disturb.
    if (!_judgedRoom && !_atTop && (!_cameraController || _cameraController->IsAtRest(4))) {
        _judgedRoom = true;
        // The gifts to be opened come first, where they will land: the step asks for them, and the hand
        // shows on them once they have. Then the rest that a press reaches, with the HUD's buttons that
        // she would hide.
        const int giftsAtFoot = GiftsUnder(foot);
        const int giftsAtTop = GiftsUnder(top);
        _topForRoom = _risen > 0 && (giftsAtFoot != giftsAtTop ? giftsAtFoot > giftsAtTop
                                                               : PressableUnder(foot) + HudUnder(foot) >
                                                                     PressableUnder(top) + HudUnder(top));
    }
    // Once the view has brought a pot under her, at the foot or risen across the middle of the pond, she goes
    // to the top where that hides nothing that a press reaches: the pot is where the player goes most. Where
    // the top would hide something, she rises a little above the pot instead, where she hides nothing more
    // there; where she cannot, she goes to the top all the same where she hides less there than below, though
    // she hides there what an idle hint is about: the hint then points at what shows of its thing, or shows
    // the way to it, and she would come down for it only where she hides no more below. Not while a gift is
    // on its way out of its chest: it would land by her new place, and glide off to the edge.
    const bool viewResting = !_cameraController || _cameraController->IsAtRest(4);
    if (overPot && viewResting && !GiftOnItsWay()) {
        const bool topAllowed = !_topHidesHud && !coversTop;
        if ((topAllowed && PressableUnder(top) == 0 && !hides(top)) ||
            (!RiseAbovePot(asked, top) && topAllowed && HiddenUnder(top) < HiddenUnder(foot))) {
            // Once a showing: come down again, she stays down rather than go up and down with the pot.
            _topForRoom = _topForRoom || !_wentUpForPot;
            _topForPot = _topForRoom && !_overRow;
            _wentUpForPot = true;
        }
    }
    // Risen above a pot, she comes back down once the view has taken the pot from under her place below, or
    // has brought into the room that she rose into what she keeps clear of there, as when the player draws
    // the view back to find something else.
    if (_potRise > 0 && !_atTop && viewResting) {
        const Node& parent = *_baseTransform->Parent();
        const float pixels =
            parent.Size().y > 0 ? _potRise * parent.WorldRect().Height() / parent.Size().y : 0;
        const Rect here = WithFrame(_shownRect);
        const Rect below{here.min - Vec2(0, pixels), here.max - Vec2(0, pixels)};
        if (!PotUnder(parent.WorldRect().Intersection(below)) || !RoomToRise(below, here, asked, top)) {
            _potRise = 0;
            FitWidth();
            _shownRect = _baseTransform->WorldRect();
        }
    }
    // Sent to the top as it came in, it stays there while it shows, unless it hides there a button or a
    // card that the player is asked to press, or a thing of the pond that is asked for or that an idle hint
    // is about, as a gift high in the room, where the foot leaves it in sight. Where the buttons at the foot
    // have gone meanwhile, it is no longer risen there, and goes by the rest.
    _topForRoom = _topForRoom && (_overRow || _topForPot);
    // Sent to the top for room, and come down from it for an idle hint's thing, it stays down while the
    // hint is about that thing, whether the hint shows or waits unseen. Whether and where the hint shows
    // depends on where she stands, as it points at what shows of its thing and makes way for her: judged
    // afresh each frame, a fish just below the HUD's row sent her down and up again, a frame each, and what
    // kept clear of her kept clear of where she had stood. What the steps ask for at the foot comes first,
    // and so do the step's gifts there. An idle hint only nudges: she comes down for its thing only where
    // she hides no more below of what a press reaches, as the eggs and the pot on the floor, than at the top;
    // else she stays, and the hint points at what shows of its thing.
    const bool downForHint = (hides(top) || _downForHint) && !hides(foot) && !coversFoot &&
                             GiftsUnder(foot) == 0 && HiddenUnder(foot) <= HiddenUnder(top);
    // Wherever it could stand at the top, it would hide a button or counter of the HUD there: it stays.
    const bool atTop = !_topHidesHud &&
                       (_topForRoom ? !covers(asked, top, true) && (!coversTop || coversFoot) && !downForHint
                                    : (forSteps || forHint) && (!coversTop || topHidesLess));
    if (_atTop && !atTop && _topForRoom && downForHint)
        _downForHint = hintedThing;
    if (atTop != _atTop) {
        _atTop = atTop;
        PlaceAtTop(atTop);
    }
}

bool TutorialDialogPanel::RiseAbovePot(const std::vector<Asked>& asked, const Rect& top) {
    const Ref<Node> parent = _baseTransform->Parent();
    const Rect screen = parent->WorldRect();
    // Once a showing, rather than climb after the pot as the view moves on.
    if (_roseForPot || screen.Height() <= 0)
        return false;
    const float unitsPerPixel = parent->Size().y / screen.Height();
    const Rect here = WithFrame(_shownRect);
    const std::optional<float> potTop = PotTopUnder(screen.Intersection(here));
    if (!potTop)
        return false;
    // Its frame's foot a little above the pot's top.
    const Vec2 lift{0, *potTop + EDGE_MARGIN / 2 / unitsPerPixel - here.min.y};
    const Rect raised{here.min + lift, here.max + lift};
    if (lift.y <= 0 || PotUnder(raised) || !RoomToRise(here, raised, asked, top))
        return false;
    _potRise = lift.y * unitsPerPixel;
    _roseForPot = true;
    FitWidth();
    _shownRect = _baseTransform->WorldRect();
    return true;
}

bool TutorialDialogPanel::RoomToRise(const Rect& from, const Rect& to, const std::vector<Asked>& asked,
                                     const Rect& top) const {
    // Never above where it would stand at the top, nor by more than half its height.
    if (to.min.y - from.min.y > from.Height() * MOST_POT_RISE || to.max.y > top.max.y)
        return false;
    // The room that she rises into holds nothing that a press reaches, not even the edge of it: she would
    // stand over a thing that the player may be about to press.
    const Rect risenInto{{from.min.x, from.max.y}, {from.max.x, to.max.y}};
    const Ref<Camera> camera = PondCamera();
    const auto reachedThere = [&](const Rect& world) {
        return camera && camera->WorldToScreen().Bounds(world).Overlaps(risenInto);
    };
    const std::optional<Rect> hinted = HintedArea();
    return GiftsUnder(to) == 0 && HudUnder(to) == 0 &&
           std::ranges::none_of(EntityStatusPanel::PressableThings(), reachedThere) &&
           !(_gifts && std::ranges::any_of(_gifts->Entities(),
                                           [&](const Ref<GiftEntity>& gift) {
                                               return gift && reachedThere(GiftGuidance::RestingArea(*gift));
                                           })) &&
           !(hinted && hinted->Overlaps(to)) &&
           std::ranges::none_of(asked, [&](const Asked& thing) { return thing.area.Overlaps(to); });
}

void TutorialDialogPanel::FitWidth() {
    const Ref<Node> parent = _baseTransform->Parent();
    if (!parent || _minWidth <= 0)
        return;
    const float room = parent->Size().x;
    Node& panel = *_baseTransform;
    // Before it starts up, it keeps the height that the scene gave it.
    if (_height <= 0)
        _height = panel.SizeDelta().y;
    const auto place = [&](float left, float right, float risen, float height) {
        const Vec2 size{-(left + right), height};
        const float x = (left - right) / 2 - (panel.Pivot().x - 0.5f) * size.x;
        if (size != panel.SizeDelta())
            panel.SetSizeDelta(size);
        if (x != panel.AnchoredPosition().x)
            panel.SetAnchoredPosition({x, panel.AnchoredPosition().y});
        // The rise moves the anchors, so that the clips that move the panel in and out keep their heights.
        if (risen != _risen) {
            _risen = risen;
            SetAnchors(_atTop);
        }
    };
    if (_spotRoom) {
        // In the place that the screen keeps for her, from the edge of the screen that it reaches, but never
        // narrower than her least width: past its inner side where it is too narrow for her.
        const Rect screen = parent->WorldRect();
        const float unitsPerPixel = screen.Height() > 0 ? parent->Size().y / screen.Height() : 1;
        float left = std::max(EDGE_MARGIN, (_spotRoom->min.x - screen.min.x) * unitsPerPixel);
        float right = std::max(EDGE_MARGIN, (screen.max.x - _spotRoom->max.x) * unitsPerPixel);
        if (room - left - right < _minWidth)
            right = std::max(EDGE_MARGIN, room - left - _minWidth);
        if (room - left - right < _minWidth)
            left = std::max(EDGE_MARGIN, room - right - _minWidth);
        _overRow = false;
        return place(left, right, 0, _height);
    }
    float left = _leftMargin;
    // Never over the buttons that the HUD shows at the foot beside it, wherever they reach to. Where the
    // screen has room for the margins that the scene gave, it may narrow a little for them, rather than
    // stand up in the pond.
    const float least = room - left - _rightMargin >= _minWidth ? _minWidth * NARROWED_SHARE : _minWidth;
    float right = std::max(_rightMargin, _footReach);
    float risen = 0;
    float missing = least - (room - left - right);
    if (missing > 0) {
        // Up to those buttons, or to the edge where there are none.
        right = std::max(std::max(_footReach, EDGE_MARGIN), right - missing);
        missing = least - (room - left - right);
    }
    if (missing > 0 && _narrowRise > 0 && _footReach > 0) {
        // Above the buttons at the foot it reaches to the right edge, where its text takes fewer lines; the
        // left margin keeps it clear of the column of buttons at the left, which reaches higher.
        right = std::min(right, EDGE_MARGIN);
        if (const float still = _minWidth - (room - left - right); still > 0)
            left = std::max(std::min(left, EDGE_MARGIN), left - still);
        const float rise = std::max(_narrowRise, _footTop + EDGE_MARGIN / 2 - _restingY);
        risen = parent->Size().y > 0 ? rise / parent->Size().y : 0;
    } else if (missing > 0) {
        const float fromLeft = std::clamp(left - EDGE_MARGIN, 0.0f, missing);
        left -= fromLeft;
        right = std::max(std::min(right, EDGE_MARGIN), right - (missing - fromLeft));
    }
    _overRow = risen > 0;
    // Risen above a pot, it stands as much higher, wherever the rest puts it.
    if (_potRise > 0 && parent->Size().y > 0)
        risen += _potRise / parent->Size().y;
    // At the top it stands between the HUD's columns there, taller where that is narrower, but keeps the rise
    // that it has at the foot, where it comes back to.
    if (_atTop && _topSides) {
        const Rect screen = parent->WorldRect();
        const float unitsPerPixel = screen.Height() > 0 ? parent->Size().y / screen.Height() : 1;
        return place((_topSides->first - screen.min.x) * unitsPerPixel,
                     (screen.max.x - _topSides->second) * unitsPerPixel, risen, _height + _topGrowth);
    }
    place(left, right, risen, _height);
}

void TutorialDialogPanel::PlaceAtTop(bool atTop) {
    SetAnchors(atTop);
    Node& panel = *_baseTransform;
    const Rect screen = panel.Parent()->WorldRect();
    // The clearance is in pixels, the panel's place in the units of its canvas.
    const float unitsPerPixel = screen.Height() > 0 ? panel.Parent()->Size().y / screen.Height() : 1;
    // Grown taller at the top, its top edge stays below the HUD's row, and it reaches further down.
    panel.SetAnchoredPosition(
        {panel.AnchoredPosition().x,
         atTop ? -_restingY - _topClearance * unitsPerPixel - _pivot.y * _topGrowth : _restingY});
    FitWidth();
}

void TutorialDialogPanel::SetAnchors(bool atTop) {
    Node& panel = *_baseTransform;
    const auto mirrored = [atTop](Vec2 point) { return atTop ? Vec2(point.x, 1 - point.y) : point; };
    const Vec2 rise{0, atTop ? 0 : _risen};
    if (mirrored(_anchorMin) + rise != panel.AnchorMin() || mirrored(_anchorMax) + rise != panel.AnchorMax())
        panel.SetAnchors(mirrored(_anchorMin) + rise, mirrored(_anchorMax) + rise);
    if (mirrored(_pivot) != panel.Pivot())
        panel.SetPivot(mirrored(_pivot));
}

void TutorialDialogPanel::MeasureFoot() {
    const Ref<Node> parent = _baseTransform->Parent();
    if (!parent)
        return;
    const Rect screen = parent->WorldRect();
    if (screen.Height() <= 0)
        return;
    const float unitsPerPixel = parent->Size().y / screen.Height();
    // Where the panel stands at the foot, not risen: from its left edge as the scene put it to the right
    // edge.
    const float bottom = screen.min.y + FootGap();
    const Rect band{{screen.min.x + _leftMargin / unitsPerPixel, bottom},
                    {screen.max.x, bottom + _shownRect.Height()}};
    const DisplayList shown = DisplayList::OfStage();
    const std::vector<DisplayItem>& items = shown.Items();
    const auto own =
        std::ranges::find_if(items, [&](const DisplayItem& item) { return item.node->IsWithin(GetNode()); });
    if (own == items.end())
        return;
    std::vector<Rect> standing;
    for (const DisplayItem& item : items) {
        // Only the buttons that it would hide: what is drawn over it stays in sight, wherever it stands.
        if (!item.graphic || !item.state.blocksPointer || !(item.state.sorting < own->state.sorting) ||
            item.state.sorting.layer == SortingLayer::Backdrop || !item.node->Get<Control>())
            continue;
        const Rect rect = item.transform.Bounds(item.rect);
        // Only what stands at the foot: not what reaches up past the middle of the screen, nor what begins
        // left of the panel, as the column of buttons there does.
        if (rect.Overlaps(band) && rect.min.x > band.min.x &&
            rect.max.y <= screen.min.y + screen.Height() / 2)
            standing.push_back(rect);
    }
    // The row of buttons that hangs from the right edge, each close to the next: not the buttons of a page
    // or tray further along the foot.
    std::ranges::sort(standing, [](const Rect& a, const Rect& b) { return a.max.x > b.max.x; });
    float leftmost = screen.max.x;
    float highest = screen.min.y;
    for (const Rect& rect : standing) {
        if (rect.max.x < leftmost - ROW_GAP / unitsPerPixel)
            break;
        leftmost = std::min(leftmost, rect.min.x);
        highest = std::max(highest, rect.max.y);
    }
    const bool found = leftmost < screen.max.x;
    const float reach = found ? (screen.max.x - leftmost) * unitsPerPixel + EDGE_MARGIN : 0;
    const float top = found ? (highest - screen.min.y) * unitsPerPixel : 0;
    // It makes way at once, but comes back only once the buttons have stayed away a while: those that make
    // way for a screen come back a moment after it, and the panel should not jump down and up meanwhile.
    if (reach >= _footReach || top >= _footTop) {
        _footReach = std::max(_footReach, reach);
        _footTop = std::max(_footTop, top);
        _framesFootLower = 0;
    } else if (++_framesFootLower >= FOOT_SETTLE_FRAMES) {
        _footReach = reach;
        _footTop = top;
        _framesFootLower = 0;
    }
}

float TutorialDialogPanel::FootGap() const {
    const Node& parent = *_baseTransform->Parent();
    const float pixelsPerUnit = parent.Size().y > 0 ? parent.WorldRect().Height() / parent.Size().y : 1;
    // From where the scene put it rather than from where it last stood at the foot: the rise that it had
    // there may have gone since, with the buttons that it rose over, while it stood at the top.
    return _restingY * pixelsPerUnit - _pivot.y * _shownRect.Height();
}

Rect TutorialDialogPanel::TopRect() const {
    const Rect screen = _baseTransform->Parent()->WorldRect();
    // At the top, the panel does not rise.
    const float top = screen.max.y - FootGap() - _topClearance;
    const Node& parent = *_baseTransform->Parent();
    const float pixelsPerUnit = parent.Size().y > 0 ? screen.Height() / parent.Size().y : 1;
    const auto [left, right] = _topSides.value_or(std::pair(_shownRect.min.x, _shownRect.max.x));
    return {{left, top - _shownRect.Height() - _topGrowth * pixelsPerUnit}, {right, top}};
}

void TutorialDialogPanel::WeighTop() {
    const Node& parent = *_baseTransform->Parent();
    const Rect screen = parent.WorldRect();
    const float unitsPerPixel = screen.Height() > 0 ? parent.Size().y / screen.Height() : 1;
    // Its frame reaches past its rectangle, and stands as clear of the HUD as the rest of it.
    const Rect framed = WithFrame(_shownRect);
    const Vec2 reachMin = _shownRect.min - framed.min;
    const Vec2 reachMax = framed.max - _shownRect.max;
    const float gap = screen.Height() * BELOW_ROW;
    const std::vector<Rect> hud = HudBeneath();
    const auto placed = [&](float left, float right, float clearance, float growth) {
        const float top = screen.max.y - FootGap() - clearance;
        return WithFrame(Rect{{left, top - _shownRect.Height() - growth / unitsPerPixel}, {right, top}});
    };
    const float width = _shownRect.Width();
    float left = _shownRect.min.x;
    float right = _shownRect.max.x;
    float clearance = HudDepthAtTop(left, right);
    // The stretch between the columns of the HUD that hang below its row at either side, as the offer's icon
    // below the counters at the left and the news below the settings at the right. As wide as at the foot,
    // it moves along into that stretch where it fits there, and narrows to it where not; narrower, it may
    // stand higher, below the row alone, and beside more of the columns there. What lies across the middle
    // of the screen is no column.
    float from = screen.min.x + EDGE_MARGIN / unitsPerPixel;
    float to = screen.max.x - EDGE_MARGIN / unitsPerPixel;
    for (int pass = 0; pass < 2; ++pass) {
        const Rect band = placed(left, right, clearance, 0);
        const Rect across{{screen.min.x, band.min.y}, {screen.max.x, band.max.y}};
        for (const Rect& rect : hud) {
            if (!rect.Overlaps(across))
                continue;
            if (rect.max.x <= screen.Centre().x)
                from = std::max(from, rect.max.x + reachMin.x + gap);
            else if (rect.min.x >= screen.Centre().x)
                to = std::min(to, rect.min.x - reachMax.x - gap);
        }
        left = to - from >= width ? std::clamp(_shownRect.min.x, from, to - width) : from;
        right = to - from >= width ? left + width : to;
        clearance = HudDepthAtTop(left, right);
    }
    // Too narrow there for her words, even grown taller, it stands across the columns as wide as at the foot;
    // it then goes to the top only where that hides nothing of the HUD.
    const float narrowed = (right - left) * unitsPerPixel;
    float growth = narrowed >= _minWidth * NARROWED_SHARE ? GrowthFor(narrowed) : _height;
    if (growth > _height * MOST_GROWTH) {
        left = _shownRect.min.x;
        right = _shownRect.max.x;
        growth = 0;
        clearance = HudDepthAtTop(left, right);
    }
    _topClearance = clearance;
    _topSides = std::pair(left, right);
    _topGrowth = growth;
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    const Rect top = placed(left, right, clearance, growth);
    _topHidesHud = std::ranges::any_of(
        hud, [&](const Rect& rect) { return areaOf(rect.Intersection(top)) >= HIDDEN_SHARE * areaOf(rect); });
}

float TutorialDialogPanel::GrowthFor(float width) const {
    const Node& text = _headerText->GetNode();
    // Her words' box narrows with the panel, and at the scene's height it is as tall as the scene made it.
    const float textWidth = text.Size().x - (_baseTransform->Size().x - width);
    if (textWidth <= 0)
        return _height;
    const float room = text.Size().y - (_baseTransform->Size().y - _height);
    return std::max(0.0f, _headerText->GetTextLayout().PreferredSize(textWidth).y - room);
}

float TutorialDialogPanel::HudDepthAtTop(float left, float right) const {
    const Rect screen = _baseTransform->Parent()->WorldRect();
    const float top = screen.max.y - FootGap();
    const float row = screen.max.y - screen.Height() * TOP_ROW;
    float lowest = top;
    const DisplayList shown = DisplayList::OfStage();
    for (const DisplayItem& item : shown.Items()) {
        if (!item.graphic || !item.state.blocksPointer || item.node->IsWithin(GetNode()) ||
            item.state.sorting.layer == SortingLayer::Backdrop)
            continue;
        const Rect rect = item.transform.Bounds(item.rect);
        // Only what hangs from the top edge, beside the panel, and not what fills the screen.
        if (rect.max.y < row || rect.min.y <= screen.min.y + screen.Height() / 2 || rect.max.x <= left ||
            rect.min.x >= right)
            continue;
        lowest = std::min(lowest, rect.min.y);
    }
    return lowest < top ? top - lowest + screen.Height() * BELOW_ROW : 0;
}

} // namespace game
