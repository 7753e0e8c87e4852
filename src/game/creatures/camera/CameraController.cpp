#include "game/creatures/camera/CameraController.h"

#include "engine/animation/Tweens.h"
#include "engine/input/Input.h"
#include "engine/math/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/KeepClear.h"
#include "game/creatures/camera/CameraInputHandler.h"
#include "game/creatures/camera/WorldBounds.h"
#include "game/data/messages/MessagePost.h"
#include "game/hud/HubView.h"
#include "game/shell/map/rooms/SceneRoomColliderMono.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/tutorial/CharacterDialog.h"
#include "game/tutorial/TutorialDialogPanel.h"
#include "game/world/RaisedArrow.h"
#include "game/world/SceneEntity.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

/// How far a press moves, in points, before it is the player's own pan or drag rather than a tap.
constexpr float PRESS_MOVE_LIMIT = 10;

const RegisterComponent<CameraController> REGISTERED;

constexpr float ZOOM_MAX_HOLD_RATIO = 1.1f;
constexpr float ZOOM_REACHED_THRESHOLD = 0.01f;
constexpr float TARGET_REACHED_THRESHOLD = 0.01f;
constexpr float ZOOM_RETURN_RATE = 10;
constexpr float STANDARD_ORTHOGRAPHIC_SIZE = 8;
/// What a look at something keeps clear of the interface, in world units about its point: a thing of the
/// pond with the hand or arrow that may point at it.
constexpr Vec2 SUBJECT_SIZE{2.4f, 2.4f};
/// Between the subject and the edges of the screen, as a share of the screen's height.
constexpr float SUBJECT_EDGE_SHARE = 0.03f;
/// For how long after a look its subject is kept clear of the interface that comes up or moves meanwhile.
constexpr float KEEP_FRAMED_SECONDS = 3;
/// The share of the remaining way to a clear place that keeping it clear covers in a frame.
constexpr float KEEP_FRAMED_SPEED = 0.15f;
/// How much more the subject of a look weighs than the floor of its room, or a thing that stands on it,
/// which is kept clear only where the subject stays so.
constexpr float SUBJECT_WEIGHT = 100;
/// The height above a room's floor of what stands on it, in world units: a pot, an egg, a chest.
constexpr float FLOOR_THINGS_HEIGHT = 2.2f;
/// How far to each side of the subject the floor that is kept clear reaches, as a share of the view's width.
constexpr float FLOOR_REACH_SHARE = 0.35f;
/// The steps in which the floor is looked for below a point, in world units.
constexpr float FLOOR_PROBE_STEP = 0.2f;
/// How much of a thing of the floor in view that a place leaves beyond the edges of the screen counts against
/// it, as a share of what lies under the interface: where the view cannot show it clear, better out of the
/// view than half under a button, but clear in it best, and never the whole floor left for a thing above it.
constexpr float OUT_OF_VIEW_SHARE = 0.25f;
/// How far beyond the view the things of the floor, and what raises its arrow, are weighed, as a share of its
/// size: as far as a move of the view to clear what it shows may bring them in.
constexpr float NEAR_VIEW_SHARE = 0.5f;
/// The shares of the way to a place that clears a part which a look tries, the whole way first.
constexpr std::array SHIFT_SHARES{1.0f, 0.75f, 0.5f, 0.25f};
/// The share of a thing that shows in the open, at the least, for a panel that opens for it to leave the
/// view where it is.
constexpr float IN_THE_OPEN_SHARE = 0.5f;
/// For how long a zoom of the player's hand has not changed before it has come to rest.
constexpr float ZOOM_REST_SECONDS = 0.2f;
/// How much more a thing of the pond that the tutorial points at weighs in a look than the floor, and less
/// than the look's own subject.
constexpr float POINTED_WEIGHT = 10;
/// How far what a look keeps clear stands from the guide's panel, whose frame and shadow reach past its own
/// rectangle, as a share of the screen's height.
constexpr float PANEL_MARGIN_SHARE = 0.07f;
/// How much lying within that margin counts against a place, beside lying under the panel or the HUD: a
/// margin is wanted, but never at the cost of what it keeps from the HUD.
constexpr float PANEL_MARGIN_WEIGHT = 0.05f;
/// For how long the dialogue panel has been gone before what was framed about it is framed again without it.
constexpr float PANEL_GONE_SECONDS = 0.5f;
/// The longest that what asks for a press waits for the view to rest.
constexpr float AT_REST_LIMIT_SECONDS = 3;
/// How often, while a dialogue panel shows, the things that the pointers are on are looked at, in seconds.
constexpr float POINTED_LOOK_SECONDS = 0.25f;
/// The share of a thing that the pointers are on which, under the dialogue panel, brings it into the open.
constexpr float POINTED_COVERED_SHARE = 1.0f / 3;
/// How much of the floor below what a look is about may still lie under the interface, as a share of it,
/// before the look widens its view to show both.
constexpr float FLOOR_COVERED_SHARE = 0.1f;
/// The steps in which a look widens its view, and the most that it widens it by, as shares of its zoom.
constexpr float WIDEN_STEP = 0.05f;
constexpr float WIDEN_MOST = 1.4f;
/// What of the interface comes within this share of an edge of the screen reaches to that edge.
constexpr float EDGE_ROW_SHARE = 0.1f;
/// What of the parts that must show may stay hidden at a place that counts as showing them, in square
/// pixels: the sliver that the steps of the search leave.
constexpr float HIDDEN_SLACK = 16;
/// How many times the search for a clear place sets out again from the best place that it has found.
constexpr int SEARCH_ROUNDS = 3;
/// How much of the screen a place may show beyond the open rooms, as a share of it, before what it shows
/// there counts against it, more than where the search sets out; and how much that counts, beside as much of
/// a thing of the floor under the interface.
constexpr float BEYOND_ROOMS_FREE_SHARE = 1.0f / 3;
constexpr float BEYOND_ROOMS_WEIGHT = 1;
/// The side of a cell of the open rooms' water, as a share of the initial half height of the view.
constexpr float WATER_CELL_SHARE = 0.125f;

void RequireBlocker(const Ref<Object>& blockingObject) {
    if (!blockingObject.Identity())
        throw std::invalid_argument("blockingObject is missing");
}

} // namespace

CameraController::PlayerInputBlockerScope::PlayerInputBlockerScope(Ref<CameraController> cameraController,
                                                                   Ref<Object> blockingObject)
    : _cameraController(std::move(cameraController)), _blockingObject(std::move(blockingObject)) {
    _cameraController->AddPlayerInputBlocker(_blockingObject);
}

CameraController::PlayerInputBlockerScope::~PlayerInputBlockerScope() {
    if (_cameraController)
        std::erase(_cameraController->_playerInputBlockers, _blockingObject);
}

void CameraController::Describe(Fields<CameraController>& fields) {
    fields.Add("camera", &CameraController::_mainCamera);
    fields.Add("input", &CameraController::_cameraInputHandler);
    fields.Optional("minZoom", &CameraController::_actualMinZoom);
    fields.Optional("maxZoom", &CameraController::_actualMaxZoom);
    fields.Optional("stretchy", &CameraController::_cameraStretchy);
    fields.Optional("stretch", &CameraController::_edgeStretchDistance);
    fields.Optional("followOffset", &CameraController::_followOffset);
    fields.Optional("followSpeed", &CameraController::_cameraFollowSpeed);
    fields.Optional("damping", &CameraController::_damping);
    fields.Optional("dialogOffset", &CameraController::_offsetWhenDialogPanelOnDisplay);
}

void CameraController::Inject(Injector& inject) {
    inject(_globalEntitySpawner);
    inject.Optional(_pointers);
}

void CameraController::OnCreated() {
    _minZoom = _actualMinZoom;
    _maxZoom = _actualMaxZoom;
    MessagePost::Listen(MessageIDs::OnDialogPanelDisplayed, this, &CameraController::OnDialogPanelDisplayed);
    MessagePost::Listen(MessageIDs::OnDialogPanelHidden, this, &CameraController::OnDialogPanelHidden);
    _globalEntitySpawner->RegisterCameraController(this);
}

void CameraController::Setup(Ref<WorldBounds> worldBounds, Vec2 position, float zoom,
                             float orthographicSize) {
    if (!worldBounds)
        throw std::invalid_argument("A valid WorldBounds is required for CameraController to function.");
    _cameraBounds = std::move(worldBounds);
    _minZoom = std::min(_actualMinZoom, zoom);
    if (zoom < _actualMinZoom)
        Log::Warning("Starting zoom provided ({0}) is less than the editor-set minimum zoom ({1})."
                     " Setting the minimum zoom to {0} to accommodate this.",
                     zoom, _actualMinZoom);
    _currentZoom = zoom;
    _widenFrom = zoom;
    _initialOrthographicSize = orthographicSize;
    _mainCamera->SetOrthographicSize(zoom * orthographicSize);
    _autoSequence.Kill();
    TeleportToUnconstrained(position);
}

bool CameraController::IsPressHeld() {
    return Input::IsPointerHeld() || std::ranges::any_of(Input::Touches(), [](const Touch& touch) {
               return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled;
           });
}

bool CameraController::IsPressHeldStill() {
    if (!IsPressHeld()) {
        _pressedAt.reset();
        _pressMoved = false;
        return false;
    }
    const Vec2 pointer = Input::PointerPosition();
    if (!_pressedAt)
        _pressedAt = pointer;
    const auto fingers = std::ranges::count_if(Input::Touches(), [](const Touch& touch) {
        return touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Cancelled;
    });
    _pressMoved = _pressMoved || fingers > 1 ||
                  glm::distance(pointer, *_pressedAt) >= PRESS_MOVE_LIMIT * Screen::Density();
    return !_pressMoved;
}

void CameraController::HoldForPress() {
    _heldForPress = IsPressHeldStill() && IsAutoSequencePlaying();
    if (IsAutoSequencePlaying()) {
        if (_heldForPress)
            _autoSequence.Pause();
        else if (!_autoSequence.IsPlaying())
            _autoSequence.Play();
    } else if (_pendingReset) {
        const PendingReset reset = *std::exchange(_pendingReset, std::nullopt);
        if (!reset.look || OwnsZoomBack(*reset.look))
            ZoomBack(reset.look, reset.zoomLevel, reset.zoomDuration, LockCamera, LockZoom);
    }
}

void CameraController::Update() {
    HoldForPress();
    if (_isCameraFollow || !_cameraBounds || LockCamera || IsPlayerInputBlocked())
        return;
    if ((IsAutoSequencePlaying() && !_isResetSequencePlaying) || HasReachedTargetPoint())
        return;
    const Vec2 next = SmoothDamp(Position(), _targetPoint, _currentVelocity, _damping, Time::Delta());
    SetPosition(_cameraStretchy ? next : _cameraBounds->GetClosestInBoundsPoint(next, CameraSize()));
}

void CameraController::LateUpdate() {
    AimLookAgain();
    // Following what the press itself drags keeps it under the finger; following anything else would move
    // the pond under a press that began meanwhile.
    const bool held = IsPressHeldStill();
    if (!IsPressHeld())
        _followStartedByPress = false;
    if (!_isCameraFollow || !_followed || (held && !_followStartedByPress)) {
        KeepFramed();
        return;
    }
    const Vec2 followed = _followed->Position();
    Vec2 target = followed + _followOffset;
    if (_followClearOfDialogPanel)
        target = CalculateYOffset(target, _currentZoom);
    // What the finger drags goes where the finger takes it; anything else that is followed stays clear of
    // the interface, all of it: a grown fish reaches well past the size of a thing that a look keeps clear,
    // and lay half under the guide's panel with its middle clear of it.
    if (!_followStartedByPress) {
        std::optional<Rect> body;
        if (const Ref<Collider> collider = _followed->GetInChildren<Collider>(Inactive::Include))
            body = collider->Bounds();
        target = FramedClear(target, followed, _currentZoom, body, true);
        _followGoal = target;
    }
    SetPosition(Lerp(Position(), target, _cameraFollowSpeed));
}

std::optional<Vec2> CameraController::FollowGoalFor(const Node& thing) const {
    if (!_isCameraFollow || _followStartedByPress || !_followed || &*_followed != &thing)
        return std::nullopt;
    return _followGoal;
}

void CameraController::FrameAgainForPanel() {
    const std::optional<Rect> area = DialogPanelArea();
    if (area == _panelArea) {
        if (_panelGoneSeconds >= 0 && (_panelGoneSeconds += Time::Delta()) >= PANEL_GONE_SECONDS) {
            _panelGoneSeconds = -1;
            FrameWithoutPanel();
        }
        return;
    }
    // A panel that hides and shows again at once, between two of her steps, leaves the view as it is.
    _panelGoneSeconds = !area && _panelArea ? 0 : -1;
    _panelArea = area;
    if (!area || !_lastSubject || _handMoves != _lastSubjectHandMoves || _isCameraFollow)
        return;
    // Where a thing in view raises its arrow to be pressed, that arrow is what the player must see: it is
    // brought clear of the panel and the interface in place of the last look's subject.
    if (std::ranges::any_of(RaisedArrow::Raised(), [&](const Ref<RaisedArrow>& arrow) {
            return IsInView(arrow->WorldArea().Centre());
        })) {
        _lastSubject.reset();
        LookAgainAtRaisedArrows();
        return;
    }
    _framedSubject = _lastSubject;
    _framedArrows.clear();
    _framedSeconds = KEEP_FRAMED_SECONDS;
    _framedFrom.reset();
    _framedHandMoves = _handMoves;
}

void CameraController::FrameWithoutPanel() {
    // Not where the player has moved the view since, nor while the camera moves on its own or a press is
    // down, nor under the tutorial's pointers, which the player may be reaching for.
    if (!_lastSubject || _handMoves != _lastSubjectHandMoves || _isCameraFollow || _wherePanLeftIt ||
        IsMovingOnItsOwn() || IsPressHeld() || (_pointers && !_pointers->ShownScreenAreas().empty()))
        return;
    Log::Info("Camera controller framing {:.1f}, {:.1f} again without the dialogue panel", _lastSubject->x,
              _lastSubject->y);
    // What raises its arrow in view is framed with the things of the floor about the view; the last look's
    // subject with the floor below it.
    if (std::ranges::any_of(RaisedArrow::Raised(), [&](const Ref<RaisedArrow>& arrow) {
            return IsInView(arrow->WorldArea().Centre());
        })) {
        _floorToo = true;
        _sinceHandZoom = ZOOM_REST_SECONDS;
        return;
    }
    _framedSubject = _lastSubject;
    _framedArrows.clear();
    _framedSeconds = KEEP_FRAMED_SECONDS;
    _framedFrom.reset();
    _framedHandMoves = _handMoves;
}

void CameraController::KeepFramed() {
    _keptFramedMoving = false;
    _framingAhead = 0;
    LookAtRaisedArrows();
    FrameAgainForPanel();
    if ((_untilPointedLook -= Time::Delta()) <= 0) {
        _untilPointedLook = POINTED_LOOK_SECONDS;
        BringPointedIntoOpen();
    }
    if ((!_framedSubject && _framedArrows.empty()) || !_cameraBounds)
        return;
    if (_handMoves != _framedHandMoves) {
        _framedSubject.reset();
        _framedArrows.clear();
        return;
    }
    const auto framingGoal = [this] {
        const Vec2 from = _framedFrom.value_or(Position());
        const float zoom = _framedFrom ? _framedZoom : _currentZoom;
        const Vec2 clear = _framedSubject ? FramedClear(from, *_framedSubject, zoom)
                                          : ClearPlace(from, _framedArrows, zoom, true);
        return _cameraBounds->GetClosestInBoundsPoint(clear, ViewAt(zoom));
    };
    // The zoom back after a look narrows the view about its middle, which takes what lies by its edges, as
    // the eggs on the floor below a menu at the foot, back under the interface: the framing goes on through
    // it, to where they show clear at the zoom that it ends at, while the zoom keeps its own time.
    const bool zoomingBack = IsAutoSequencePlaying() && _isResetSequencePlaying;
    if ((IsAutoSequencePlaying() && !zoomingBack) || IsPressHeld()) {
        // What the framing will move once a press no longer holds it through the zoom back counts as a move
        // still to come: nothing that asks for a press shows before it.
        if (_isResetSequencePlaying)
            _framingAhead = glm::distance(framingGoal(), Position());
        return;
    }
    if (!zoomingBack && (_framedSeconds -= Time::Delta()) <= 0) {
        _framedSubject.reset();
        _framedArrows.clear();
        return;
    }
    // The place is sought from where the view stood as the framing set out, not from where the move has
    // taken it since: sought afresh from each step of the way, the best place moved on with the view, which
    // chased it across the room, taking a gift that the tutorial pointed at from under the finger.
    // The zoom too: where what the subject's framing must show does not fit between the interface, as
    // gifts high in a room with a ready egg on its floor below, or more gifts than the room between the
    // HUD's rows holds, the view widens as far as that takes, within its limits.
    // While the view zooms back, its size is the zoom's and the framing widens nothing; once the zoom has
    // ended, the framing sets out afresh from where it has taken the view.
    if (!_framedFrom || (_framedFromZoomBack && !zoomingBack)) {
        _framedFrom = Position();
        _framedZoom = _framedSubject && !zoomingBack ? RoomyZoom(Position(), *_framedSubject, _currentZoom,
                                                                 _widenFrom * WIDEN_MOST, false)
                                                     : _currentZoom;
        _framedFromZoomBack = zoomingBack;
    }
    const Vec2 goal = framingGoal();
    const float size = _mainCamera->OrthographicSize();
    const float goalSize =
        zoomingBack ? size : std::max(_framedZoom, _currentZoom) * _initialOrthographicSize;
    if (glm::distance(goal, Position()) < TARGET_REACHED_THRESHOLD &&
        std::abs(goalSize - size) < ZOOM_REACHED_THRESHOLD)
        return;
    SetPosition(Lerp(Position(), goal, KEEP_FRAMED_SPEED));
    if (goalSize != size) {
        const float next = std::abs(goalSize - size) < ZOOM_REACHED_THRESHOLD
                               ? goalSize
                               : Lerp(size, goalSize, KEEP_FRAMED_SPEED);
        _currentZoom = next / _initialOrthographicSize;
        _endZoom = _framedZoom;
        ApplyZoomLimits();
    }
    // A change of size moves what lies by the edges of the screen by as much.
    _keptFramedLeft = glm::distance(goal, Position()) + std::abs(goalSize - _mainCamera->OrthographicSize());
    _keptFramedMoving = true;
    _wherePanLeftIt = false;
    _targetPoint = Position();
    _currentVelocity = {};
}

std::optional<Rect> CameraController::DialogPanelArea() const {
    if (!_dialogPanelOnDisplay || !_dialogPanel)
        return std::nullopt;
    if (const Ref<TutorialDialogPanel> panel = _dialogPanel->Get<TutorialDialogPanel>())
        return panel->IsVisible() ? std::optional(panel->StandingRect()) : std::nullopt;
    if (const Ref<CharacterDialogView> view = _dialogPanel->Get<CharacterDialogView>())
        return view->PanelArea();
    return std::nullopt;
}

Vec2 CameraController::FramedClear(Vec2 endPosition, Vec2 subject, float endZoom,
                                   std::optional<Rect> subjectArea, bool searchOn) const {
    const std::vector<Wanted> wanted = WantedAt(endPosition, subject, endZoom, subjectArea);
    return ClearPlace(endPosition, wanted, endZoom, true, nullptr, nullptr, searchOn);
}

std::vector<CameraController::Wanted> CameraController::WantedAt(Vec2 endPosition, Vec2 subject,
                                                                 float endZoom,
                                                                 std::optional<Rect> subjectArea,
                                                                 bool withThings) const {
    Rect own = Rect::FromCentre(subject, SUBJECT_SIZE);
    if (subjectArea)
        own = own.Including(*subjectArea);
    // A subject that raises its arrow, as a chest that waits to be opened does, is framed with its arrow,
    // which stands above it.
    for (const Ref<RaisedArrow>& arrow : RaisedArrow::Raised())
        if (const Rect area = arrow->WorldArea(); area.Contains(subject))
            own = own.Including(area);
    std::vector<Wanted> wanted{{own, SUBJECT_WEIGHT}};
    if (_mainCamera && _initialOrthographicSize > 0) {
        const float zoom = endZoom < 0 ? _currentZoom : endZoom;
        const Vec2 view = Vec2(_mainCamera->Aspect(), 1) * _initialOrthographicSize * zoom;
        const Vec2 centre =
            _cameraBounds ? _cameraBounds->GetClosestInBoundsPoint(endPosition, view) : endPosition;
        const Rect seen = Rect::FromCentre(centre, 2.0f * view);
        // What the tutorial points at in the pond is what the player is asked to press once the look ends:
        // it is brought clear with the subject, where it shows there at all.
        if (_pointers)
            for (const Vec2 point : _pointers->PointedWorldPoints())
                if (seen.Contains(point) && !own.Contains(point))
                    wanted.push_back({Rect::FromCentre(point, SUBJECT_SIZE), POINTED_WEIGHT});
        // So is a thing in view that raises its arrow to be pressed: it is not left under the HUD for the
        // subject's sake, unless the subject needs the room. One beyond the view, where a move brings it in.
        for (const Ref<RaisedArrow>& arrow : RaisedArrow::Raised())
            if (const Rect area = arrow->WorldArea(); seen.Contains(area.Centre()) && !area.Contains(subject))
                wanted.push_back({area, POINTED_WEIGHT});
        WithRaisedNearby(wanted, seen, subject);
        // And each thing that stands on the floor about the view, as an egg on its nest or a pot: the floor
        // below the subject, kept clear as one band, gave way where part of it lay under the buttons at the
        // foot wherever the view stood, and the eggs on it stayed there. Each counts for as much as the band
        // of floor, far less than the subject or what asks for a press.
        if (withThings)
            WithFloorThings(wanted, seen);
        if (const std::optional<Rect> floor = FloorBelow(subject, seen))
            wanted.push_back({*floor, 1});
    }
    return wanted;
}

Vec2 CameraController::ClearPlace(Vec2 endPosition, std::span<const Wanted> wanted, float endZoom,
                                  bool panelMargin, float* stillCovered, float* hiddenThere,
                                  bool searchOn) const {
    if (stillCovered)
        *stillCovered = 0;
    if (hiddenThere)
        *hiddenThere = 0;
    const Vec2 screen = Screen::Size();
    if (screen.y <= 0 || screen.x <= 0 || !_mainCamera || _initialOrthographicSize <= 0 || wanted.empty())
        return endPosition;
    const float zoom = endZoom < 0 ? _currentZoom : endZoom;
    const float unitsPerPixel = 2 * _initialOrthographicSize * zoom / screen.y;
    // Where the view can go, and where the wanted parts show with the view there: a look at something by the
    // edge of the pond stops at the edge.
    const Vec2 view = Vec2(_mainCamera->Aspect(), 1) * _initialOrthographicSize * zoom;
    const auto inBounds = [&](Vec2 position) {
        return _cameraBounds ? _cameraBounds->GetClosestInBoundsPoint(position, view) : position;
    };
    const Vec2 start = inBounds(endPosition);
    const auto onScreen = [&](const Rect& world, Vec2 position) {
        return Rect{screen * 0.5f + (world.min - position) / unitsPerPixel,
                    screen * 0.5f + (world.max - position) / unitsPerPixel};
    };
    // What stands along the edges of the screen over the pond, as the HUD does and a menu at its foot: not
    // a popup in the middle, which is a screen of its own over the pond, nor a panel that follows a thing of
    // the pond and makes way itself.
    std::vector<Rect> interface = EntityStatusPanel::InterfaceAlongEdges(Rect{{}, screen}, true);
    // The buttons at the foot and along the top stand in rows that reach to the edges of the screen beside
    // them: what lies between a button and that edge, as the glow of an egg below the friends button, is as
    // hidden among them as under it.
    for (Rect& area : interface) {
        const Vec2 near = screen * EDGE_ROW_SHARE;
        if (area.min.x <= near.x)
            area.min.x = 0;
        if (area.max.x >= screen.x - near.x)
            area.max.x = screen.x;
        if (area.min.y <= near.y)
            area.min.y = 0;
        if (area.max.y >= screen.y - near.y)
            area.max.y = screen.y;
    }
    // The guide's panel, with a margin about it, whose frame reaches past it: what stands on its edge looks
    // covered by it. The margin is sought where a place clears it, and counts for little where none does.
    const std::optional<Rect> panel = DialogPanelArea();
    const std::optional<Rect> margin =
        panel && panelMargin ? std::optional(panel->Expanded(Vec2(screen.y * PANEL_MARGIN_SHARE)))
                             : std::nullopt;
    std::vector<Rect> withMargin = interface;
    if (panel) {
        interface.push_back(*panel);
        withMargin.push_back(margin.value_or(*panel));
    }
    const Rect bounds = Rect{{}, screen}.Expanded(Vec2(-screen.y * SUBJECT_EDGE_SHARE));
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    // Under the interface, or beyond the edges of the screen, each part by its weight.
    const auto hidden = [&](const Wanted& part, Vec2 position) {
        const Rect rect = onScreen(part.world, position);
        // A thing of the floor may leave the view across its sides, which counts for less: better out of it
        // than half under a button, but clear in it best. Across the top or the foot it takes the rest of the
        // floor with it, and counts in full.
        const float beyond = areaOf(rect) - areaOf(rect.Intersection(bounds));
        const Rect band{{rect.min.x, bounds.min.y}, {rect.max.x, bounds.max.y}};
        const float aboveOrBelow = part.outside > 0 ? areaOf(rect) - areaOf(rect.Intersection(band)) : 0;
        float under = part.outside * (beyond - aboveOrBelow) + aboveOrBelow;
        for (const Rect& area : interface)
            under += areaOf(rect.Intersection(area));
        return under;
    };
    const auto covered = [&](Vec2 position) {
        float sum = 0;
        for (const Wanted& part : wanted) {
            float under = hidden(part, position);
            if (margin)
                under += PANEL_MARGIN_WEIGHT * areaOf(onScreen(part.world, position).Intersection(*margin));
            sum += part.weight * under;
        }
        return sum;
    };
    // How much of what must show, as what a look is about and what asks for a press, stays hidden there.
    const auto mustShowHidden = [&](Vec2 position) {
        float sum = 0;
        for (const Wanted& part : wanted)
            if (part.weight >= POINTED_WEIGHT)
                sum += hidden(part, position);
        return sum;
    };
    // What a place shows beyond the open rooms counts against it too, past a strip by an edge and past what
    // the view shows where the search sets out, unless it brings more of what must show into the open: the
    // places that took the things of the floor out of the view across its side left most of the screen to
    // the rock beside the pond, with the room and all that the player presses there in a corner. For the
    // things of the floor the view goes as far from the water as what it brings clear is worth, and no
    // farther; for what asks for a press, as an egg under a menu at the foot, as far as it takes.
    const OpenWater* water = OpenRoomsWater();
    const auto beyond = [&](Vec2 position) {
        return water ? BeyondOpenRooms(*water, Rect::FromCentre(position, 2.0f * view)) : 0.0f;
    };
    const float pixelArea = unitsPerPixel * unitsPerPixel;
    const float beyondFree = std::max(beyond(start), BEYOND_ROOMS_FREE_SHARE * 4 * view.x * view.y);
    const float mustShowAtStart = mustShowHidden(start);
    const auto cost = [&](Vec2 position) {
        const float rock = std::max(beyond(position) - beyondFree, 0.0f);
        if (rock <= 0 || mustShowHidden(position) + HIDDEN_SLACK < mustShowAtStart)
            return covered(position);
        return covered(position) + BEYOND_ROOMS_WEIGHT * rock / pixelArea;
    };
    const float before = covered(start);
    if (stillCovered)
        *stillCovered = before;
    if (hiddenThere)
        *hiddenThere = mustShowHidden(start);
    if (before <= 0)
        return endPosition;
    // The places that clear each part, and all of them together; where the edge of the pond stops the view
    // short of one, the place that it can reach.
    // A thing of the floor beyond the view as the search sets out counts only where a place brings it in, and
    // is tried, as the others are, in the rounds after the one whose place brought it into the view.
    const Rect screenRect{{}, screen};
    const auto shows = [&](const Wanted& part, Vec2 from) {
        return part.outside > 0 ||
               (from != start && screenRect.Contains(onScreen(part.world, from).Centre()));
    };
    Vec2 best = endPosition;
    float least = before;
    // Among the things of the floor, each round sets out again from the best place of the one before. The
    // place that brings one clear may leave those beside it still under the buttons, or bring others in
    // under them from beyond the foot, as eggs under the buttons beside a ready egg that came clear of
    // its own; the place that would clear all of them at once lies no nearer where one of them cannot show
    // clear with the rest. So wherever the things of the floor are weighed, in a look and while a creature
    // is followed as once following has ended, and while a creature is followed about the floor below it. And
    // wherever something beyond the view is weighed, which only a round after the first can try to clear: a
    // chest beside the room that the place clearing the one in view brought in under the column at the side
    // stayed there.
    const int rounds =
        searchOn || std::ranges::any_of(wanted,
                                        [](const Wanted& part) { return part.floor || part.outside <= 0; })
            ? SEARCH_ROUNDS
            : 1;
    Vec2 from = start;
    for (int round = 0; round < rounds; ++round) {
        const float was = least;
        std::vector<Rect> tried;
        Rect all = onScreen(wanted.front().world, from);
        for (const Wanted& part : wanted)
            if (shows(part, from)) {
                tried.push_back(onScreen(part.world, from));
                all = all.Including(tried.back());
            }
        tried.push_back(all);
        // And part of the way to each: where clearing the floor whole would take the subject under the HUD,
        // as much of the floor as the subject leaves room for.
        for (const Rect& rect : tried)
            for (const std::vector<Rect>* areas : {&withMargin, &interface}) {
                const Vec2 shift = KeepClear::ShiftClear(rect, *areas, bounds) * unitsPerPixel;
                for (const float share : SHIFT_SHARES)
                    if (const Vec2 place = inBounds(from - shift * share); cost(place) < least) {
                        least = cost(place);
                        best = place;
                    }
            }
        // And, for a thing of the floor, the least way to take it wholly out of the view across the side of
        // the screen nearer to it, where no place shows it clear: not across the foot, which takes all of the
        // floor out of the view with it.
        for (const Wanted& part : wanted) {
            if (!part.floor || !shows(part, from))
                continue;
            const Rect rect = onScreen(part.world, from);
            const float back = -rect.max.x - 1;
            const float on = screen.x - rect.min.x + 1;
            const Vec2 shift(std::abs(back) < std::abs(on) ? back : on, 0);
            if (const Vec2 place = inBounds(from - shift * unitsPerPixel); cost(place) < least) {
                least = cost(place);
                best = place;
            }
        }
        if (least >= was || least <= 0)
            break;
        from = best;
    }
    if (stillCovered)
        *stillCovered = covered(inBounds(best));
    if (hiddenThere)
        *hiddenThere = mustShowHidden(inBounds(best));
    return best;
}

float CameraController::RoomyZoom(Vec2 endPosition, Vec2 subject, float endZoom, float most,
                                  bool fromLook) const {
    // Not while it is unknown where the view can go.
    const Vec2 screen = Screen::Size();
    if (!_cameraBounds || !_mainCamera || _initialOrthographicSize <= 0 || screen.y <= 0 || endZoom <= 0)
        return endZoom;
    // The floor below the subject counts only past a dialogue panel, which takes a band of the screen's
    // height.
    const bool pastPanel = DialogPanelArea().has_value();
    struct Fit {
        /// What must show and stays hidden, in square pixels; and whether the floor shows well enough.
        float hidden = 0;
        bool floor = true;
    };
    const auto fitAt = [&](float zoom) {
        const Vec2 from = fromLook ? CalculateYOffset(endPosition, zoom) : endPosition;
        // Judged by what must show and the floor below the subject: the things of the floor find their place
        // within the zoom that those take, and widen it for none.
        const std::vector<Wanted> wanted = WantedAt(from, subject, zoom, {}, false);
        Fit fit;
        float covered = 0;
        ClearPlace(from, wanted, zoom, true, &covered, &fit.hidden);
        // As a share of the floor, or nothing where the subject itself stays under it.
        if (pastPanel && wanted.size() >= 2 && wanted.back().weight == 1) {
            const float unitsPerPixel = 2 * _initialOrthographicSize * zoom / screen.y;
            const Vec2 floor = wanted.back().world.Size() / unitsPerPixel;
            fit.floor = covered / std::max(floor.x * floor.y, 1.0f) <= FLOOR_COVERED_SHARE;
        }
        return fit;
    };
    const Fit asked = fitAt(endZoom);
    const bool shown = asked.hidden <= HIDDEN_SLACK;
    if (shown && asked.floor)
        return endZoom;
    // The least widening, within the camera's limits, that shows what must show with the floor below the
    // subject; else the least that shows what must show, where that does not yet.
    most = std::min(_actualMaxZoom, most);
    std::optional<float> showsAll;
    for (float zoom = endZoom * (1 + WIDEN_STEP); zoom <= most + 1e-4f; zoom += endZoom * WIDEN_STEP) {
        const Fit fit = fitAt(zoom);
        if (fit.hidden > HIDDEN_SLACK)
            continue;
        if (fit.floor) {
            Log::Info("Camera controller widening the look from {:.2f} to {:.2f} to show the floor below it",
                      endZoom, zoom);
            return zoom;
        }
        showsAll = showsAll.value_or(zoom);
    }
    if (!shown && showsAll) {
        Log::Info("Camera controller widening the look from {:.2f} to {:.2f} to show what asks for a press",
                  endZoom, *showsAll);
        return *showsAll;
    }
    return endZoom;
}

std::optional<Rect> CameraController::FloorBelow(Vec2 point, const Rect& view) const {
    if (!_globalEntitySpawner)
        return std::nullopt;
    const Ref<SceneRoomManager>& rooms = _globalEntitySpawner->GetSceneRoomManager();
    const Ref<SceneRoomColliderMono> outlines = rooms ? rooms->RoomColliders() : nullptr;
    if (!outlines)
        return std::nullopt;
    for (const Ref<Collider>& room : outlines->RoomColliderList()) {
        if (!room || !room->Contains(point))
            continue;
        // Down from the point to where the room's outline ends below it.
        const Rect box = room->Bounds();
        float floor = point.y;
        while (floor - FLOOR_PROBE_STEP > box.min.y && room->Contains({point.x, floor - FLOOR_PROBE_STEP}))
            floor -= FLOOR_PROBE_STEP;
        const float reach = view.Width() * FLOOR_REACH_SHARE;
        const float left = std::max({point.x - reach, box.min.x, view.min.x});
        const float right = std::min({point.x + reach, box.max.x, view.max.x});
        if (right <= left)
            return std::nullopt;
        return Rect{{left, floor}, {right, floor + FLOOR_THINGS_HEIGHT}};
    }
    return std::nullopt;
}

const CameraController::OpenWater* CameraController::OpenRoomsWater() const {
    const Ref<SceneRoomManager> manager =
        _globalEntitySpawner ? _globalEntitySpawner->GetSceneRoomManager() : nullptr;
    const Ref<SceneRoomColliderMono> outlines = manager ? manager->RoomColliders() : nullptr;
    if (!outlines || !_cameraBounds || _initialOrthographicSize <= 0)
        return nullptr;
    std::vector<Ref<Collider>> open;
    for (const Ref<Collider>& room : outlines->RoomColliderList())
        if (room && room->GetNode().IsActiveInHierarchy())
            open.push_back(room);
    if (open.empty())
        return nullptr;
    OpenWater& water = _openWater;
    const auto same = [](const Ref<Collider>& a, const Ref<Collider>& b) {
        return a.Identity() == b.Identity();
    };
    if (const Rect area = _cameraBounds->Area();
        area != water.area || !std::ranges::equal(open, water.rooms, same)) {
        // Each cell counts as water where its middle lies in an open room; the rooms' outlines hold still.
        water = {std::move(open), area, Vec2(_initialOrthographicSize * WATER_CELL_SHARE)};
        water.columns = std::max(1, static_cast<int>(std::ceil(area.Width() / water.cell.x)));
        water.rows = std::max(1, static_cast<int>(std::ceil(area.Height() / water.cell.y)));
        water.cell = area.Size() / Vec2(water.columns, water.rows);
        const int stride = water.columns + 1;
        water.below.assign(static_cast<size_t>(stride * (water.rows + 1)), 0);
        for (int row = 0; row < water.rows; ++row)
            for (int column = 0; column < water.columns; ++column) {
                const Vec2 middle = area.min + (Vec2(column, row) + 0.5f) * water.cell;
                const bool wet = std::ranges::any_of(water.rooms, [&](const Ref<Collider>& room) {
                    return room->Bounds().Contains(middle) && room->Contains(middle);
                });
                const size_t at = static_cast<size_t>((row + 1) * stride + column + 1);
                water.below[at] = (wet ? 1.0f : 0.0f) + water.below[at - 1] + water.below[at - stride] -
                                  water.below[at - stride - 1];
            }
    }
    return &water;
}

float CameraController::BeyondOpenRooms(const OpenWater& water, const Rect& view) {
    if (view.IsEmpty())
        return 0;
    // The cells of water below and to the left of a point, in part where it lies within a cell: exact for
    // water that fills each cell evenly.
    const auto below = [&water](Vec2 point) {
        const Vec2 at =
            glm::clamp((point - water.area.min) / water.cell, Vec2(0), Vec2(water.columns, water.rows));
        const int column = std::min(static_cast<int>(at.x), water.columns - 1);
        const int row = std::min(static_cast<int>(at.y), water.rows - 1);
        const Vec2 part = at - Vec2(column, row);
        const int stride = water.columns + 1;
        const auto sum = [&](int c, int r) { return water.below[static_cast<size_t>(r * stride + c)]; };
        return glm::mix(glm::mix(sum(column, row), sum(column + 1, row), part.x),
                        glm::mix(sum(column, row + 1), sum(column + 1, row + 1), part.x), part.y);
    };
    const float wet = (below(view.max) - below({view.min.x, view.max.y}) - below({view.max.x, view.min.y}) +
                       below(view.min)) *
                      water.cell.x * water.cell.y;
    return std::max(view.Width() * view.Height() - wet, 0.0f);
}

void CameraController::WithFloorThings(std::vector<Wanted>& wanted, const Rect& view) const {
    // Only in the open rooms, where the rooms are known: what stands in a room still veiled takes no press.
    std::optional<std::vector<Ref<Collider>>> open;
    if (const Ref<SceneRoomManager> rooms =
            _globalEntitySpawner ? _globalEntitySpawner->GetSceneRoomManager() : nullptr)
        if (const Ref<SceneRoomColliderMono> outlines = rooms->RoomColliders()) {
            open.emplace();
            for (const Ref<Collider>& room : outlines->RoomColliderList())
                if (room && room->GetNode().IsActiveInHierarchy())
                    open->push_back(room);
        }
    const auto inOpenRoom = [&](const Rect& area) {
        // A gate stands on the edge of the room that it opens: a corner of it in an open room will do.
        return !open || std::ranges::any_of(*open, [&](const Ref<Collider>& room) {
            return std::ranges::any_of(std::array{area.Centre(), area.min, area.max,
                                                  Vec2(area.min.x, area.max.y), Vec2(area.max.x, area.min.y)},
                                       [&](Vec2 point) { return room->Contains(point); });
        });
    };
    const Rect near = view.Expanded(view.Size() * NEAR_VIEW_SHARE);
    for (SceneEntity* entity : SceneEntity::All()) {
        if (!entity->IsActiveAndEnabled() || !entity->FramedWithFloor())
            continue;
        const Ref<Collider> shape = entity->GetNode().GetInChildren<Collider>();
        if (!shape || !shape->IsActiveAndEnabled())
            continue;
        const Rect area = shape->Bounds();
        if (area.IsEmpty() || !near.Overlaps(area) || !inOpenRoom(area))
            continue;
        // Each counts as one thing, whatever its size: weighed by its area, one as wide as three eggs counted
        // as much as three of them, and the eggs on the floor stayed under the buttons for its sake.
        const float weight = SUBJECT_SIZE.x * SUBJECT_SIZE.y / (area.Width() * area.Height());
        // What shows in part by an edge is in view, and may be taken out across it: a follow that took an egg
        // all but out of the view left a sliver of it under the buttons there, which nothing tried to clear.
        wanted.push_back({area, weight, view.Overlaps(area) ? OUT_OF_VIEW_SHARE : 0, true});
    }
}

void CameraController::LookAtRaisedArrows() {
    if (_sinceHandZoom < 0)
        return;
    // Not while the hand is still on the wheel or the screen, nor while the camera moves on its own.
    if (IsPressHeld() || IsAutoSequencePlaying() || _isCameraFollow) {
        _sinceHandZoom = 0;
        return;
    }
    if ((_sinceHandZoom += Time::Delta()) < ZOOM_REST_SECONDS)
        return;
    _sinceHandZoom = -1;
    _framedArrows.clear();
    for (const Ref<RaisedArrow>& arrow : RaisedArrow::Raised()) {
        const Rect area = arrow->WorldArea();
        if (IsInView(area.Centre()))
            _framedArrows.push_back({area, POINTED_WEIGHT});
    }
    const bool floorToo = std::exchange(_floorToo, false);
    if (!floorToo && _framedArrows.empty())
        return;
    if (_mainCamera && _initialOrthographicSize > 0) {
        const Vec2 view = ViewAt(_currentZoom);
        const Vec2 centre =
            _cameraBounds ? _cameraBounds->GetClosestInBoundsPoint(Position(), view) : Position();
        WithRaisedNearby(_framedArrows, Rect::FromCentre(centre, 2.0f * view), std::nullopt);
    }
    if (floorToo)
        WithFloor(_framedArrows);
    _framedSubject.reset();
    _lastSubject.reset();
    _framedSeconds = KEEP_FRAMED_SECONDS;
    _framedFrom.reset();
    _framedHandMoves = _handMoves;
}

void CameraController::WithRaisedNearby(std::vector<Wanted>& wanted, const Rect& view,
                                        std::optional<Vec2> subject) {
    // A place that clears what the view shows may bring in from beyond it a thing that raises its arrow, as
    // a festival's chest beside the room: following a fish that swam towards it, the view brought the chest
    // in under the offer's timer, as nothing it weighed was there. Out of the view, it may stay out.
    const Rect near = view.Expanded(view.Size() * NEAR_VIEW_SHARE);
    for (const Ref<RaisedArrow>& arrow : RaisedArrow::Raised())
        if (const Rect area = arrow->WorldArea();
            !view.Contains(area.Centre()) && near.Overlaps(area) && !(subject && area.Contains(*subject)))
            wanted.push_back({area, POINTED_WEIGHT, 0});
}

void CameraController::WithFloor(std::vector<Wanted>& wanted) const {
    if (!_mainCamera || _initialOrthographicSize <= 0)
        return;
    const Vec2 view = Vec2(_mainCamera->Aspect(), 1) * _initialOrthographicSize * _currentZoom;
    const Vec2 centre = _cameraBounds ? _cameraBounds->GetClosestInBoundsPoint(Position(), view) : Position();
    for (Wanted& part : wanted)
        part.weight *= SUBJECT_WEIGHT / POINTED_WEIGHT;
    WithFloorThings(wanted, Rect::FromCentre(centre, 2.0f * view));
}

bool CameraController::BringClear(Vec2 subject) {
    // Nor while another thing in view raises its arrow to ask for a tap, as a pointer asks: an idle hint
    // brought its fish clear as the player reached for a ready egg, and the tap meant for the egg opened the
    // pot that the move put there.
    for (const Ref<RaisedArrow>& arrow : RaisedArrow::Raised())
        if (const Rect area = arrow->WorldArea(); IsInView(area.Centre()) && !area.Contains(subject))
            return false;
    return Bring(subject, std::nullopt, false);
}

bool CameraController::BringIntoOpen(const Rect& area) {
    const Vec2 screen = Screen::Size();
    if (!_mainCamera || screen.x <= 0 || screen.y <= 0)
        return false;
    // How much of it shows on the screen, less what the interface along the edges and a dialogue panel
    // cover of that.
    const Rect drawn = _mainCamera->WorldToScreen().Bounds(area);
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    const Rect onScreen = drawn.Intersection(Rect{{}, screen});
    float open = areaOf(onScreen);
    std::vector<Rect> interface = EntityStatusPanel::InterfaceAlongEdges(Rect{{}, screen}, true);
    if (const std::optional<Rect> panel = DialogPanelArea())
        interface.push_back(*panel);
    for (const Rect& cover : interface)
        open -= areaOf(onScreen.Intersection(cover));
    if (areaOf(onScreen) <= 0 || open >= IN_THE_OPEN_SHARE * areaOf(drawn))
        return false;
    return Bring(area.Centre(), area, true);
}

bool CameraController::BringPointedIntoOpen() {
    const Vec2 screen = Screen::Size();
    const std::optional<Rect> panel = DialogPanelArea();
    if (!panel || !_pointers || !_mainCamera || screen.x <= 0 || screen.y <= 0 || _isCameraFollow ||
        _wherePanLeftIt || IsMovingOnItsOwn() || IsPressHeld())
        return false;
    const auto areaOf = [](const Rect& rect) { return rect.IsEmpty() ? 0 : rect.Width() * rect.Height(); };
    // Her panel, and the HUD along the edges beside it: a gift behind a counter, with her panel below it, was
    // pointed at there, and a tap on it opened the shop.
    std::vector<Rect> over = EntityStatusPanel::InterfaceAlongEdges(Rect{{}, screen}, true);
    over.push_back(*panel);
    for (const Vec2 point : _pointers->PointedWorldPoints()) {
        const Rect drawn = _mainCamera->WorldToScreen().Bounds(Rect::FromCentre(point, SUBJECT_SIZE));
        float covered = 0;
        for (const Rect& area : over)
            covered += areaOf(drawn.Intersection(area));
        if (covered >= POINTED_COVERED_SHARE * areaOf(drawn) && Bring(point, std::nullopt, false, true)) {
            Log::Info("Camera controller bringing what the pointer is on into the open beside the dialogue "
                      "panel and the HUD");
            return true;
        }
    }
    return false;
}

bool CameraController::Bring(Vec2 subject, std::optional<Rect> area, bool evenWherePanned,
                             bool evenUnderPointer) {
    if (!_cameraBounds || !_mainCamera || _isCameraFollow || IsMovingOnItsOwn() ||
        (_wherePanLeftIt && !evenWherePanned) || LockCamera || IsPlayerInputBlocked() || IsPressHeld() ||
        (!area && !IsInView(subject) && !evenUnderPointer) ||
        (!evenUnderPointer && _pointers && !_pointers->ShownScreenAreas().empty()))
        return false;
    const float zoom = RoomyZoom(Position(), subject, _currentZoom, _widenFrom * WIDEN_MOST, false);
    const Vec2 goal =
        _cameraBounds->GetClosestInBoundsPoint(FramedClear(Position(), subject, zoom, area), ViewAt(zoom));
    const float sizeLeft = (zoom - _currentZoom) * _initialOrthographicSize;
    if (glm::distance(goal, Position()) < TARGET_REACHED_THRESHOLD && sizeLeft < ZOOM_REACHED_THRESHOLD)
        return false;
    _framedSubject = subject;
    _lastSubject = subject;
    _lastSubjectHandMoves = _handMoves;
    _framedArrows.clear();
    _framedSeconds = KEEP_FRAMED_SECONDS;
    _framedFrom.reset();
    _framedHandMoves = _handMoves;
    Log::Info("Camera controller bringing {:.1f}, {:.1f} clear before it is asked for", subject.x, subject.y);
    // Moving from this frame on, so that the asker sees it at once.
    _keptFramedMoving = true;
    _keptFramedLeft = glm::distance(goal, Position()) + sizeLeft;
    return true;
}

bool CameraController::IsAtRest(float pixels) const {
    if (!_mainCamera)
        return true;
    const float size = _mainCamera->OrthographicSize();
    const float perUnit = size > 0 ? Screen::Size().y / (2 * size) : 0;
    if (IsAutoSequencePlaying()) {
        if (_sequenceEnd && glm::distance(*_sequenceEnd, Position()) * perUnit >= pixels)
            return false;
        // A change of size moves what lies by the edges of the screen the most: half its height.
        if (_sequenceSize && size > 0 &&
            std::abs(*_sequenceSize - size) / size * Screen::Size().y / 2 >= pixels)
            return false;
    }
    // A zoom back that waits for the move that plays, or for a press, to end is still to come.
    if (_pendingReset && size > 0) {
        const float goal =
            std::max(std::min(_pendingReset->zoomLevel, _actualMaxZoom), _minZoom) * _initialOrthographicSize;
        if (std::abs(goal - size) / size * Screen::Size().y / 2 >= pixels)
            return false;
    }
    return _framingAhead * perUnit < pixels && (!_keptFramedMoving || _keptFramedLeft * perUnit < pixels);
}

Task<> CameraController::UntilAtRest(CancellationToken token) {
    float waited = 0;
    co_await RanToEnd(WaitUntil(
        [this, &waited] {
            waited += Time::Delta();
            return IsAtRest(AT_REST_PIXELS) || waited >= AT_REST_LIMIT_SECONDS;
        },
        token | DestroyToken()));
    token.ThrowIfCancelled();
}

void CameraController::LookAgainAtRaisedArrows() {
    if (!IsAutoSequencePlaying() && !_isCameraFollow)
        _sinceHandZoom = 0;
}

const WorldBounds& CameraController::RequireBounds(std::string_view operation) const {
    if (!_cameraBounds)
        throw std::logic_error(fmt::format(
            "Cannot {}: _cameraBounds is invalid!\nThis means Setup has not yet been called.", operation));
    return *_cameraBounds;
}

Vec2 CameraController::CameraSize() const {
    return Vec2(_mainCamera->Aspect(), 1) * _mainCamera->OrthographicSize();
}

Vec2 CameraController::ViewAt(float zoom) const {
    return Vec2(_mainCamera->Aspect(), 1) * _initialOrthographicSize * zoom;
}

Vec2 CameraController::Position() const {
    return _mainCamera->GetNode().Position();
}

void CameraController::SetPosition(Vec2 position) {
    _mainCamera->GetNode().SetPosition(position);
}

Vec2 CameraController::RelativePosition() const {
    return IsDestroyed() || !_cameraBounds ? Vec2{} : Position() - _cameraBounds->GetNode().Position();
}

float CameraController::NormalisedZoom() const {
    return (_mainCamera->OrthographicSize() - _initialOrthographicSize) / (_maxZoom - _minZoom);
}

bool CameraController::HasReachedTargetPoint() const {
    return glm::distance(Position(), _targetPoint) < TARGET_REACHED_THRESHOLD;
}

bool CameraController::HasReachedZoomSize() const {
    return std::abs(_maxZoom - _actualMaxZoom) <= ZOOM_REACHED_THRESHOLD;
}

bool CameraController::IsInView(Vec2 worldPosition) const {
    const Vec2 point = WorldToViewportPoint(worldPosition);
    return point.x >= 0 && point.x <= 1 && point.y >= 0 && point.y < 1;
}

Vec2 CameraController::WorldToScreenPoint(Vec2 point) const {
    return _mainCamera->WorldToScreenPoint(point);
}

Vec2 CameraController::ScreenToWorldPoint(Vec2 point) const {
    return _mainCamera->ScreenToWorldPoint(point);
}

Vec2 CameraController::WorldToViewportPoint(Vec2 point) const {
    return _mainCamera->WorldToViewportPoint(point);
}

Vec2 CameraController::CalculateYOffset(Vec2 endPosition, float endZoom) const {
    if (!_dialogPanelOnDisplay)
        return endPosition;
    float offset = _offsetWhenDialogPanelOnDisplay * endZoom;
    const Ref<TutorialDialogPanel> panel =
        _dialogPanel ? _dialogPanel->Get<TutorialDialogPanel>() : Ref<TutorialDialogPanel>();
    const float screenHeight = Screen::Size().y;
    if (panel && !panel->IsAtTop() && screenHeight > 0) {
        // Half the panel's height above the foot of the screen brings the middle of the view to the middle
        // of the room that the panel leaves.
        const float unitsPerPixel = 2 * _initialOrthographicSize * endZoom / screenHeight;
        offset = std::min(offset, -panel->StandingRect().max.y / 2 * unitsPerPixel);
    }
    return endPosition + Vec2(0, offset);
}

void CameraController::PanByDelta(Vec2 delta, bool interruptAuto) {
    const WorldBounds& bounds = RequireBounds("PanByDelta");
    if (delta != Vec2{}) {
        ++_handMoves;
        _wherePanLeftIt = true;
    }
    if (interruptAuto)
        InterruptAutoSequence();
    const Vec2 wanted = _targetPoint + delta;
    const Vec2 clamped = bounds.GetClosestInBoundsPoint(wanted, CameraSize());
    _targetPoint = _cameraStretchy ? MoveTowards(clamped, wanted, _edgeStretchDistance) : clamped;
}

void CameraController::ReleaseFromMoving() {
    _targetPoint = RequireBounds("ReleaseFromMoving").GetClosestInBoundsPoint(_targetPoint, CameraSize());
}

void CameraController::ZoomByScalar(float zoomScalar) {
    if (zoomScalar != 1) {
        ++_handMoves;
        _sinceHandZoom = 0;
        _wherePanLeftIt = false;
    }
    _currentZoom *= zoomScalar;
    _widenFrom = _currentZoom;
    if (HasReachedZoomSize()) {
        if (_mainCamera->OrthographicSize() == _currentZoom * _initialOrthographicSize)
            return;
        if (_currentZoom >= _actualMaxZoom)
            SetMaxZoomValue();
    }
    ApplyZoomLimits();
    ReleaseFromZooming();
}

void CameraController::ReleaseFromZooming() {
    RequireBounds("ReleaseFromZooming");
    if (_cameraInputHandler->IsAnyTouchActive())
        return;
    if (!HasReachedZoomSize())
        _maxZoom = Lerp(_maxZoom, _actualMaxZoom, Time::Delta() * ZOOM_RETURN_RATE);
    ApplyZoomLimits();
    OptimizeCameraSizeAfterFrameDelayAsync(2).Forget();
}

void CameraController::ApplyZoomLimits() {
    _currentZoom = std::max(std::min(_currentZoom, _maxZoom), _minZoom);
    _mainCamera->SetOrthographicSize(_currentZoom * _initialOrthographicSize);
}

void CameraController::OptimizeCameraSizeAfterZoom() {
    _targetPoint = _cameraBounds->GetClosestInBoundsPoint(Position(), CameraSize());
}

Task<> CameraController::OptimizeCameraSizeAfterFrameDelayAsync(int frameCount) {
    co_await DelayFrames(frameCount, DestroyToken());
    OptimizeCameraSizeAfterZoom();
}

void CameraController::SetMaxZoomValue() {
    _maxZoom = _actualMaxZoom * ZOOM_MAX_HOLD_RATIO;
}

void CameraController::ResetOrthographicSize() {
    _initialOrthographicSize = STANDARD_ORTHOGRAPHIC_SIZE;
    _mainCamera->SetOrthographicSize(STANDARD_ORTHOGRAPHIC_SIZE);
}

void CameraController::AddPlayerInputBlocker(Ref<Object> blockingObject) {
    RequireBlocker(blockingObject);
    if (std::ranges::count(_playerInputBlockers, blockingObject) == 0)
        _playerInputBlockers.push_back(std::move(blockingObject));
}

void CameraController::RemovePlayerInputBlocker(Ref<Object> blockingObject) {
    RequireBlocker(blockingObject);
    if (std::erase(_playerInputBlockers, blockingObject) == 0)
        throw std::logic_error(
            fmt::format("Cannot remove player input blocker ({}); not in the blocking set!",
                        blockingObject->ClassName()));
}

CameraController::PlayerInputBlockerScope
CameraController::CreatePlayerInputBlockerScope(Ref<Object> blockingObject) {
    return {this, std::move(blockingObject)};
}

std::optional<float> CameraController::BeginPan(Vec2 endPosition, float duration, Ease ease, float endZoom,
                                                std::optional<Vec2> subject, bool mayWiden) {
    if (IsAutoSequencePlaying()) {
        constexpr std::string_view BUSY =
            "CameraController AutoPanSequence has IsAutoSequencePlaying is True";
        Log::Info("{}.", BUSY);
        if (LockCamera || LockZoom) {
            Log::Warning("{}, and {} is set to True, so ignoring new sequence request.", BUSY,
                         LockCamera ? "LockCamera" : "LockZoom");
            return std::nullopt;
        }
        InterruptAutoSequence();
    }
    const float asked = endZoom < 0 ? _currentZoom : endZoom;
    const float zoom =
        mayWiden ? RoomyZoom(endPosition, subject.value_or(endPosition), asked, asked * WIDEN_MOST, true)
                 : asked;
    // A look that keeps the zoom, as one that a widening left wider, does not widen from there again.
    if (endZoom >= 0)
        _widenFrom = asked;
    if (mayWiden)
        _endZoom = zoom;
    _framedSubject = subject.value_or(endPosition);
    _lastSubject = _framedSubject;
    _lastSubjectHandMoves = _handMoves;
    _framedArrows.clear();
    _sinceHandZoom = -1;
    _wherePanLeftIt = false;
    _framedSeconds = KEEP_FRAMED_SECONDS;
    _framedFrom.reset();
    _framedHandMoves = _handMoves;
    _floorToo = false;
    _sequenceSize.reset();
    ++_looksTaken;
    const Vec2 lookAt = CalculateYOffset(endPosition, zoom);
    _look = Look{lookAt, *_framedSubject, zoom, RaisedArrow::Raised()};
    const Tween pan = PanTween(FramedClear(lookAt, *_framedSubject, zoom), duration, ease);
    Log::Info("Camera controller looking at {:.1f}, {:.1f} from {:.1f}, {:.1f}", _framedSubject->x,
              _framedSubject->y, Position().x, Position().y);
    _autoSequence = Tweens::Sequence(this).Append(pan);
    HoldForPress();
    return zoom;
}

Tween CameraController::PanTween(Vec2 endPosition, float duration, Ease ease) {
    const Vec2 view = Vec2(_mainCamera->Aspect(), 1) * _endZoom * _initialOrthographicSize;
    const Vec2 end = RequireBounds("AutoPanSequence").GetClosestInBoundsPoint(endPosition, view);
    _sequenceEnd = end;
    _panFrom.reset();
    // The way is taken afresh from where the view stands whenever the look's place changes, so that the
    // view turns toward the new place rather than leap to where it would have stood on that way.
    return Tweens::Value(this, 0, 1, duration,
                         [this](float share) {
                             if (!_sequenceEnd)
                                 return;
                             if (!_panFrom)
                                 _panFrom = Pan{Position(), 0, 0};
                             _panFrom->share = share;
                             const float rest = 1 - _panFrom->fromShare;
                             SetPosition(share == 1 || rest <= 0
                                             ? *_sequenceEnd
                                             : LerpUnclamped(_panFrom->from, *_sequenceEnd,
                                                             (share - _panFrom->fromShare) / rest));
                         })
        .With(ease)
        .OnEnd(this, [this] {
            _targetPoint = Position();
            _look.reset();
        });
}

void CameraController::AimLookAgain() {
    if (!_look || !_sequenceEnd || !_cameraBounds || !IsAutoSequencePlaying() || _isResetSequencePlaying)
        return;
    std::vector<Ref<RaisedArrow>> raised = RaisedArrow::Raised();
    if (std::ranges::all_of(raised, [&](const Ref<RaisedArrow>& arrow) {
            return std::ranges::find(_look->arrows, arrow) != _look->arrows.end();
        }))
        return;
    _look->arrows = std::move(raised);
    const Vec2 end = _cameraBounds->GetClosestInBoundsPoint(
        FramedClear(_look->asked, _look->subject, _look->zoom), ViewAt(_endZoom));
    if (glm::distance(end, *_sequenceEnd) < TARGET_REACHED_THRESHOLD)
        return;
    Log::Info(
        "Camera controller looking at {:.1f}, {:.1f} from another place, clear of what raised its arrow "
        "meanwhile",
        _look->subject.x, _look->subject.y);
    _sequenceEnd = end;
    if (_panFrom)
        _panFrom = Pan{Position(), _panFrom->share, _panFrom->share};
}

Tween CameraController::ZoomTween(float endZoom, float duration, Ease ease, std::function<void()> onFinish) {
    _currentZoom = std::max(std::min(endZoom, _actualMaxZoom), _minZoom);
    // A zoom of its own takes the place of any that keeping a subject framed was widening to.
    _framedZoom = _currentZoom;
    _sequenceSize = _initialOrthographicSize * _currentZoom;
    return Tweens::Field(_mainCamera, "size", _initialOrthographicSize * _currentZoom, duration)
        .With(ease)
        .OnEnd(this, [this, onFinish = std::move(onFinish)] {
            _currentZoom = _mainCamera->OrthographicSize() / _initialOrthographicSize;
            if (onFinish)
                onFinish();
        });
}

void CameraController::AutoPanSequence(Vec2 endPosition, float duration, Ease ease, float endZoom,
                                       std::optional<Vec2> subject) {
    BeginPan(endPosition, duration, ease, endZoom, subject, false);
}

void CameraController::AutoPanDeltaSequence(Vec2 moveDelta, float duration, Ease ease) {
    AutoPanSequence(Position() + moveDelta, duration, ease);
}

void CameraController::AutoPanSpeedSequence(Vec2 endPosition, float speed, Ease ease) {
    AutoPanSequence(endPosition, glm::distance(Position(), endPosition) / speed, ease);
}

void CameraController::AutoPanDeltaSpeedSequence(Vec2 moveDelta, float speed, Ease ease) {
    AutoPanDeltaSequence(moveDelta, glm::length(moveDelta) / speed, ease);
}

Task<bool> CameraController::AutoPanSequenceAsync(Vec2 endPosition, float duration, Ease ease,
                                                  float endZoom) {
    AutoPanSequence(endPosition, duration, ease, endZoom);
    return GetAutoSequenceTask();
}

void CameraController::AutoZoomSequence(float endZoom, float duration, Ease ease,
                                        std::function<void()> onFinish) {
    if (IsAutoSequencePlaying())
        throw std::logic_error("Another auto sequence is already playing. Only one auto sequence can be "
                               "playing at any given time");
    _endZoom = endZoom;
    _wherePanLeftIt = false;
    _sequenceEnd.reset();
    _autoSequence = Tweens::Sequence(this).Append(ZoomTween(endZoom, duration, ease, std::move(onFinish)));
    HoldForPress();
}

void CameraController::AutoPanZoomSequence(Vec2 endPosition, float endZoom, float duration, Ease ease,
                                           std::optional<Vec2> subject, bool mayWiden) {
    BeginPanZoom(endPosition, endZoom, duration, ease, subject, mayWiden);
}

bool CameraController::BeginPanZoom(Vec2 endPosition, float endZoom, float duration, Ease ease,
                                    std::optional<Vec2> subject, bool mayWiden) {
    // The pan keeps within the bounds at the zoom it is asked for; a refused one leaves the playing look's.
    const float playing = std::exchange(_endZoom, endZoom);
    const std::optional<float> zoom = BeginPan(endPosition, duration, ease, endZoom, subject, mayWiden);
    if (!zoom) {
        _endZoom = playing;
        return false;
    }
    _autoSequence.Join(ZoomTween(*zoom, duration, ease, {}));
    _widened = *zoom > endZoom ? std::optional(Widened{endZoom, _currentZoom, _handMoves}) : std::nullopt;
    return true;
}

LookTicket CameraController::AutoPanZoomSequence(Vec2 entityPosition, float zoom, float zoomDuration,
                                                 bool isCameraLock, bool isZoomLock,
                                                 std::optional<Vec2> subject, bool mayWiden) {
    if (!BeginPanZoom(entityPosition, zoom, zoomDuration, Ease::Linear, subject, mayWiden))
        return {};
    LockCamera = isCameraLock;
    LockZoom = isZoomLock;
    _lockedLook = _looksTaken;
    _lockedLookZoomedBack = false;
    return LookTicket(_lockedLook);
}

bool CameraController::OwnsZoomBack(LookTicket look) const {
    if (!look.Taken())
        return false;
    return look._number == _lockedLook || (_lockedLookZoomedBack && !IsAutoSequencePlaying());
}

void CameraController::ResetPanAndZoomCamera(LookTicket look, float zoomLevel, float zoomDuration,
                                             bool isCameraLock, bool isZoomLock) {
    // Each of several new things asks for a look of its own, and only the first is taken: zoomed back, the
    // others would begin its zoom back again one after another, or cut short the look that came after it.
    if (!OwnsZoomBack(look)) {
        Log::Info("Camera controller leaving the view to a look that is not the one to zoom back");
        return;
    }
    // A look that someone else has asked for since without its locks, as at a gate, plays out first.
    if (look._number != _looksTaken && IsAutoSequencePlaying() && !_isResetSequencePlaying) {
        Log::Info("Camera controller zooming back once the look that plays has ended");
        _pendingReset = PendingReset{look, zoomLevel, zoomDuration};
        LockCamera = isCameraLock;
        LockZoom = isZoomLock;
        return;
    }
    ZoomBack(look, zoomLevel, zoomDuration, isCameraLock, isZoomLock);
}

void CameraController::ResetPanAndZoomCamera(float zoomLevel, float zoomDuration, bool isCameraLock,
                                             bool isZoomLock) {
    ZoomBack(std::nullopt, zoomLevel, zoomDuration, isCameraLock, isZoomLock);
}

void CameraController::ZoomBack(std::optional<LookTicket> look, float zoomLevel, float zoomDuration,
                                bool isCameraLock, bool isZoomLock) {
    if (IsPressHeldStill() && IsAutoSequencePlaying()) {
        _pendingReset = PendingReset{look, zoomLevel, zoomDuration};
        LockCamera = isCameraLock;
        LockZoom = isZoomLock;
        return;
    }
    _pendingReset.reset();
    if (look && look->_number == _lockedLook)
        _lockedLookZoomedBack = true;
    // The zoom back after a look that widened its view to show the floor below what it was about keeps
    // that room, unless the player has moved the view since.
    if (_widened && _widened->handMoves == _handMoves && std::abs(zoomLevel - _widened->asked) <= 0.01f)
        zoomLevel = _widened->zoom;
    // A look still under way gives way to the zoom back; that it is a zoom back is set after, as the look's
    // end clears it: left clear, the player's own pan was held through it, and the framing it leaves to come
    // after went uncounted.
    InterruptAutoSequence();
    // A zoom back to the size the view already has, as after a look that kept the zoom, has nothing to show
    // for its time: played out, it held the framing that follows the look, and what asks for a press waited
    // on it, with a thing the look left under a button in view all the while. It ends at once instead.
    const float goalSize = std::max(std::min(zoomLevel, _actualMaxZoom), _minZoom) * _initialOrthographicSize;
    const bool there = std::abs(_mainCamera->OrthographicSize() - goalSize) < ZOOM_REACHED_THRESHOLD;
    _isResetSequencePlaying = true;
    AutoZoomSequence(zoomLevel, there ? 0 : zoomDuration, Ease::Linear,
                     [this] { _isResetSequencePlaying = false; });
    if (there)
        _autoSequence.Complete();
    LockCamera = isCameraLock;
    LockZoom = isZoomLock;
}

void CameraController::InterruptAutoSequence() {
    if (!IsAutoSequencePlaying())
        return;
    _isResetSequencePlaying = false;
    std::exchange(_autoSequence, {}).Kill();
}

Task<bool> CameraController::GetAutoSequenceTask() {
    if (!IsAutoSequencePlaying())
        co_return false;
    co_return !co_await RanToEnd(_autoSequence.AsTask());
}

void CameraController::TeleportTo(Vec2 position) {
    const WorldBounds& bounds = RequireBounds("TeleportTo");
    InterruptAutoSequence();
    TeleportToUnconstrained(bounds.GetClosestInBoundsPoint(position, CameraSize()));
}

void CameraController::TeleportToUnconstrained(Vec2 position) {
    _wherePanLeftIt = false;
    _lastSubject.reset();
    _targetPoint = position;
    _currentVelocity = {};
    SetPosition(position);
}

void CameraController::FollowCamera(Ref<Node> target, bool clearOfDialogPanel) {
    _followed = std::move(target);
    _followGoal.reset();
    _isCameraFollow = true;
    _followStartedByPress = IsPressHeld();
    _followClearOfDialogPanel = clearOfDialogPanel;
    _framedSubject.reset();
    _lastSubject.reset();
    _framedArrows.clear();
    _sinceHandZoom = -1;
    _floorToo = false;
    _wherePanLeftIt = false;
    Log::Info("Camera controller following {}", _followed->Name());
}

void CameraController::StopFollowCamera() {
    Log::Info("Camera controller stopping following {}", _followed ? _followed->Name() : "");
    _targetPoint = Position();
    // Following something high in a room leaves its floor, where the player presses most, under the HUD:
    // once following ends, the things of the floor and what raises its arrow there are brought clear at once,
    // or out of the view, as the answer to what ended it, unless the player's own drag led the view.
    if (_isCameraFollow && !_followStartedByPress) {
        _floorToo = true;
        _sinceHandZoom = ZOOM_REST_SECONDS;
    } else if (_isCameraFollow) {
        // Where the drag of what was followed led the view, it rests as after a pan of the player's hand,
        // with nothing that the follow kept framed moving it on.
        _framedSubject.reset();
        _framedArrows.clear();
        _wherePanLeftIt = true;
    }
    _isCameraFollow = false;
    _followed = {};
    _followGoal.reset();
}

} // namespace game
