/*
 * Runs a character frame by frame through prioritised orders and ties them to movement, animation,
 * camera and dialog. Goto, LookAt, Talk, StayIdle and a drag each build an order and pass it to
 * InsertOrder, which starts it at once or queues it. Update drives the active order, clears it
 * once it agrees to exit, and takes a successor from the queue on the next frame. Dragging and
 * dialog share _nextInteractiveTime as a lock: both set it to FOREVER and, when they end, to a
 * moment shortly ahead.
 */
#include "game/creatures/characters/CharacterEntityBase.h"

#include "engine/animation/rig/RigRenderer.h"
#include "engine/math/Collider.h"
#include "engine/render/Renderer.h"
#include "extensions/collections/ListExtensions.h"
#include "extensions/math/BezierUtils.h"
#include "foundation/audio/IAudioController.h"
#include "game/creatures/camera/CameraController.h"
#include "game/creatures/characters/CharacterAnimationBase.h"
#include "game/shell/map/markers/SceneMarkerManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/tutorial/CharacterDialog.h"

namespace game {
namespace {

constexpr float STRAIGHT_ROUTE_DISTANCE = 10;
constexpr float IDLE_MARKER_MIN_DISTANCE = 5;
// A lock without an end: the clock does not reach it, so IsInteractiveNow stays false until a real
// time is written again.
constexpr double FOREVER = std::numeric_limits<float>::max();

} // namespace

// Null and empty differ: no list of the type gives nullopt, while markers that all lie in closed
// rooms give an empty vector. CharacterControllerBase throws on the first and accepts the second.
std::optional<std::vector<Vec2>> AccessibleMarkers(const GlobalEntitySpawner& spawner,
                                                   SceneMarkerTypes type) {
    const Ref<SceneMarkerManager>& markers = spawner.GetSceneMarkerManager();
    const SceneMarkerManager::MarkerList* list = markers ? markers->GetMarkerOfType(type) : nullptr;
    if (!list)
        return std::nullopt;
    const Ref<SceneRoomManager>& rooms = spawner.GetSceneRoomManager();
    std::vector<Vec2> places;
    // Without a room manager every marker counts as reachable.
    for (const MarkerInfoPtr& marker : *list)
        if (!rooms || rooms->IsPositionAccessible(marker->Position))
            places.push_back(marker->Position);
    return places;
}

std::optional<Vec2> NamedMarkerPos(const GlobalEntitySpawner& spawner, SceneMarkerTypes type,
                                   const std::string& id) {
    const Ref<SceneMarkerManager>& markers = spawner.GetSceneMarkerManager();
    Vec2 position{};
    if (markers && markers->GetMarkerPos(type, id, position))
        return position;
    return std::nullopt;
}

void CharacterEntityBase::Describe(Fields<CharacterEntityBase>& fields) {
    fields.Optional("characterName", &CharacterEntityBase::_characterName);
    fields.Optional("dialogSprite", &CharacterEntityBase::_dialogSpriteName);
    fields.Optional("movement", &CharacterEntityBase::_movementHandler);
    fields.Optional("animation", &CharacterEntityBase::_characterAnimation);
    fields.Optional("mesh", &CharacterEntityBase::_meshRenderer);
    fields.Optional("dragIndicator", &CharacterEntityBase::_dragIndicator);
    fields.Optional("idleTime", &CharacterEntityBase::_idleAtPositionTime);
    fields.Optional("fitCollider", &CharacterEntityBase::_updatingColliderSize);
    fields.Optional("fitFrame", &CharacterEntityBase::_myUpdateIndex);
    fields.Optional("collider", &CharacterEntityBase::_collisionCollider);
    fields.Optional("matchColliderToMesh", &CharacterEntityBase::_matchColliderToMesh);
    fields.Optional("headBoneBias", &CharacterEntityBase::_colliderHeadBoneBias);
    fields.Optional("tailbone", &CharacterEntityBase::_tailboneName);
}

void CharacterEntityBase::Inject(Injector& inject) {
    inject(_fishConfigs, _globalEntitySpawner, _audioController);
    // The characters belong to the game, and the pond's tuning to the map, which may not be loaded yet.
    inject.Optional(_pondConfigs);
    // Without it DialogIsBlocked is false, and ShowDialogSequenceAsync still moves the camera but
    // shows no lines.
    inject.Optional(_characterDialogController);
}

void CharacterEntityBase::OnCreated() {
    // References set through Describe win; the lookups here fill only the gaps.
    if (!_movementHandler)
        _movementHandler = GetNode().Get<CharacterMovementHandler>();
    if (!_characterAnimation)
        _characterAnimation = GetNode().Get<CharacterAnimationBase>();
    if (!_collisionCollider)
        _collisionCollider = GetNode().GetInChildren<CapsuleCollider>(Inactive::Include);
    if (_dragIndicator)
        _dragIndicator->SetActive(false);
}

// Called by the controller after creation, and needs _movementHandler to be set by then.
// _pondConfigs may still be null and is handed on as it is.
void CharacterEntityBase::OnCharacterCreated() {
    _movementHandler->Init(*_fishConfigs, _pondConfigs, _globalEntitySpawner->GetSceneRoomManager());
}

CharacterEntityBase& CharacterEntityBase::Goto(CharacterOrderPriorities priority, Vec2 pos, bool pathFinding,
                                               std::vector<std::string> animations, float speedMultiplier) {
    // The route is worked out now, from where the character stands at the call, not when the order
    // starts.
    std::vector<Vec2> route =
        pathFinding ? FindRouteToPosition(GetNode().Position(), pos) : std::vector<Vec2>{pos};
    InsertOrder(std::make_shared<CharacterOrderNavigating>(this, priority, std::move(route),
                                                           std::move(animations), speedMultiplier));
    return *this;
}

CharacterEntityBase& CharacterEntityBase::LookAt(CharacterOrderPriorities priority, Vec2 dir) {
    InsertOrder(std::make_shared<CharacterOrderRotating>(this, priority, dir));
    return *this;
}

CharacterEntityBase& CharacterEntityBase::Talk(CharacterOrderPriorities priority,
                                               std::vector<std::string> talkingAnims) {
    InsertOrder(std::make_shared<CharacterOrderTalking>(this, priority, std::move(talkingAnims)));
    return *this;
}

CharacterEntityBase& CharacterEntityBase::StayIdle(CharacterOrderPriorities priority, int idleSeconds) {
    InsertOrder(std::make_shared<CharacterOrderIdle>(this, priority, static_cast<float>(idleSeconds)));
    return *this;
}

void CharacterEntityBase::StartOrder(CharacterOrderPtr order) {
    // Set before OnStarted runs, so that an order inserted from inside OnStarted finds this one
    // active and queues up instead of starting over it.
    _activeOrder = std::move(order);
    if (_activeOrder)
        _activeOrder->OnStarted();
}

// Waiting orders below the new priority are dropped, and the new one goes to the back. Whatever
// remains ahead has at least its priority, so insertion keeps the queue sorted from high to low,
// equals in order of arrival. With priorities 2, 1 waiting, a new 2 removes the 1 and leaves 2, 2;
// a new 0 leaves 2, 1, 0.
void CharacterEntityBase::InsertOrder(CharacterOrderPtr newOrder) {
    std::erase_if(_waittingOrderList, [&](const CharacterOrderPtr& waiting) {
        return waiting->Priority() < newOrder->Priority();
    });
    if (!_activeOrder) {
        StartOrder(std::move(newOrder));
        return;
    }
    // A running order of lower priority is only asked to leave. It stays active until its
    // OnExiting returns true in Update, and the new order waits meanwhile. Equal priority does not
    // interrupt.
    if (_activeOrder->Priority() < newOrder->Priority())
        _activeOrder->ForceExit();
    _waittingOrderList.push_back(std::move(newOrder));
}

// Matches this exact priority, neither higher nor lower. Waiting orders go at once; the active one
// leaves through its exit in Update.
void CharacterEntityBase::CleanAllOrders(CharacterOrderPriorities priority) {
    std::erase_if(_waittingOrderList,
                  [&](const CharacterOrderPtr& waiting) { return waiting->Priority() == priority; });
    if (_activeOrder && _activeOrder->Priority() == priority)
        _activeOrder->ForceExit();
}

// Takes the returned order out of the queue, so the caller must start it or it is lost. Null means
// that the virtual AppendDefaultOrders added nothing.
CharacterOrderPtr CharacterEntityBase::GetNextOrder() {
    if (_waittingOrderList.empty())
        AppendDefaultOrders();
    if (_waittingOrderList.empty())
        return nullptr;
    CharacterOrderPtr next = _waittingOrderList.front();
    _waittingOrderList.erase(_waittingOrderList.begin());
    return next;
}

// Rest first, then wander. The route is chosen here, before the rest begins, so markers that
// change during the rest do not affect it. It is empty when no marker is far enough away.
void CharacterEntityBase::AppendDefaultOrders() {
    _waittingOrderList.push_back(std::make_shared<CharacterOrderIdle>(
        this, CharacterOrderPriorities::SelfBehaviour, _idleAtPositionTime.RandomValue()));
    _waittingOrderList.push_back(std::make_shared<CharacterOrderNavigating>(
        this, CharacterOrderPriorities::SelfBehaviour, ChooseNewIdlePosition()));
}

// Looks at the running order alone: Work still waiting in the queue does not count.
// IsAcceptingDrags and LetsPressesThrough depend on this.
bool CharacterEntityBase::HasOrders() const {
    return _activeOrder && _activeOrder->Priority() == CharacterOrderPriorities::Work;
}

bool CharacterEntityBase::IsTalking() const {
    return std::dynamic_pointer_cast<CharacterOrderTalking>(_activeOrder) != nullptr;
}

void CharacterEntityBase::Update() {
    // An order that starts here does its first frame of work in this same frame.
    if (!_activeOrder)
        StartOrder(GetNextOrder());
    if (!_activeOrder)
        return;
    // Held here, for an order may give the character new orders while it runs.
    const CharacterOrderPtr order = _activeOrder;
    // A forced order gets no more OnUpdate calls. OnExiting is asked each frame until it returns
    // true, so an exit may last several frames.
    if (order->ForcedToExit()) {
        if (order->OnExiting() && _activeOrder == order)
            _activeOrder = nullptr;
        return;
    }
    // OnExiting is asked only once OnUpdate reports the end; if it refuses, OnUpdate runs again
    // next frame. The comparison keeps an order that took this one's place during the calls from
    // being cleared.
    if (order->OnUpdate() && order->OnExiting() && _activeOrder == order)
        _activeOrder = nullptr;
}

void CharacterEntityBase::LateUpdate() {
    // With an index of 7 the fit runs on frames 7, 37, 67 and so on, so characters with different
    // indices share out the work. The index must lie between 0 and 29, or the remainder never
    // equals it.
    if (_updatingColliderSize && Time::FrameCount() % COLLIDER_UPDATING_FRAMES == _myUpdateIndex)
        FitCollider();
}

void CharacterEntityBase::FitCollider() {
    if (!_collisionCollider || !_meshRenderer)
        return;
    if (_matchColliderToMesh)
        FitColliderToMesh();
    else
        FitColliderToBones();
}

void CharacterEntityBase::FitColliderToMesh() {
    const Rect bounds = _meshRenderer->Bounds();
    const Node& node = _collisionCollider->GetNode();
    const Vec2 scale = node.WorldScale();
    // World size is turned into the node's own units. A mirrored node has a negative scale, hence
    // the absolute value: a width of 4 at scale -2 gives 2. The lower bound prevents division by
    // zero.
    _collisionCollider->SetSize(bounds.Size() / glm::max(glm::abs(scale), Vec2{0.0001f}));
    _collisionCollider->SetOffset(node.WorldToLocal(bounds.Centre()));
}

void CharacterEntityBase::FitColliderToBones() {
    const Ref<RigRenderer> rig = _meshRenderer->GetNode().Get<RigRenderer>();
    if (!rig)
        throw ContentError(GetNode().Path() + " fits its collider to bones, but its mesh has no skeleton");
    // A skeleton without data or bones is skipped, not an error. The check also keeps size() - 1
    // below from wrapping round on an empty list.
    if (!rig->Data() || rig->Data()->bones.empty())
        return;
    // The head is the root; the tail is the named bone, or the last one.
    const size_t tail = rig->Data()->FindBone(_tailboneName).value_or(rig->Data()->bones.size() - 1);
    const Vec2 along = rig->BoneWorldPosition(0) - rig->BoneWorldPosition(tail);
    // With a single bone, head and tail coincide and there is no direction to measure, so the
    // rotation is 0.
    _collisionCollider->GetNode().SetLocalRotation(glm::length(along) > 0 ? std::abs(AngleOf(along)) : 0);
    // With a bias of 0.5, a head at (4, 0), a tail at (0, 0) and a scale of 1, the offset is (2,
    // 0).
    _collisionCollider->SetOffset(_colliderHeadBoneBias * (rig->BonePosition(0) - rig->BonePosition(tail)) *
                                  GetNode().LocalScale());
}

void CharacterEntityBase::GetFocused(bool focused) {
    const Ref<CameraController>& camera = _globalEntitySpawner->GetCameraController();
    if (!camera)
        return;
    if (focused)
        camera->FollowCamera(&GetNode());
    else
        camera->StopFollowCamera();
}

Task<> CharacterEntityBase::ShowDialogSequenceAsync(std::vector<std::string> dialogSequence,
                                                    std::vector<std::function<void()>> characterActions,
                                                    float zoomValue, float zoomDuration,
                                                    CancellationToken token) {
    // A free dialog place is taken at once. After a block it must be free at three checks in a
    // row: two free checks followed by a blocked one start the count again from 0.
    if (DialogIsBlocked())
        for (int freeChecks = 0; freeChecks < 3;) {
            co_await Delay(1, token);
            freeChecks = DialogIsBlocked() ? 0 : freeChecks + 1;
        }
    _nextInteractiveTime = FOREVER;
    const Ref<CameraController> camera = _globalEntitySpawner->GetCameraController();
    const float rememberedZoom = camera ? camera->CurrentZoom() : 1;
    LookTicket look;
    // Set up before the camera moves, so that the zoom and the lock are restored however the
    // coroutine ends, cancellation included. look is captured by reference because it is filled in
    // only afterwards.
    const ScopeExit ended([this, camera, rememberedZoom, zoomDuration, &look] {
        if (camera)
            camera->ResetPanAndZoomCamera(look, rememberedZoom, zoomDuration, false, false);
        _nextInteractiveTime = Time::Now() + INTERACTIVE_CD;
    });
    if (camera)
        look = camera->AutoPanZoomSequence(GetNode().Position() +
                                               Vec2{0, camera->InvertedOffsetWhenDialogPanelOnDisplay()},
                                           zoomValue, zoomDuration, true, true, GetNode().Position());
    // Gives the camera move its full duration before the first line appears.
    co_await Delay(zoomDuration, token);
    if (_characterDialogController)
        co_await _characterDialogController->ShowDialogSequenceAsync(
            dialogSequence, characterActions, _characterName, _dialogSpriteName, token);
}

bool CharacterEntityBase::DialogIsBlocked() const {
    return _characterDialogController && _characterDialogController->CheckIsBlocked();
}

std::vector<Vec2> CharacterEntityBase::FindRouteToPosition(Vec2 startPos, Vec2 targetPos) const {
    // Close targets get a single point and no curve. A distance of exactly 10 already takes the
    // long way.
    if (glm::distance(startPos, targetPos) < STRAIGHT_ROUTE_DISTANCE)
        return {targetPos};
    const Ref<SceneRoomRoutineManager>& routes = _globalEntitySpawner->GetRoutineManager();
    const std::vector<Vec2> control =
        routes ? routes->GetRoutine(startPos, targetPos) : std::vector<Vec2>{startPos, targetPos};
    // The number of segments grows with the control points: without a routine manager there are
    // two, start and target, so the curve gets twice the configured segments per node.
    return extensions::CalculateBezierCurve(control, static_cast<int>(control.size()) *
                                                         _fishConfigs->BEZIER_CURVE_SEGMENTS_PER_NODE);
}

std::vector<Vec2> CharacterEntityBase::ChooseNewIdlePosition() const {
    std::vector<Vec2> far;
    for (const Vec2 marker : _idleMarkers)
        if (glm::distance(marker, GetNode().Position()) > IDLE_MARKER_MIN_DISTANCE)
            far.push_back(marker);
    // Also guards the random pick below, which needs at least one element.
    if (far.empty())
        return {};
    return FindRouteToPosition(GetNode().Position(), far[Random::Index(far.size())]);
}

bool CharacterEntityBase::IsInteractiveNow() const {
    return Time::Now() >= _nextInteractiveTime;
}

bool CharacterEntityBase::IsAcceptingDrags(const PointerEventPtr&) {
    return !HasOrders();
}

void CharacterEntityBase::OnBeginDrag(const PointerEventPtr& event) {
    if (!IsInteractiveNow())
        return;
    // The drag state is stored before InsertOrder, which may start the order immediately, and the
    // order's callback reads that state. Clearing Interactive orders first keeps the new drag from
    // queuing behind the remains of an earlier one.
    _draggingActive = true;
    _dragEvent = event;
    _nextInteractiveTime = FOREVER;
    CleanAllOrders(CharacterOrderPriorities::Interactive);
    InsertOrder(std::make_shared<CharacterOrderDragging>(
        this, CharacterOrderPriorities::Interactive, [this] { return GetDraggingDirection(); },
        _dragIndicator));
    GetFocused(true);
}

void CharacterEntityBase::OnEndDrag(const PointerEventPtr&) {
    // A drag refused in OnBeginDrag still ends here. Without this check, its end during a dialog
    // would replace FOREVER with a short delay and unlock the character too early.
    if (!_draggingActive)
        return;
    // The dragging order is not removed here; its callback returns nullopt from now on.
    _draggingActive = false;
    _dragEvent = nullptr;
    _nextInteractiveTime = Time::Now() + INTERACTIVE_CD;
    GetFocused(false);
}

// Nullopt means there is no drag to follow, or no camera or collider to measure it with. A zero
// vector means the drag goes on but the pointer rests on the character. Otherwise the result is
// the full step to the pointer, not a unit vector: pointer (5, 3) and node (2, 3) give (3, 0).
std::optional<Vec2> CharacterEntityBase::GetDraggingDirection() const {
    if (!_draggingActive || !_dragEvent)
        return std::nullopt;
    const Ref<CameraController>& camera = _globalEntitySpawner->GetCameraController();
    if (!camera)
        return std::nullopt;
    const Vec2 pointer = camera->ScreenToWorldPoint(_dragEvent->position);
    if (!_collisionCollider) {
        Log::Info("{}: Missing or destroyed _collisionCollider in CharacterEntityBase.", GetNode().Name());
        return std::nullopt;
    }
    if (_collisionCollider->Contains(pointer))
        return Vec2{};
    return pointer - GetNode().Position();
}

} // namespace game
