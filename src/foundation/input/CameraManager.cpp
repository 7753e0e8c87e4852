/*
 * Turns drags, pinches, wheel steps and pan requests into a tracked position, kept within the map,
 * which the camera then approaches in fixed time steps. ManualStart and the snap back into bounds
 * also move the camera directly. Drags, zooms and pans set their target through
 * SetTrackedPosition, which ends an eased pan. While a pan holds the lock, drags and pinches do
 * nothing, but the wheel still zooms.
 */
#include "foundation/input/CameraManager.h"

#include "foundation/input/PerspectiveCamera.h"
#include "foundation/input/TouchManager.h"

namespace foundation {
namespace {

constexpr int TOUCH_PRIORITY = 5;
constexpr float ZOOM_PER_STEP = 0.05f;
constexpr float FOLLOW_FACTOR = 0.5f;
constexpr float ARRIVAL_DISTANCE = 0.1f;

// Rises from 0 to 1, slowly at both ends: 0.25 gives 0.125, 0.5 gives 0.5 and 0.75 gives 0.875.
float EaseInOut(float t) {
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

const RegisterComponent<CameraManager> REGISTERED;

} // namespace

void CameraManager::Describe(Fields<CameraManager>& fields) {
    fields.Optional("minZoom", &CameraManager::_minZoom);
    fields.Optional("maxZoom", &CameraManager::_maxZoom);
    fields.Optional("duration", &CameraManager::_duration);
}

void CameraManager::Inject(Injector& inject) {
    inject(_touchManager);
}

void CameraManager::Start() {
    Log::Info("Initialising CameraManager");
}

PerspectiveCamera& CameraManager::MainCamera() {
    if (!_mainCamera)
        _mainCamera = PerspectiveCamera::Main();
    return *_mainCamera;
}

void CameraManager::ManualStart(float cameraStartZoom, Vec3 cameraStartPos) {
    MainCamera().SetPosition({Vec2(cameraStartPos), DepthAt(cameraStartZoom)});
    // The order counts: this reads x and y from the camera just placed, and sets the depth that
    // the pan below, called without zoom, keeps.
    SetZoomLevel(cameraStartZoom);
    PanToPosition(cameraStartPos, false, false);
}

void CameraManager::CleanupManager() {
    _mainCamera = nullptr;
    _cameraTouchObject = nullptr;
    _cameraStartPosition = _trackedPosition = {};
    _startPos = {};
    _dragging = _pinching = _panning = false;
    for (Event<>* event : {&OnButtonDown, &OnButtonUp, &OnZoomMin, &OnZoomMax})
        event->Clear();
}

void CameraManager::SetZoomBoundaries(float minZoomLevel, float maxZoomLevel) {
    _minZoom = minZoomLevel;
    _maxZoom = maxZoomLevel;
}

void CameraManager::SetDragBoundaries(const Rect& boundaries) {
    // A map 200 wide and 100 high is kept as (100, 50).
    _mapBoundary = glm::abs(boundaries.Size()) * 0.5f;
}

void CameraManager::RegisterForAllTouches(const Ref<Node>& touchObject) {
    _cameraTouchObject = touchObject;
    // The touch object may outlive this manager.
    const auto single = [self = Ref(this)](auto method) {
        // Once the manager is gone the answer is false, so a press is offered to the next node.
        return [self, method](Vec2 point) { return self && std::invoke(method, *self, point); };
    };
    const auto both = [this](auto method) { return WhileAlive(this, std::bind_front(method, this)); };
    _touchManager->RegisterForAllTouches(
        *touchObject, single(&CameraManager::OnScroll), single(&CameraManager::OnTouchDown),
        single(&CameraManager::OnDrag), single(&CameraManager::OnTouchUp), both(&CameraManager::OnPinch),
        both(&CameraManager::OnTouchDoubleDown), both(&CameraManager::OnTouchDoubleUp), TOUCH_PRIORITY);
}

void CameraManager::Update() {
    // Time left over is carried on: a frame as long as two and a half fixed steps runs two and
    // keeps the half.
    for (_unsteppedTime += Time::Delta(); _unsteppedTime >= Time::FIXED_DELTA;
         _unsteppedTime -= Time::FIXED_DELTA)
        FixedStep();
}

void CameraManager::FixedStep() {
    const Vec3 position = MainCamera().Position();
    float factor = FOLLOW_FACTOR;
    if (_panning) {
        _timePassed += Time::FIXED_DELTA;
        // The factor is a share of the distance still left, not of the whole way. It reaches 1
        // when the duration runs out, so the camera is on its target by then at the latest.
        factor = EaseInOut(std::min(_timePassed / _duration, 1.0f));
        if (glm::distance(position, _trackedPosition) < ARRIVAL_DISTANCE)
            _panning = false;
    }
    // However the pan ended: were a turn of the wheel to cut it short, the lock would never open.
    if (!_panning)
        _lockPlayerCameraPan = false;
    MainCamera().SetPosition(position + factor * (_trackedPosition - position));
}

void CameraManager::PanToPosition(Vec3 position, bool zoom, bool lockCamera) {
    // Without zoom the depth already aimed at stays. This call clears the panning flag, so the
    // flag must be set after it.
    SetTrackedPosition({Vec2(position), zoom ? position.z : _trackedPosition.z});
    // A later pan without a lock does not open the lock of an earlier one.
    _lockPlayerCameraPan = _lockPlayerCameraPan || lockCamera;
    _panning = true;
    _timePassed = 0;
}

void CameraManager::SetTrackedPosition(Vec3 position) {
    _panning = false;
    _trackedPosition = position + ComputeCorrection(position);
}

// With half the map at 100 and half the view at 40 there are 60 units of room, so x = 75 is
// corrected by -15. With half the view at 120 the room is 0, and a correction of -75 centres the
// view. Depth is left alone.
Vec3 CameraManager::ComputeCorrection(Vec3 position) {
    if (_mapBoundary.x == 0 || _mapBoundary.y == 0)
        return {};
    // On an axis where the view is larger than the map there is no room to move, and it is centred.
    const Vec2 room = glm::max(_mapBoundary - MainCamera().HalfViewAt(std::abs(position.z)), 0.0f);
    return {glm::clamp(Vec2(position), -room, room) - Vec2(position), 0};
}

void CameraManager::CheckToSnapCameraBackInBounds() {
    const Vec3 position = MainCamera().Position();
    const Vec3 correction = ComputeCorrection(position);
    if (correction == Vec3())
        return;
    _panning = false;
    // The target moves too, or the following steps would draw the camera away again towards the
    // old one.
    _trackedPosition = position + correction;
    MainCamera().SetPosition(_trackedPosition);
}

void CameraManager::SetZoomLevel(float zoomLevel) {
    // x and y come from where the camera is now, so a zoom also stops a pan that has not arrived.
    SetTrackedPosition({Vec2(MainCamera().Position()), DepthAt(zoomLevel)});
    // Comparing exactly works for ZoomBy, which clamps to the very depths that LevelAt turns into
    // 0 and 1. The event is raised again by each call made at the limit.
    if (zoomLevel == 0)
        OnZoomMin.Raise();
    if (zoomLevel == 1)
        OnZoomMax.Raise();
}

void CameraManager::ZoomBy(float steps) {
    const float z = MainCamera().Position().z;
    // z is negative, so each positive step brings the camera nearer by 5% of its depth: -100
    // becomes -95. With the default limits, -52 would become -49.4 and is held at -50. The clamp
    // relies on _minZoom being the greater number.
    SetZoomLevel(LevelAt(std::max(std::min(z - steps * z * ZOOM_PER_STEP, _minZoom), _maxZoom)));
}

bool CameraManager::OnTouchDown(Vec2 point) {
    _startPos = point;
    _cameraStartPosition = MainCamera().Position();
    _dragging = true;
    _pinching = false;
    OnButtonDown.Raise();
    return true;
}

bool CameraManager::OnDrag(Vec2 point) {
    if (_lockPlayerCameraPan)
        return false;
    // The camera moves against the finger, as if the map were pulled along: down at x = 10 and now
    // at 14 sends a camera that began at 0 to -4.
    if (_dragging)
        SetTrackedPosition(_cameraStartPosition + Vec3(_startPos - point, 0));
    return true;
}

bool CameraManager::OnTouchUp(Vec2) {
    _dragging = false;
    OnButtonUp.Raise();
    return true;
}

bool CameraManager::OnScroll(Vec2 delta) {
    ZoomBy(delta.y);
    return true;
}

void CameraManager::OnTouchDoubleDown(Vec2 point1, Vec2 point2) {
    if (_lockPlayerCameraPan)
        return;
    _startPinchDist = glm::distance(point1, point2);
    // Ends the drag of the first finger, which would otherwise set the tracked position in
    // competition with the pinch.
    _dragging = false;
    _pinching = true;
}

void CameraManager::OnTouchDoubleUp(Vec2, Vec2) {
    if (!_lockPlayerCameraPan)
        _pinching = false;
}

void CameraManager::OnPinch(Vec2 point1, Vec2 point2) {
    // The steps are the spread gained since the pinch began, not since the last call.
    if (_pinching && !_lockPlayerCameraPan)
        ZoomBy(glm::distance(point1, point2) - _startPinchDist);
}

} // namespace foundation
