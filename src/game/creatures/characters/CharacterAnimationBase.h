#pragma once

#include "game/creatures/RigAnimator.h"

namespace engine {
class RigRenderer;
}

namespace game {

class SceneRoomManager;

/// An idle animation entry and how often it is chosen.
struct AnimWeightPair {
    static void Describe(Fields<AnimWeightPair>& fields);

    /// One animation, or several joined by ",": all but the last play once, and the last loops.
    std::string AnimName;
    int Weight = 1;
};

namespace AnimWeightList {

/// Each entry with the chance of its weight in the total; the first when no weight counts.
std::string RandomItemBasedOnWeight(const std::vector<AnimWeightPair>& animWeightPairs);

} // namespace AnimWeightList

/// Plays a character's animations: a few once, then one in a loop, picked from the lists of its idle,
/// swimming, dragged and talking animations. Turns it about with an animation.
///
///     <CharacterAnimationBase pivot="#Pivot" skeleton="#Rig" talk="Talk Talk_Nod" swim="Swim" drag="Drag">
///       <idle AnimName="Idle" Weight="3"/>
///     </CharacterAnimationBase>
class CharacterAnimationBase final : public RigAnimator {
public:
    static void Describe(Fields<CharacterAnimationBase>& fields);

    CharacterAnimationBase() : RigAnimator("Idle") {}

    const Ref<RigRenderer>& SkeletonAnimation() const { return _skeletonAnimation; }
    void StartIdling();
    void StartSwimming();
    void StartDragging();
    void StartTalking();

    const std::vector<std::string>& SwimAnimations() const { return _swimAnimations; }

    /// Splits an entry at its commas.
    static std::vector<std::string> Split(const std::string& entry);

private:
    void OnCreated() override;
    void Update() override { StepSequence(); }
    Ref<RigRenderer> CurrentRig() const override { return _skeletonAnimation; }
    void Mirror(FlipDirections side) override;

    Ref<Node> _pivotTransform;
    Ref<RigRenderer> _skeletonAnimation;
    std::vector<AnimWeightPair> _idleAnimNameWeights;
    std::vector<std::string> _talkAnimations;
    std::vector<std::string> _swimAnimations;
    std::vector<std::string> _dragAnimations;
};

/// Turns a character and moves it, with a top speed that it ramps up to and down from, keeping it in the
/// water that it may swim in.
class CharacterMovementHandler final : public Component {
public:
    static constexpr float SWIM_SPEED = 2.04f;
    static constexpr float TO_MAX_SPEED_SEC = 0.5f;
    static constexpr float ACCELERATION = SWIM_SPEED / TO_MAX_SPEED_SEC;
    static constexpr float ROTATE_SPEED = 80;
    static constexpr float ANGLE_TOLERANCE = 10;
    static constexpr float DIST_TOLERANCE = 0.1f;
    static constexpr float SPEED_TOLERANCE = 2;

    struct Tilt {
        float angle = 0;
        FlipDirections side = FlipDirections::Right;
    };

    static void Describe(Fields<CharacterMovementHandler>& fields);

    void Init(const FishConfigs& fishConfigs, std::shared_ptr<PondConfigs> pondConfigs,
              Ref<SceneRoomManager> roomManager);
    Tilt CalculateTargetAngle(Vec2 direction) const;
    bool RotatingToDir(Vec2 direction);
    bool RotatingToPos(Vec2 targetPosition);
    bool RotatingToAngle(float angle);
    bool RotatingHorizontally() { return RotatingToAngle(0); }
    bool MovingToPos(Vec2 destPos, float speedMultiplier);
    bool MovingToDir(Vec2 direction, float speedMultiplier);

    float CurrentSwimSpeed() const { return _currentSwimSpeed; }
    const Ref<Node>& RotateTransform() const { return _rotateTransform; }

private:
    void OnCreated() override;
    void RampSpeed(float speedMultiplier);

    Ref<CharacterAnimationBase> _characterAnimation;
    Ref<Node> _rotateTransform;
    std::shared_ptr<PondConfigs> _pondConfigs;
    Ref<SceneRoomManager> _roomManager;
    float _angleMax = 80;
    float _angleMin = -80;
    float _targetSwimSpeed = 0;
    float _currentSwimSpeed = 0;
};

} // namespace game
