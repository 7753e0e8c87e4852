#include "game/creatures/fish/FishEntityMovement.h"

#include "engine/math/Spline.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAnimation.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"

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

} // namespace

void FishEntityMovement::Describe(Fields<FishEntityMovement>& fields) {
    fields.Optional("speedModifier", &FishEntityMovement::_speedModifier);
}

void FishEntityMovement::Inject(Injector& inject) {
    inject(_fishConfigs, _pondConfigs, _globalEntitySpawner);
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

void FishEntityMovement::SwimmingToDir(Vec2 direction, std::optional<float> speed) {
    _swimSpeed = speed.value_or(_normalSwimSpeed);
    _swimDirection = direction;
    const Vec2 candidate = Position() + Unit(direction) * _swimSpeed * Time::Delta();
    if (IsNumber(candidate))
        GetNode().SetPosition(ClosestPosInWater(candidate));
}

bool FishEntityMovement::SwimmingToPos(Vec2 point, std::optional<float> speed) {
    _swimSpeed = speed.value_or(_normalSwimSpeed);
    _swimDirection = point - Position();
    const Vec2 moved = MoveTowards(Position(), point, _swimSpeed * Time::Delta());
    if (IsNumber(moved))
        GetNode().SetPosition(moved);
    return glm::distance(Position(), point) < DIST_TOLERANCE;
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
    SwimmingToDir(towards, GetDynamicSpeed(_maxSwimSpeed, glm::length(towards)));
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
        spline.Walk(_swimLaneRatio, speed * Time::Delta() * static_cast<float>(_swimLaneDirection));
    const Vec2 point = spline.PointAt(_swimLaneRatio);
    const ValueRange& water = _pondConfigs->WATER_LEVEL;
    const Vec2 target{
        point.x + _laneSpan->offset.x,
        std::clamp(point.y + _laneSpan->offset.y + _swimLaneYOffset, water.minValue, water.maxValue)};
    RotatingToPos(target, _normalRotateSpeed);
    SwimmingToPos(target, speed);
}

void FishEntityMovement::FollowingTarget() {
    const Ref<Node>& point = _dataComp->FollowingTransform;
    if (!point)
        return;
    const ValueRange& water = _pondConfigs->WATER_LEVEL;
    const Vec2 target{point->Position().x, std::clamp(point->Position().y, water.minValue, water.maxValue)};
    RotatingToPos(target, _normalRotateSpeed);
    SwimmingToPos(target, GetDynamicSpeed(_normalSwimSpeed, glm::distance(Position(), target)));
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
