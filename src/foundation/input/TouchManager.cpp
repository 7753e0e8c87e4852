/*
 * Polls the mouse or the fingers and turns them into down, drag, up, cancel, scroll and two-finger
 * calls on registered nodes. A press belongs to the first hit node whose down handler answers
 * true, and that node then gets the moves and the end of it. Hits are found in world space, while
 * handlers get points on the touch plane. Registrations are looked up by instance id at each call,
 * so a node may drop out in the middle of a press.
 */
#include "foundation/input/TouchManager.h"

#include "engine/input/PointerRouter.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/CLog.h"
#include "foundation/input/CameraManager.h"
#include "foundation/input/PerspectiveCamera.h"

namespace foundation {
namespace {

constexpr float TOUCH_PLANE_Z = 50;
constexpr size_t MAX_HITS = 10;
// Sorts nodes without a registration behind those whose priority is 0 or more.
constexpr int UNREGISTERED_PRIORITY = -1;

// How far a press must travel to be a drag: the mouse's in tenths per pixel, a finger's in pixels.
constexpr float MOUSE_UNITS_PER_PIXEL = 0.1f;
// The threshold must be passed, not just met: one pixel of mouse travel counts 0.1 and is still a
// click, while two count 0.2 and make a drag.
constexpr float DRAG_DISTANCE_BUFFER_EDITOR = 0.1f;
constexpr float DRAG_DISTANCE_BUFFER_DEVICE = 10;

const RegisterComponent<TouchManager> REGISTERED;

template <class T>
std::vector<Ref<T>> ActiveIn(const Scene& scene) {
    std::vector<Ref<T>> found;
    for (const Ref<Node>& root : scene.Roots())
        std::ranges::copy(root->GetAllInChildren<T>(), std::back_inserter(found));
    std::erase_if(found, [](const Ref<T>& each) {
        // T may be an interface such as IHitShape, so the enabled state and the node are reached
        // through Component.
        const Ref<Component> component = each.template As<Component>();
        return !component->IsEnabled() || !component->GetNode().IsActiveInHierarchy();
    });
    return found;
}

Vec2 OnTouchPlane(Vec2 screenPosition) {
    return Vec2(TouchManager::GetWorldPositionOnPlane(screenPosition, TOUCH_PLANE_Z));
}

} // namespace

void TouchManager::Describe(Fields<TouchManager>& fields) {
    fields.Optional("ignoreLastTouchID", &TouchManager::_ignoreLastTouchID);
    fields.Optional("touchScreen", &TouchManager::_isMobile);
}

void TouchManager::Inject(Injector& inject) {
    inject(_cameraManager);
}

void TouchManager::OnCreated() {
    CLog::Log(fmt::format("Initialising TouchManager: {}", _initialised ? "True" : "False"));
    if (!std::exchange(_initialised, true))
        FindGraphicRaycasters();
}

// The remover is added once per node and erases the entry when the node is destroyed. An existing
// entry is left alone by try_emplace, which is why a later priority has no effect: a node
// registered with 5 and then with 8 stays at 5. The reference holds until the entry is erased.
TouchManager::Registration& TouchManager::Register(Node& node, int priority) {
    if (!node.Get<TouchRemover>())
        node.Add<TouchRemover>(this);
    return _registrations.try_emplace(node.InstanceID(), Registration{.priority = priority}).first->second;
}

void TouchManager::RegisterDownButtonAction(Node& node, Handler handler, int priority) {
    Register(node, priority).down = std::move(handler);
}

void TouchManager::RegisterUpButtonAction(Node& node, Handler handler, int priority) {
    Register(node, priority).up = std::move(handler);
}

void TouchManager::RegisterCancelledButtonAction(Node& node, Handler handler, int priority) {
    Register(node, priority).cancel = std::move(handler);
}

void TouchManager::RegisterDragButtonAction(Node& node, Handler handler, int priority) {
    Register(node, priority).drag = std::move(handler);
}

void TouchManager::RegisterScrollButtonAction(Node& node, Handler handler, int priority) {
    Register(node, priority).scroll = std::move(handler);
}

void TouchManager::RegisterDownDoubleButtonAction(Node& node, DoubleHandler handler, int priority) {
    Register(node, priority).downDouble = std::move(handler);
}

void TouchManager::RegisterUpDoubleButtonAction(Node& node, DoubleHandler handler, int priority) {
    Register(node, priority).upDouble = std::move(handler);
}

void TouchManager::RegisterCancelDoubleButtonAction(Node& node, DoubleHandler handler, int priority) {
    Register(node, priority).cancelDouble = std::move(handler);
}

void TouchManager::RegisterPinchButtonAction(Node& node, DoubleHandler handler, int priority) {
    Register(node, priority).pinch = std::move(handler);
}

void TouchManager::RegisterButtonPriority(Node& node, int priority) {
    Register(node, priority);
}

void TouchManager::RegisterGameEntityTouches(Node& node, Handler down, Handler up, Handler drag,
                                             int priority) {
    // The order of the handlers changes here: down, up, drag become scroll, down, drag, up.
    RegisterForAllTouches(node, {}, std::move(down), std::move(drag), std::move(up), {}, {}, {}, priority);
}

void TouchManager::RegisterForAllTouches(Node& node, Handler scroll, Handler down, Handler drag, Handler up,
                                         DoubleHandler pinch, DoubleHandler downDouble,
                                         DoubleHandler upDouble, int priority) {
    // Assigning a whole Registration drops the handlers that are not given. The two up handlers
    // are copied, not moved, because each fills two fields.
    Register(node, priority) = {.priority = priority,
                                .down = std::move(down),
                                .up = up,
                                .cancel = up,
                                .drag = std::move(drag),
                                .scroll = std::move(scroll),
                                .downDouble = std::move(downDouble),
                                .upDouble = upDouble,
                                .cancelDouble = upDouble,
                                .pinch = std::move(pinch)};
}

void TouchManager::RegisterForPriority(Node& node, int priority) {
    // Without handlers the node takes no press, but as the topmost hit it still keeps a two-finger
    // touch from the nodes beneath it.
    Register(node, priority) = {.priority = priority};
}

void TouchManager::RemoveTouchesForInstanceID(const Node& node) {
    _registrations.erase(node.InstanceID());
}

void TouchManager::DestroyTouches() {
    CLog::Log("destroy all touches");
    _registrations.clear();
    _graphicRaycasters.clear();
    _press = {};
    _lastDoubleDownIDs.fill(NO_OBJECT);
    // Until the list of canvases is filled again, RaycastHitUI finds nothing; this flag makes
    // CheckToRefreshGraphicsRayCasters fill it.
    _gameWasReloaded = true;
}

void TouchManager::FindGraphicRaycasters() {
    _graphicRaycasters.clear();
    for (const Ref<Scene>& scene : Stage::Current().Scenes()) {
        // Canvases of the scene with this name are not noted, so RaycastHitUI does not count hits
        // on them.
        if (scene->SceneName() != "PeloraScene")
            std::ranges::copy(ActiveIn<Canvas>(*scene), std::back_inserter(_graphicRaycasters));
    }
}

void TouchManager::CheckToRefreshGraphicsRayCasters() {
    if (std::exchange(_gameWasReloaded, false))
        FindGraphicRaycasters();
}

void TouchManager::PrintAllRegisteredTouches() const {
    CLog::Log("---------");
    int count = 0;
    for (const auto& [id, handlers] : _registrations) {
        // Nodes that have only two-finger handlers are neither printed nor counted.
        if (handlers.down || handlers.up || handlers.cancel || handlers.drag || handlers.scroll) {
            CLog::Log(std::to_string(id));
            ++count;
        }
    }
    CLog::Log(std::to_string(count));
}

bool TouchManager::TouchAvailable(size_t index) const {
    if (_isMobile)
        return index < Input::Touches().size();
    // The frame of the release counts too, though the button is no longer held, so that the end of
    // a press still has a position.
    return Input::IsPointerHeld() || Input::WasPointerPressed() || Input::WasPointerReleased();
}

std::optional<Vec2> TouchManager::GetTouchPosition(size_t index) const {
    if (!TouchAvailable(index))
        return std::nullopt;
    return _isMobile ? Input::Touches()[index].position : Input::PointerPosition();
}

std::optional<Vec2> TouchManager::GetWorldPos(size_t index, bool debug) const {
    const auto onScreen = GetTouchPosition(index);
    if (!onScreen)
        return std::nullopt;
    const Vec2 point = OnTouchPlane(*onScreen);
    if (debug)
        Log::Info("x:{0}, y:{1} -- x:{2}, y:{3}", Input::PointerPosition().x, Input::PointerPosition().y,
                  point.x, point.y);
    return point;
}

Vec3 TouchManager::GetWorldPositionOnPlane(Vec2 screenPosition, float z) {
    const Ref<PerspectiveCamera> camera = PerspectiveCamera::Main();
    const float cameraZ = camera->Position().z;
    // The ray goes one unit along z, so scaling it by the distance reaches the plane: with the
    // camera at -50 and the plane at 50, a ray with x = 0.2 gives 20. The camera's own x and y are
    // not added, which keeps the points of a drag steady while the camera moves sideways.
    return {Vec2(camera->RayThrough(screenPosition)) * (z - cameraZ), cameraZ};
}

std::optional<Vec2> TouchManager::GetTouchWorldPosition() const {
    const auto onScreen = GetTouchPosition(0);
    if (!onScreen)
        return std::nullopt;
    const Ref<PerspectiveCamera> camera = PerspectiveCamera::Main();
    const Vec3 origin = camera->Position();
    // Normalising makes the length of the ray, not its depth, equal to the camera's distance from
    // the world. With the camera at z = -50, a ray 30 degrees off the axis gives an offset of 25,
    // where the plane z = 0 would be met at about 28.9.
    return Vec2(origin + glm::normalize(camera->RayThrough(*onScreen)) * std::abs(origin.z));
}

bool TouchManager::Pinching(TouchPhase a, TouchPhase b) {
    return Dragging(a) || b == TouchPhase::Stationary || (a == TouchPhase::Stationary && Dragging(b));
}

bool TouchManager::Dispatch(Handler Registration::* kind, int id, Vec2 point) {
    // A copy, because a handler may unregister itself.
    const Handler handler = _registrations.contains(id) ? _registrations.at(id).*kind : nullptr;
    return handler && handler(point);
}

void TouchManager::Dispatch(DoubleHandler Registration::* kind, std::array<int, 2> ids, Vec2 point1,
                            Vec2 point2) {
    // NO_OBJECT finds no registration and is passed over. A node under both fingers is called once
    // for each. The lookup is repeated for the second id, because the first handler may have
    // removed it.
    for (const int id : ids) {
        if (const DoubleHandler handler = _registrations.contains(id) ? _registrations.at(id).*kind : nullptr)
            handler(point1, point2);
    }
}

std::vector<int> TouchManager::GetOrderedHitIDs(Vec2 screenPosition) const {
    std::vector<int> ids;
    const Vec2 point = Camera::Main()->ScreenToWorldPoint(screenPosition);
    for (const Ref<Scene>& scene : Stage::Current().Scenes()) {
        for (const Ref<IHitShape>& shape : ActiveIn<IHitShape>(*scene)) {
            // The limit applies in the order of the scenes, before sorting, so after ten hits a
            // further shape is dropped whatever its priority.
            if (ids.size() < MAX_HITS && shape->Contains(point))
                ids.push_back(shape.As<Component>()->GetNode().InstanceID());
        }
    }
    // Nodes of equal priority come in no guaranteed order, since this sort is not stable.
    std::ranges::sort(ids, std::greater(), [this](int id) {
        return _registrations.contains(id) ? _registrations.at(id).priority : UNREGISTERED_PRIORITY;
    });
    return ids;
}

bool TouchManager::TouchHitUI() {
    // A mouse with no button held hits no UI here; hovering over a canvas is caught separately in
    // Update.
    if (!_isMobile)
        return Input::IsPointerHeld() && RaycastHitUI(Input::PointerPosition());
    const std::vector<Touch>& touches = Input::Touches();
    return (!touches.empty() && RaycastHitUI(touches[0].position)) ||
           (touches.size() == 2 && RaycastHitUI(touches[1].position));
}

bool TouchManager::RaycastHitUI(Vec2 screenPosition) {
    // Canvases destroyed since they were noted have to go first, because the search below
    // dereferences each one it looks at.
    std::erase(_graphicRaycasters, nullptr);
    const Ref<Node> hit = PointerRouter::HitAt(screenPosition);
    return hit && std::ranges::any_of(_graphicRaycasters, [&](const Ref<Canvas>& canvas) {
               return hit->IsWithin(canvas->GetNode());
           });
}

void TouchManager::Update() {
    const Vec2 mouse = Input::PointerPosition();
    // Taken before the early return, so that a mouse moved while touches are disabled does not
    // turn up later as one large movement.
    const Vec2 movement = mouse - std::exchange(_lastMousePosition, mouse);
    const Ref<Node> hovered = Input::Hovered();
    if (!_touchesEnabled || (hovered && hovered->GetInParents<Canvas>()) || TouchHitUI())
        return;

    // With three or more fingers on the screen no handler is called.
    const std::vector<Touch>& touches = Input::Touches();
    if (!_isMobile)
        HandleMouseInput(movement);
    else if (touches.size() == 1)
        SingleTouch(touches[0]);
    else if (touches.size() == 2)
        DoubleTouch(touches[0], touches[1]);
}

void TouchManager::HandleMouseInput(Vec2 movement) {
    const Vec2 position = Input::PointerPosition();
    // When a press and a release fall in one frame during a drag, the frame counts as the end of
    // that drag. Otherwise it is a click, which begins and ends here.
    if (Input::WasPointerPressed() && !(Input::WasPointerReleased() && _press.isDragging)) {
        BeginPress(position);
        // A quick click, or a tap on a trackpad, can begin and end within one frame.
        if (!Input::IsPointerHeld())
            EndPress(position);
    } else if (Input::WasPointerReleased()) {
        EndPress(position);
    } else if (Input::IsPointerHeld()) {
        if (movement != Vec2())
            MovePress(position, glm::length(movement) * MOUSE_UNITS_PER_PIXEL, DRAG_DISTANCE_BUFFER_EDITOR);
    } else if (Input::WheelDelta().y != 0) {
        const std::vector<int> hits = GetOrderedHitIDs(position);
        const auto scrolls = std::ranges::find_if(
            hits, [this](int id) { return _registrations.contains(id) && _registrations.at(id).scroll; });
        // The topmost node with a scroll handler gets the wheel. Its answer is not used, so
        // declining does not pass the wheel on to the next node.
        if (scrolls != hits.end())
            Dispatch(&Registration::scroll, *scrolls, Input::WheelDelta());
    }
}

void TouchManager::SingleTouch(const Touch& touch) {
    if (SingleTouchBegan(touch.phase))
        BeginPress(touch.position);
    else if (Dragging(touch.phase))
        MovePress(touch.position, glm::length(touch.delta), DRAG_DISTANCE_BUFFER_DEVICE);
    else if (SingleTouchExit(touch.phase))
        EndPress(touch.position);
}

void TouchManager::BeginPress(Vec2 screenPosition) {
    const Vec2 point = OnTouchPlane(screenPosition);
    // The loop walks a list of its own, so a down handler may add or remove registrations. If no
    // node takes the press, takenBy stays NO_OBJECT and later moves reach nobody.
    for (const int id : GetOrderedHitIDs(screenPosition)) {
        if (Dispatch(&Registration::down, id, point)) {
            _press.takenBy = id;
            _press.takenAt = point;
            return;
        }
    }
}

void TouchManager::MovePress(Vec2 screenPosition, float distance, float dragThreshold) {
    // This adds up the path, not the displacement: finger moves of 4, 4 and 4 pixels make 12, so
    // the third is the first to pass 10. The sum does not shrink, so each later move of the press
    // passes too.
    _press.distance += distance;
    if (_press.distance <= dragThreshold || _press.takenBy == NO_OBJECT)
        return;
    const Vec2 point = OnTouchPlane(screenPosition);
    if (Dispatch(&Registration::drag, _press.takenBy, point)) {
        _press.isDragging = true;
    } else if (_cameraManager && _cameraManager->GetCameraTouchObject()) {
        // The camera's node takes over the press, and with it the up. Keeping the distance lets
        // the next move count as a drag at once, and OnTouchDown makes this point the start, so
        // the camera does not jump by the distance already covered.
        _press = {_cameraManager->GetCameraTouchObject()->InstanceID(), point, _press.distance, true};
        _cameraManager->OnTouchDown(point);
        _cameraManager->OnDrag(point);
    }
}

void TouchManager::EndPress(Vec2 screenPosition) {
    // The press is cleared before a handler runs, so one that calls back into this class finds
    // none under way.
    const Press press = std::exchange(_press, {});
    // A drag ends in an up wherever the finger is, while a shorter press must still be over its
    // node. A finger that slides 6 pixels and off the node causes a cancel, which is given the
    // point of the down.
    if (press.isDragging || _ignoreLastTouchID ||
        std::ranges::count(GetOrderedHitIDs(screenPosition), press.takenBy) > 0)
        Dispatch(&Registration::up, press.takenBy, OnTouchPlane(screenPosition));
    else
        Dispatch(&Registration::cancel, press.takenBy, press.takenAt);
}

void TouchManager::DoubleTouch(const Touch& first, const Touch& second) {
    const auto topmost = [this](const Touch& touch) {
        const std::vector<int> hits = GetOrderedHitIDs(touch.position);
        return hits.empty() ? NO_OBJECT : hits.front();
    };
    // The topmost node under each finger is chosen whether or not it has two-finger handlers.
    const std::array ids{topmost(first), topmost(second)};
    const bool bothHit = ids[0] != NO_OBJECT && ids[1] != NO_OBJECT;
    const auto send = [&](DoubleHandler Registration::* kind) {
        Dispatch(kind, ids, OnTouchPlane(first.position), OnTouchPlane(second.position));
    };

    if (DoubleTouchBegan(first.phase, second.phase)) {
        if (bothHit) {
            send(&Registration::downDouble);
            _lastDoubleDownIDs = ids;
        }
    } else if (DoubleTouchExit(first.phase, second.phase)) {
        // The ids are compared in order, so each finger must end on the node where it began. With
        // a finger over no node the touch is cancelled, and the node under the other finger is
        // still told.
        const bool stayed = bothHit && (ids == _lastDoubleDownIDs || _ignoreLastTouchID);
        send(stayed ? &Registration::upDouble : &Registration::cancelDouble);
    } else if (bothHit) {
        // Sent on each frame in which both fingers rest on nodes, even when neither has moved.
        send(&Registration::pinch);
    }
}

void TouchRemover::OnDestroy() {
    // The manager may be destroyed before the node, and has then cleared its registrations itself.
    if (_touchManager)
        _touchManager->RemoveTouchesForInstanceID(GetNode());
}

} // namespace foundation
