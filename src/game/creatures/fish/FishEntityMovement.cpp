#include "game/creatures/fish/FishEntityMovement.h"

#include "engine/input/Input.h"
#include "engine/math/Collider.h"
#include "engine/math/Spline.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAnimation.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/creatures/fish/FishEntitySocial.h"
#include "game/creatures/fish/FishEntityTagActions.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/shell/map/effects/DragEntityController.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/routing/SceneRoomRoutineManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/tutorial/SoftGuidance.h"
#include "guidance/GuidanceTargetController.h"

namespace game {
namespace {

const RegisterComponent<FishEntityMovement> REGISTERED;

constexpr float SWIM_SPEED_PER_UNIT = FishConfigs::PIXEL_RATIO;
constexpr float SHORTEST_DIRECTION = 0.00001f;
constexpr float SLOWEST_TURN_SHARE = 0.15f;

Vec2 Unit(Vec2 direction) {
    return glm::length(direction) < SHORTEST_DIRECTION ? Vec2{} : glm::normalize(direction);
}

bool IsNumber(Vec2 point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

/// How far a point in the rock must move to be in the water, from the shortest way out of it. Under a sloping
/// floor or ceiling it moves straight up or down, which is longer by as much as the slope is steep; beside a
/// wall it takes the shortest way.
Vec2 WayOut(Vec2 shortest) {
    const float length = glm::length(shortest);
    if (shortest.y == 0 || std::abs(shortest.y) < 0.5f * length)
        return shortest;
    return {0, length * length / shortest.y};
}

} // namespace

void FishEntityMovement::Describe(Fields<FishEntityMovement>& fields) {
    fields.Optional("speedModifier", &FishEntityMovement::_speedModifier);
}

void FishEntityMovement::Inject(Injector& inject) {
    inject(_fishConfigs, _pondConfigs, _globalEntitySpawner);
    inject.Optional(_targetController);
    inject.Optional(_softGuidance);
    inject.Optional(_dragEntityController);
}

void FishEntityMovement::OnCreated() {
    _parentEntity = GetNode().GetInParents<FishEntity>();
    _animationComp = GetNode().GetInParents<FishEntityAnimation>();
    _dataComp = GetNode().GetInParents<FishEntityData>();
    _newSpeciesSpawnPath = {
        {{0, 1}, 0.5f}, {{-1, 1.1f}, 0.6f}, {{0, 0}, 0.3f}, {{1.7f, 1}, 1.2f}, {{0, 0}, 1}};
}

void FishEntityMovement::Initialise() {
    const EntityStatsItem& species = *_dataComp->SheetData();
    _swimUpRight = _dataComp->HasFlag(FishTags::SwimUpright);
    const float rotate = species.rotSpeed * _fishConfigs->ANGLE_MAX;
    _angleMax = rotate;
    _angleMin = -rotate;
    _normalSwimSpeed = species.speed * SWIM_SPEED_PER_UNIT * _speedModifier;
    _boostSwimSpeed =
        species.speed * SWIM_SPEED_PER_UNIT * _fishConfigs->BOOST_SPEED_MULTIPLIER * _speedModifier;
    _maxSwimSpeed = _fishConfigs->DRAG_SWIM_SPEED * _speedModifier;
    _normalRotateSpeed = rotate;
    _boostRotateSpeed = rotate * _fishConfigs->BOOST_SPEED_MULTIPLIER;
    _maxRotateSpeed = _fishConfigs->DRAG_ROTATE_SPEED;
}

void FishEntityMovement::Update() {
    // Each is looked at once a frame, for all that asks it.
    const bool inSight = InSight();
    const bool hovered = IsHovered();
    _askedForSeconds = inSight && IsAskedForByIdleHint() && !_softGuidance->ShowsTheWay()
                           ? _askedForSeconds + Time::Delta()
                           : 0;
    _hoveredSeconds = hovered ? _hoveredSeconds + Time::Delta() : 0;
    _pace = MoveTowards(_pace, IsReachedFor(hovered, inSight) ? 0.0f : 1.0f, Time::Delta() / HOLD_SECONDS);
}

bool FishEntityMovement::InSight() const {
    const Ref<Camera> camera = Camera::Main();
    return camera && Rect{{}, Screen::Size()}.Contains(camera->WorldToScreenPoint(Position()));
}

bool FishEntityMovement::IsAskedForByIdleHint() const {
    if (!_softGuidance)
        return false;
    const Ref<Node>& hint = _softGuidance->CurrentGuidanceTransform();
    return hint && hint->IsWithin(GetNode());
}

bool FishEntityMovement::IsHovered() const {
    // The mouse that passes over it as the player drags another fish carries that one, and reaches for
    // nothing else: the dragged fish may be brought to bump this one.
    const bool carrying = _dragEntityController && _dragEntityController->DraggingFish();
    const Ref<Node> hovered = Input::Hovered();
    return hovered && hovered->IsWithin(GetNode()) && !carrying;
}

bool FishEntityMovement::IsReachedFor() const {
    return IsReachedFor(IsHovered(), InSight());
}

bool FishEntityMovement::IsReachedFor(bool hovered, bool inSight) const {
    if (!_dataComp->AllDataInitialised || !_dataComp->Interactable())
        return false;
    if (_dataComp->FishState() != FishStates::Relaxing && _dataComp->FishState() != FishStates::Hungry)
        return false;
    // A hop onto a log or back does not stop in the air.
    if (std::dynamic_pointer_cast<FishEntityAmphibiousAction>(_dataComp->ActiveTagAction))
        return false;
    const Node& fish = GetNode();
    // A mouse that stays over it once the reach is done, as it stays where it last pressed, does not park it
    // for good in front of the pot or an egg that the player presses there.
    if (hovered)
        return _hoveredSeconds <= HOVER_HOLD_SECONDS;
    // A fish pointed at out of sight swims on, and may come into view.
    if (!inSight)
        return false;
    if (_targetController && _targetController->ShowsOn(fish))
        return true;
    // An idle hint asks for a fish until the player does what it asks, which they may not want to: it holds
    // the fish only for a person's first reach, and does not park it for good over an egg or the pot that
    // the player reaches for instead.
    // Nor does it hold one behind the HUD, where no finger reaches it: the hint waits for it to swim out, or
    // shows the way to it beyond the edge.
    return IsAskedForByIdleHint() && !_softGuidance->ShowsTheWay() &&
           _askedForSeconds <= IDLE_HINT_HOLD_SECONDS;
}

Vec2 FishEntityMovement::Position() const {
    return GetNode().Position();
}

Ref<Node> FishEntityMovement::RotatingNode() const {
    return _parentEntity->PivotTransform();
}

float FishEntityMovement::GetSwimSpeed(FishSwimTypes type) const {
    switch (type) {
    case FishSwimTypes::Normal: return _normalSwimSpeed;
    case FishSwimTypes::Boost: return _boostSwimSpeed;
    case FishSwimTypes::MaxSpeed: return _maxSwimSpeed;
    }
    Log::Error("Trying to get a swim speed that doesn't exists {}", static_cast<int>(type));
    return _normalSwimSpeed;
}

float FishEntityMovement::GetRotateSpeed(FishSwimTypes type) const {
    switch (type) {
    case FishSwimTypes::Normal: return _normalRotateSpeed;
    case FishSwimTypes::Boost: return _boostRotateSpeed;
    case FishSwimTypes::MaxSpeed: return _maxRotateSpeed;
    }
    Log::Error("Trying to get a rotate speed that doesn't exists {}", static_cast<int>(type));
    return _normalRotateSpeed;
}

float FishEntityMovement::GetDynamicSpeed(float speed, float distance) const {
    const ValueRange& range = _fishConfigs->DYNAMIC_SPEED_MULTIPLIER;
    return speed * std::clamp(distance, range.minValue, range.maxValue);
}

FishEntityMovement::Tilt FishEntityMovement::TransformAngle(Vec2 direction) const {
    const float angle = glm::degrees(std::atan2(direction.y, direction.x));
    if (_swimUpRight && (_dataComp->Dragging() || _dataComp->HaveALeaderUnderDragging()))
        return {angle - 90, FlipDirections::Right};
    if (angle < -90)
        return {std::clamp(angle + 180, _angleMin, _angleMax), FlipDirections::Left};
    if (angle > 90)
        return {std::clamp(angle - 180, _angleMin, _angleMax), FlipDirections::Left};
    return {std::clamp(angle, _angleMin, _angleMax), FlipDirections::Right};
}

bool FishEntityMovement::RotatingToDir(Vec2 direction, std::optional<float> speed) {
    // A fish at rest where it is headed keeps its heading.
    if (glm::length(direction) < SHORTEST_DIRECTION)
        return true;
    const Tilt tilt = TransformAngle(direction);
    if (!_animationComp->FlippingToDirection(tilt.facing))
        return false;
    const Ref<Node> pivot = RotatingNode();
    const float current = pivot->LocalRotation();
    const float gap = std::abs(DeltaAngle(current, tilt.angle));
    const float share = std::clamp(gap / _fishConfigs->ANGLE_MAX, SLOWEST_TURN_SHARE, 1.0f);
    const float step = speed.value_or(_normalRotateSpeed) * share * Time::Delta();
    const float turned =
        gap <= step ? tilt.angle : current + std::copysign(step, DeltaAngle(current, tilt.angle));
    pivot->SetLocalRotation(turned);
    return std::abs(DeltaAngle(turned, tilt.angle)) < ANGLE_TOLERANCE;
}

bool FishEntityMovement::RotatingToPos(Vec2 point, std::optional<float> speed) {
    return RotatingToDir(point - Position(), speed);
}

Vec2 FishEntityMovement::ClosestPosInWater(Vec2 point) const {
    if (const Ref<SceneRoomManager>& rooms = _globalEntitySpawner->GetSceneRoomManager())
        return rooms->GetClosestPosInOpenRoom(point);
    // Before the map has its rooms, the water is all there is.
    const ValueRange& water = _pondConfigs->WATER_LEVEL;
    return {point.x, std::clamp(point.y, water.minValue, water.maxValue)};
}

Vec2 FishEntityMovement::KeptInWater(Vec2 point) const {
    const Ref<BoxCollider>& body = _parentEntity ? _parentEntity->CollisionCollider() : Ref<BoxCollider>();
    if (!body)
        return ClosestPosInWater(point);
    // How far the body reaches below and above the fish's middle, as it lies now.
    const Rect box = body->Bounds();
    const float below = std::max(Position().y - box.min.y, 0.0f);
    const float above = std::max(box.max.y - Position().y, 0.0f);
    // An end of the body in the rock moves the middle out with it. In a gap narrower than the fish both ends
    // push, and it stays between them.
    const Vec2 belly = point - Vec2(0, below);
    const Vec2 back = point + Vec2(0, above);
    const Vec2 shift = WayOut(ClosestPosInWater(belly) - belly) + WayOut(ClosestPosInWater(back) - back);
    // With both ends in the water, so is the middle between them.
    return shift == Vec2{} ? point : ClosestPosInWater(point + shift);
}

void FishEntityMovement::SwimmingToDir(Vec2 direction, std::optional<float> speed, bool wholeBody) {
    _swimSpeed = speed.value_or(_normalSwimSpeed);
    _swimDirection = direction;
    const Vec2 candidate = Position() + Unit(direction) * _swimSpeed * Time::Delta();
    if (!IsNumber(candidate))
        return;
    if (!wholeBody) {
        GetNode().SetPosition(ClosestPosInWater(candidate));
        return;
    }
    // A body that was held against the rock, as the player let go of it there, swims out of it at the fish's
    // own pace rather than jumping.
    const Vec2 kept = KeptInWater(candidate);
    const float most = std::max(_swimSpeed, _normalSwimSpeed) * Time::Delta();
    GetNode().SetPosition(glm::distance(kept, candidate) <= most
                              ? kept
                              : MoveTowards(ClosestPosInWater(candidate), kept, most));
}

bool FishEntityMovement::SwimmingToPos(Vec2 point, std::optional<float> speed, bool inWater) {
    const Vec2 goal = inWater ? KeptInWater(point) : point;
    _swimSpeed = speed.value_or(_normalSwimSpeed) * _pace;
    _swimDirection = goal - Position();
    // The way there may cut a corner of the rock, and a body that turns towards the goal grows taller: each
    // step is kept in the water too, unless that holds the fish back, as at a corner that it must round.
    Vec2 moved = MoveTowards(Position(), goal, _swimSpeed * Time::Delta());
    // A fish held where it is, as a person reaches for it, is not edged on by the keeping.
    if (inWater && moved != Position())
        if (const Vec2 kept = KeptInWater(moved); glm::distance(kept, goal) < glm::distance(Position(), goal))
            moved = kept;
    if (IsNumber(moved))
        GetNode().SetPosition(moved);
    return glm::distance(Position(), goal) < DIST_TOLERANCE;
}

bool FishEntityMovement::SwimmingToDestByPathRoutine(float speed) {
    std::deque<Vec2>& path = _dataComp->PathRoutine;
    if (path.empty())
        return true;
    const Vec2 next = path.front();
    RotatingToPos(next, _normalRotateSpeed);
    if (SwimmingToPos(next, speed))
        path.pop_front();
    return false;
}

bool FishEntityMovement::SwimmingToFoodSpot() {
    return SwimmingToDestByPathRoutine(_boostSwimSpeed);
}

bool FishEntityMovement::FacingFoodSpot() {
    if (!_dataComp->FoodSpotSeatDir)
        return true;
    return RotatingToDir(*_dataComp->FoodSpotSeatDir, _normalRotateSpeed);
}

void FishEntityMovement::StartIdleAtFoodSpot() {
    _animationComp->SequenceAnims({"Hover"});
}

void FishEntityMovement::StartSwimmingToDragPos() {
    _animationComp->SequenceAnims({"Swim"});
    _colliderExtents = _parentEntity->ColliderSize() / 2.0f;
}

void FishEntityMovement::SwimmingToDragPos() {
    if (!_dataComp->DragPos)
        return;
    const Vec2 towards = *_dataComp->DragPos - Position();
    if (std::abs(towards.x) < std::abs(_colliderExtents.x) &&
        std::abs(towards.y) < std::abs(_colliderExtents.y))
        return;
    RotatingToDir(towards, _maxRotateSpeed);
    // The player drags the fish where they want it, down onto the floor or into a corner: only its middle is
    // kept in the water, so that it reaches what lies there.
    SwimmingToDir(towards, GetDynamicSpeed(_maxSwimSpeed, glm::length(towards)), false);
}

void FishEntityMovement::StartWanderingInSwimLane() {
    const LaneSpan span = _laneSpan.value_or(LaneSpan{});
    _swimLaneRatio = Random::Range(span.ratioMin, span.ratioMax);
    _swimLaneDirection = Random::Range(0, 100) < 51 ? 1 : -1;
    _swimLaneYOffset = _fishConfigs->SWIM_LANE_OFFSET.RandomValue();
    // The offset of a visit can carry a lane that runs near the floor or a ledge into the rock: it is drawn
    // in until the lane, so moved, keeps to the water.
    for (int tries = 0; tries < LANE_OFFSET_TRIES && !LaneKeepsToWater(); ++tries)
        _swimLaneYOffset = tries + 1 < LANE_OFFSET_TRIES ? _swimLaneYOffset / 2 : 0;
    _animationComp->SequenceAnims({"Swim"});
}

bool FishEntityMovement::LaneKeepsToWater() const {
    if (!_laneSpan || !_laneSpan->spline)
        return true;
    const ValueRange& water = _pondConfigs->WATER_LEVEL;
    for (int sample = 0; sample <= LANE_WATER_SAMPLES; ++sample) {
        const float ratio = Lerp(_laneSpan->ratioMin, _laneSpan->ratioMax,
                                 static_cast<float>(sample) / static_cast<float>(LANE_WATER_SAMPLES));
        const Vec2 point = _laneSpan->spline->PointAt(ratio) + _laneSpan->offset;
        const Vec2 shifted{point.x, std::clamp(point.y + _swimLaneYOffset, water.minValue, water.maxValue)};
        if (glm::distance(ClosestPosInWater(shifted), shifted) > LANE_ROCK_TOLERANCE)
            return false;
    }
    return true;
}

void FishEntityMovement::SwimmingInSwimLane(float targetSpeed) {
    if (!_laneSpan || !_laneSpan->spline)
        return;
    const float speed = MoveTowards(_swimSpeed, targetSpeed, _fishConfigs->SPEED_CHANGE_RATE * Time::Delta());
    if (!SwimmingToDestByPathRoutine(speed))
        return;
    if (_swimLaneRatio >= _laneSpan->ratioMax - SWIM_LANE_RATIO_TOLERANCE)
        _swimLaneDirection = -1;
    else if (_swimLaneRatio <= _laneSpan->ratioMin + SWIM_LANE_RATIO_TOLERANCE)
        _swimLaneDirection = 1;
    const Spline& spline = *_laneSpan->spline;
    _swimLaneRatio =
        spline.Walk(_swimLaneRatio, speed * _pace * Time::Delta() * static_cast<float>(_swimLaneDirection));
    const Vec2 target = spline.PointAt(_swimLaneRatio) + _laneSpan->offset + Vec2(0, _swimLaneYOffset);
    RotatingToPos(target, _normalRotateSpeed);
    SwimmingToPos(target, speed);
}

bool FishEntityMovement::FollowingTarget() {
    const Ref<Node>& point = _dataComp->FollowingTransform;
    if (!point)
        return true;
    const Vec2 target = point->Position();
    if (const Ref<FishEntityLeaderAI>& leader = _dataComp->FollowingLeader)
        if (const Ref<FishEntityMovement> ahead = leader->GetNode().Get<FishEntityMovement>();
            ahead && !SharesRoomWith(*ahead))
            return FollowingIntoRoomOf(target);
    if (std::exchange(_isFollowingByRoute, false) && !_dataComp->PathRoutine.empty() &&
        _dataComp->PathRoutine.back() == _routeEnd)
        _dataComp->PathRoutine.clear();
    RotatingToPos(target, _normalRotateSpeed);
    SwimmingToPos(target, GetDynamicSpeed(_normalSwimSpeed, glm::distance(Position(), target)));
    // The leader moves each frame, and one held against the rock leaves its followers no nearer way: they are
    // kept in the water wherever that leaves them.
    GetNode().SetPosition(KeptInWater(Position()));
    return true;
}

bool FishEntityMovement::FollowingIntoRoomOf(Vec2 target) {
    // A leader in another room is reached by the way between the rooms, as a fish goes to a lane there, and
    // not through the rock.
    std::deque<Vec2>& path = _dataComp->PathRoutine;
    // A path that ends elsewhere was set for something else since.
    if (!_isFollowingByRoute || path.empty() || path.back() != _routeEnd) {
        const Ref<SceneRoomRoutineManager>& routes = _globalEntitySpawner->GetRoutineManager();
        if (!routes)
            return false;
        const std::vector<Vec2> route = routes->GetRoutine(Position(), target);
        path.assign(route.begin(), route.end());
        _isFollowingByRoute = true;
        _routeEnd = route.back();
    }
    SwimmingToDestByPathRoutine(GetDynamicSpeed(_normalSwimSpeed, glm::distance(Position(), target)));
    return true;
}

int FishEntityMovement::RoomID() const {
    if (_roomFrame != Time::FrameCount()) {
        const Ref<SceneRoomManager>& rooms = _globalEntitySpawner->GetSceneRoomManager();
        _roomID = rooms ? rooms->GetClosestRoomID(Position()) : -1;
        _roomFrame = Time::FrameCount();
    }
    return _roomID;
}

void FishEntityMovement::FleeingAway() {
    if (!_dataComp->AvoidTransform)
        return;
    const Vec2 away = Position() - _dataComp->AvoidTransform->Position();
    RotatingToDir(away, _normalRotateSpeed);
    SwimmingToDir(away, _boostSwimSpeed);
}

bool FishEntityMovement::SlowingDown() {
    const float speed = MoveTowards(_swimSpeed, 0, _fishConfigs->SPEED_CHANGE_RATE * Time::Delta());
    RotatingToDir(_swimDirection, _normalRotateSpeed);
    SwimmingToDir(_swimDirection, speed);
    return std::abs(speed) < SPEED_TOLERANCE;
}

void FishEntityMovement::FollowNewSpeciesSpawnSequence() {
    _dataComp->ChangeFishState(FishStates::ManualControl);
    _manualControlTime = 0;
    _manualControlIndex = 0;
    _manualControlReturnState = FishStates::Hungry;
}

bool FishEntityMovement::FollowManuallySetDirections() {
    _manualControlTime += Time::Delta();
    if (_manualControlIndex < std::ssize(_newSpeciesSpawnPath) &&
        _manualControlTime >= _newSpeciesSpawnPath[_manualControlIndex].second) {
        _manualControlTime = 0;
        ++_manualControlIndex;
    }
    if (_manualControlIndex >= std::ssize(_newSpeciesSpawnPath))
        return true;
    const auto& [direction, seconds] = _newSpeciesSpawnPath[_manualControlIndex];
    _swimDirection = direction;
    RotatingToDir(direction, _normalRotateSpeed);
    SwimmingToDir(direction, _normalSwimSpeed * (1 - _manualControlTime / (1.5f * seconds)));
    return false;
}

FishStates FishEntityMovement::StartManualControl() const {
    return _manualControlReturnState == FishStates::ManualControl ? FishStates::Relaxing
                                                                  : _manualControlReturnState;
}

void FishEntityMovement::EndManualControl() {
    _manualControlTime = 0;
    _manualControlIndex = 0;
}

} // namespace game
