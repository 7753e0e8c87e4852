#pragma once

#include "engine/input/Input.h"
#include "foundation/Prelude.h"

namespace engine {
class Canvas;
}

namespace foundation {

class CameraManager;

/// Offers the mouse and touches to the nodes whose colliders lie under them, highest priority first, until
/// one takes them. A drag that its node declines goes to the `CameraManager`. It is for scenes that poll
/// their input; the pond itself uses the engine's pointer events.
///
/// Handlers get points on a plane behind the world, measured from the camera, so that they stay put while
/// the camera follows a drag.
class TouchManager final : public Component {
public:
    /// Answers whether it takes the input. For scrolling, the point is the wheel's movement.
    using Handler = std::function<bool(Vec2 point)>;
    using DoubleHandler = std::function<void(Vec2 point1, Vec2 point2)>;

    static void Describe(Fields<TouchManager>& fields);

    // Each replaces the node's handler of that kind. A node keeps the priority that it was first given.
    void RegisterDownButtonAction(Node& node, Handler handler, int priority);
    void RegisterUpButtonAction(Node& node, Handler handler, int priority);
    void RegisterCancelledButtonAction(Node& node, Handler handler, int priority);
    void RegisterDragButtonAction(Node& node, Handler handler, int priority);
    void RegisterScrollButtonAction(Node& node, Handler handler, int priority);
    void RegisterDownDoubleButtonAction(Node& node, DoubleHandler handler, int priority);
    void RegisterUpDoubleButtonAction(Node& node, DoubleHandler handler, int priority);
    void RegisterCancelDoubleButtonAction(Node& node, DoubleHandler handler, int priority);
    void RegisterPinchButtonAction(Node& node, DoubleHandler handler, int priority);
    void RegisterButtonPriority(Node& node, int priority);

    // These replace all that the node had, its priority too. The up handlers also serve for cancelling.
    void RegisterGameEntityTouches(Node& node, Handler down, Handler up, Handler drag, int priority);
    void RegisterForAllTouches(Node& node, Handler scroll, Handler down, Handler drag, Handler up,
                               DoubleHandler pinch, DoubleHandler downDouble, DoubleHandler upDouble,
                               int priority);
    void RegisterForPriority(Node& node, int priority);
    void RemoveTouchesForInstanceID(const Node& node);

    void EnableTouches(bool enable) { _touchesEnabled = enable; }
    /// Forgets every registration, and the touch that is under way.
    void DestroyTouches();
    /// Notes the canvases that are showing now: touches on them are left alone.
    void FindGraphicRaycasters();
    /// Finds the canvases again if `DestroyTouches` has forgotten them.
    void CheckToRefreshGraphicsRayCasters();
    void PrintAllRegisteredTouches() const;

    /// Without a touch screen the pressed mouse stands for every index.
    bool TouchAvailable(size_t index) const;
    /// On the screen.
    std::optional<Vec2> GetTouchPosition(size_t index) const;
    /// As handlers are given it.
    std::optional<Vec2> GetWorldPos(size_t index, bool debug = false) const;
    /// Where a screen point meets the plane at `z`, measured from the camera; the result's z is the camera's.
    static Vec3 GetWorldPositionOnPlane(Vec2 screenPosition, float z);
    /// For a node that follows the finger: the point on the first touch's ray that is as far from the camera
    /// as the world is.
    std::optional<Vec2> GetTouchWorldPosition() const;

    static bool SingleTouchBegan(TouchPhase phase) { return phase == TouchPhase::Began; }
    static bool SingleTouchExit(TouchPhase phase) {
        return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    }
    static bool Dragging(TouchPhase phase) { return phase == TouchPhase::Moved; }
    static bool DoubleTouchBegan(TouchPhase a, TouchPhase b) {
        return SingleTouchBegan(a) || SingleTouchBegan(b);
    }
    static bool DoubleTouchExit(TouchPhase a, TouchPhase b) {
        return SingleTouchExit(a) || SingleTouchExit(b);
    }
    static bool Pinching(TouchPhase a, TouchPhase b);

private:
    static constexpr int NO_OBJECT = -1;

    struct Registration {
        int priority = 0;
        Handler down, up, cancel, drag, scroll;
        DoubleHandler downDouble, upDouble, cancelDouble, pinch;
    };

    /// One finger or the mouse, from going down to coming up.
    struct Press {
        int takenBy = NO_OBJECT;
        Vec2 takenAt{};
        float distance = 0;
        bool isDragging = false;
    };

    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Update() override;
    void OnDestroy() override { DestroyTouches(); }

    Registration& Register(Node& node, int priority);
    bool Dispatch(Handler Registration::* kind, int id, Vec2 point);
    void Dispatch(DoubleHandler Registration::* kind, std::array<int, 2> ids, Vec2 point1, Vec2 point2);
    std::vector<int> GetOrderedHitIDs(Vec2 screenPosition) const;
    bool TouchHitUI();
    bool RaycastHitUI(Vec2 screenPosition);

    void HandleMouseInput(Vec2 movement);
    void SingleTouch(const Touch& touch);
    void DoubleTouch(const Touch& first, const Touch& second);
    void BeginPress(Vec2 screenPosition);
    void MovePress(Vec2 screenPosition, float distance, float dragThreshold);
    void EndPress(Vec2 screenPosition);

    Ref<CameraManager> _cameraManager;
    /// By the instance id of the node.
    std::map<int, Registration> _registrations;
    std::vector<Ref<Canvas>> _graphicRaycasters;
    Press _press;
    std::array<int, 2> _lastDoubleDownIDs{NO_OBJECT, NO_OBJECT};
    Vec2 _lastMousePosition{};
    bool _touchesEnabled = true;
    /// An up goes to the node that took the down even when the finger has left it.
    bool _ignoreLastTouchID = false;
    /// Reads fingers in place of the mouse.
    bool _isMobile = false;
    bool _initialised = false;
    bool _gameWasReloaded = false;
};

/// Takes its node out of the touch manager when the node is destroyed.
class TouchRemover final : public Component {
public:
    explicit TouchRemover(Ref<TouchManager> touchManager) : _touchManager(std::move(touchManager)) {}

private:
    void OnDestroy() override;

    Ref<TouchManager> _touchManager;
};

} // namespace foundation
