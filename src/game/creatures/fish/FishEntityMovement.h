#pragma once

#include "foundation/constants/FishConfigs.h"
#include "game/creatures/fish/FishStates.h"

namespace engine {
class Spline;
}

namespace guidance {
class GuidanceTargetController;
}

namespace game {

class FishEntity;
class FishEntityAnimation;
class FishEntityData;
class GlobalEntitySpawner;
class DragEntityController;
class SoftGuidanceManager;

/// Steers one fish, a frame at a time: turns it with a tilt that its species allows, flips it through a
/// turn when it changes side, and swims it along paths, lanes, after a leader, away from danger or
/// after the player's finger. It keeps its whole body in the water of the open rooms, and comes to rest while
/// a person reaches for it.
class FishEntityMovement final : public Component {
public:
    static constexpr float SWIM_LANE_RATIO_TOLERANCE = 0.01f;
    static constexpr float ANGLE_TOLERANCE = 5;
    static constexpr float DIST_TOLERANCE = 0.1f;
    static constexpr float SPEED_TOLERANCE = 0.1f;
    /// Points along a lane at which its offset is tried against the rock, and how far in counts.
    static constexpr int LANE_WATER_SAMPLES = 8;
    static constexpr float LANE_ROCK_TOLERANCE = 0.5f;
    static constexpr int LANE_OFFSET_TRIES = 4;
    /// How long a fish that a person reaches for takes to come to rest, and to get back to its pace after.
    static constexpr float HOLD_SECONDS = 0.3f;
    /// How long an idle hint that asks for a fish in sight holds it.
    static constexpr float IDLE_HINT_HOLD_SECONDS = 4;
    /// How long the mouse resting over a fish holds it: a reach, not a pointer left where it last pressed.
    static constexpr float HOVER_HOLD_SECONDS = 4;

    struct Tilt {
        float angle = 0;
        FlipDirections facing = FlipDirections::Right;
    };

    /// The part of a booked lane that a fish may swim, as the lane manager gave it.
    struct LaneSpan {
        Ref<Spline> spline;
        Vec2 offset{};
        float ratioMin = 0;
        float ratioMax = 1;
    };

    static void Describe(Fields<FishEntityMovement>& fields);

    void Initialise();

    float GetSwimSpeed(FishSwimTypes type) const;
    float GetRotateSpeed(FishSwimTypes type) const;
    float GetDynamicSpeed(float speed, float distance) const;
    Tilt TransformAngle(Vec2 direction) const;

    bool RotatingToDir(Vec2 direction, std::optional<float> speed = {});
    bool RotatingToPos(Vec2 point, std::optional<float> speed = {});
    /// Keeps the fish's whole body in the water, or only its middle.
    void SwimmingToDir(Vec2 direction, std::optional<float> speed = {}, bool wholeBody = true);
    /// Keeps the fish, and where it is headed, in the water, unless it is to leave it: as it hops onto a log
    /// and dives back.
    bool SwimmingToPos(Vec2 point, std::optional<float> speed = {}, bool inWater = true);
    bool SwimmingToDestByPathRoutine(float speed);
    bool SwimmingToFoodSpot();
    bool FacingFoodSpot();
    void StartIdleAtFoodSpot();
    void StartSwimmingToDragPos();
    void SwimmingToDragPos();
    /// Swimming in a lane needs one; none ends it.
    void SetLaneSpan(std::optional<LaneSpan> span) { _laneSpan = std::move(span); }
    const std::optional<LaneSpan>& GetLaneSpan() const { return _laneSpan; }
    void StartWanderingInSwimLane();
    void SwimmingInSwimLane(float targetSpeed);
    /// Swims after the leader, by the way between the rooms while it is in another. False where there is no
    /// such way: a fish does not swim through the rock to it.
    bool FollowingTarget();
    void FleeingAway();
    bool SlowingDown();
    void FollowNewSpeciesSpawnSequence();
    bool FollowManuallySetDirections();
    FishStates StartManualControl() const;
    void EndManualControl();

    Vec2 Position() const;
    float CurrentSwimSpeed() const { return _swimSpeed; }
    /// Where a lane swim is along the lane, from 0 to 1.
    float SwimLaneRatio() const { return _swimLaneRatio; }
    int SwimLaneDirection() const { return _swimLaneDirection; }
    /// Keeps a point in the water that the fish may swim in.
    Vec2 ClosestPosInWater(Vec2 point) const;
    /// Keeps the fish's middle where its body, above and below it, stays in the water too: clear of the
    /// floor, the ledges and the rock between the rooms.
    Vec2 KeptInWater(Vec2 point) const;
    /// The room that the fish is in, or nearest to; -1 outside a map. Found once a frame.
    int RoomID() const;
    /// Whether the two fish are in one room. Outside a map they are.
    bool SharesRoomWith(const FishEntityMovement& other) const { return RoomID() == other.RoomID(); }
    /// Whether a person is reaching for the fish: the pointer of the hints that shows is on it, or an idle
    /// hint has asked for it for a few seconds at most, while it is in sight, or the mouse rests on it. A
    /// fish that the player drags, or that eats or leaves, is not held.
    bool IsReachedFor() const;
    /// Whether the mouse is over the fish, but for one that carries another fish over it.
    bool IsHovered() const;
    /// The share of its own pace at which the fish swims: none while it is reached for, so that a finger can
    /// catch it, and all of it again soon after.
    float Pace() const { return _pace; }
    /// Whether the booked lane, moved by this visit's offset, stays out of the rock.
    bool LaneKeepsToWater() const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void Update() override;
    bool InSight() const;
    /// As the public one, with whether the mouse is over the fish and whether it is in sight looked at
    /// already.
    bool IsReachedFor(bool hovered, bool inSight) const;
    bool IsAskedForByIdleHint() const;
    Ref<Node> RotatingNode() const;
    bool FollowingIntoRoomOf(Vec2 target);

    Ref<FishEntity> _parentEntity;
    Ref<FishEntityAnimation> _animationComp;
    Ref<FishEntityData> _dataComp;
    std::shared_ptr<FishConfigs> _fishConfigs;
    std::shared_ptr<PondConfigs> _pondConfigs;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    /// Either is absent where there are no hints.
    Ref<guidance::GuidanceTargetController> _targetController;
    Ref<SoftGuidanceManager> _softGuidance;
    Ref<DragEntityController> _dragEntityController;

    /// Whether the path routine is the way to a leader in another room.
    bool _isFollowingByRoute = false;
    Vec2 _routeEnd{};
    mutable int64_t _roomFrame = -1;
    mutable int _roomID = -1;
    float _speedModifier = 1;
    float _pace = 1;
    /// How long, in sight, an idle hint has been asking for the fish.
    float _askedForSeconds = 0;
    /// How long the mouse has rested over the fish.
    float _hoveredSeconds = 0;
    bool _swimUpRight = false;
    float _angleMax = 0;
    float _angleMin = 0;
    float _normalSwimSpeed = 0;
    float _boostSwimSpeed = 0;
    float _maxSwimSpeed = 0;
    float _normalRotateSpeed = 0;
    float _boostRotateSpeed = 0;
    float _maxRotateSpeed = 0;
    float _swimSpeed = 0;
    Vec2 _swimDirection{1, 0};
    Vec2 _colliderExtents{};
    std::optional<LaneSpan> _laneSpan;
    float _swimLaneRatio = 0;
    int _swimLaneDirection = 1;
    float _swimLaneYOffset = 0;
    float _manualControlTime = 0;
    int _manualControlIndex = 0;
    FishStates _manualControlReturnState = FishStates::Relaxing;
    std::vector<std::pair<Vec2, float>> _newSpeciesSpawnPath;
};

} // namespace game
