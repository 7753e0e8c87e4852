#pragma once

#include "foundation/Prelude.h"

namespace foundation {

class PerspectiveCamera;
class TouchManager;

/// Pans and zooms the main camera by the input of a `TouchManager`, and keeps it within the map. Zoom is
/// depth: level 0 is the nearest and 1 the farthest.
class CameraManager final : public Component {
public:
    static void Describe(Fields<CameraManager>& fields);

    /// Puts the camera in its place at once. The position's z is not used.
    void ManualStart(float cameraStartZoom, Vec3 cameraStartPos);
    /// Forgets the camera, the listeners and the touch object. The camera then drifts to the origin.
    void CleanupManager();

    /// The camera's z at levels 0 and 1.
    void SetZoomBoundaries(float minZoomLevel, float maxZoomLevel);
    /// Only the size counts: the map is centred on the origin. An empty one lifts the bounds.
    void SetDragBoundaries(const Rect& boundaries);
    void CheckToSnapCameraBackInBounds();

    /// Takes the touches that reach this node's collider.
    void RegisterForAllTouches(const Ref<Node>& touchObject);
    const Ref<Node>& GetCameraTouchObject() const { return _cameraTouchObject; }

    float GetZoomLevel() const { return LevelAt(_trackedPosition.z); }
    void SetZoomLevel(float zoomLevel);
    /// Eases to a position, and with `zoom` to its depth too. `lockCamera` shuts the player out until it
    /// arrives.
    void PanToPosition(Vec3 position, bool zoom, bool lockCamera);

    // The handlers for the touch manager.
    bool OnTouchDown(Vec2 point);
    bool OnDrag(Vec2 point);
    bool OnTouchUp(Vec2 point);
    bool OnScroll(Vec2 delta);
    void OnTouchDoubleDown(Vec2 point1, Vec2 point2);
    void OnTouchDoubleUp(Vec2 point1, Vec2 point2);
    void OnPinch(Vec2 point1, Vec2 point2);

    /// A drag began.
    Event<> OnButtonDown;
    Event<> OnButtonUp;
    Event<> OnZoomMin;
    Event<> OnZoomMax;

private:
    void Inject(Injector& inject) override;
    void Start() override;
    void Update() override;

    PerspectiveCamera& MainCamera();
    void FixedStep();
    void SetTrackedPosition(Vec3 position);
    /// The move that brings the view from `position` within the map; zero when it lies there already.
    Vec3 ComputeCorrection(Vec3 position);
    void ZoomBy(float steps);
    float LevelAt(float z) const { return (z - _minZoom) / (_maxZoom - _minZoom); }
    float DepthAt(float level) const { return _minZoom + (_maxZoom - _minZoom) * level; }

    Ref<TouchManager> _touchManager;
    Ref<PerspectiveCamera> _mainCamera;
    Ref<Node> _cameraTouchObject;
    float _minZoom = -50;
    float _maxZoom = -1000;
    /// Seconds of an eased pan.
    float _duration = 3;
    /// Half the map's size.
    Vec2 _mapBoundary{};

    /// Where the camera is heading.
    Vec3 _trackedPosition{};
    float _unsteppedTime = 0;
    bool _panning = false;
    float _timePassed = 0;
    bool _lockPlayerCameraPan = false;

    bool _dragging = false;
    Vec2 _startPos{};
    Vec3 _cameraStartPosition{};
    bool _pinching = false;
    float _startPinchDist = 0;
};

} // namespace foundation
