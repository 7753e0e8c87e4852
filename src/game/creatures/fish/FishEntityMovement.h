#pragma once

#include "foundation/constants/FishConfigs.h"
#include "game/creatures/fish/FishStates.h"

namespace engine {
class Spline;
}

namespace game {

class FishEntity;
class FishEntityAnimation;
class FishEntityData;
class GlobalEntitySpawner;

/// Steers one fish, a frame at a time: turns it with a tilt that its species allows, flips it through a
/// turn when it changes side, and swims it along paths, lanes, after a leader, away from danger or
/// after the player's finger.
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
    void SwimmingToDir(Vec2 direction, std::optional<float> speed = {});
    bool SwimmingToPos(Vec2 point, std::optional<float> speed = {});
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
    void FollowingTarget();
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
    /// Whether the booked lane, moved by this visit's offset, stays out of the rock.
    bool LaneKeepsToWater() const;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    Ref<Node> RotatingNode() const;

    Ref<FishEntity> _parentEntity;
    Ref<FishEntityAnimation> _animationComp;
    Ref<FishEntityData> _dataComp;
    std::shared_ptr<FishConfigs> _fishConfigs;
    std::shared_ptr<PondConfigs> _pondConfigs;
    Ref<GlobalEntitySpawner> _globalEntitySpawner;

    float _speedModifier = 1;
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
