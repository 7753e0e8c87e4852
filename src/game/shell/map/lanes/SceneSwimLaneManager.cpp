/*
 * Keeps the swim lanes, works out which stretch of each lies in accessible rooms, and hands lanes
 * out to fish. The scene component passes its curves in first; room events then trigger the walk
 * along each curve that opens lanes for booking. Booking weighs a lane's open length against its
 * number of users, and leaving a lane lowers that number again. Until the first refresh has run,
 * no lane is open.
 */
#include "game/shell/map/lanes/SceneSwimLaneManager.h"

#include "engine/math/Spline.h"
#include "game/shell/map/rooms/SceneExpansionManager.h"
#include "game/shell/map/rooms/SceneRoomManager.h"
#include "game/world/EntityInterfaces.h"

namespace game {
namespace {

const RegisterComponent<SceneSwimLaneMono> REGISTERED;

// The node's position is read once, so a lane does not follow a node that is moved later. Fields
// not named here keep their defaults, which leaves the lane closed.
SwimLaneInfo MakeLane(int laneID, const Ref<Spline>& spline) {
    return {.LaneID = laneID, .SplineContainer = spline, .SplinePos = spline->GetNode().Position()};
}

/// In 1 of about 5 bookings a fish takes the second best lane, so that the best does not crowd.
constexpr int SECOND_LANE_CHANCE = 20;

} // namespace

std::string SwimLaneInfo::ToString() const {
    return fmt::format("LaneID: {0}, AvailableRatioMin: {1}, AvailableRatioMax: {2}, AvailableLength: {3}, "
                       "Available: {4}",
                       LaneID, AvailableRatioMin, AvailableRatioMax, AvailableLength, Available);
}

Vec2 SwimLaneInfo::PointAt(float ratio) const {
    return SplineContainer->PointAt(ratio) + SplinePos;
}

void SceneSwimLaneMono::Describe(Fields<SceneSwimLaneMono>& fields) {
    fields.Add("lanes", &SceneSwimLaneMono::SwimlaneSplines);
    fields.Add("aroundFoodPot", &SceneSwimLaneMono::SwimlaneSplineAroundFoodPot1);
}

void SceneSwimLaneMono::StartUp() {
    _swimLaneManager->InitSwimLaneMono(*this);
}

// Starts over each time: old lanes and user counts are dropped. Ids are places in the list,
// counted from 0, so the food pot's 101 stays distinct while the list holds no more than 101
// lanes.
void SceneSwimLaneManager::InitSwimLaneMono(const SceneSwimLaneMono& swimLaneMono) {
    _swimLaneInfoDict.clear();
    _laneUserNumDict.clear();
    for (size_t i = 0; i < swimLaneMono.SwimlaneSplines.size(); ++i) {
        const int lane = static_cast<int>(i);
        _laneUserNumDict[lane] = 0;
        _swimLaneInfoDict[lane] = MakeLane(lane, swimLaneMono.SwimlaneSplines[i]);
    }
    _swimLaneAroundFoodPot1 = MakeLane(FOOD_POT_LANE_ID, swimLaneMono.SwimlaneSplineAroundFoodPot1);
}

// Not a coroutine: Cancelled is thrown by the call itself, before anything is subscribed, and not
// through the returned task.
Task<> SceneSwimLaneManager::ManualStart(CancellationToken token) {
    if (token.IsCancelled())
        throw Cancelled();
    _expansionManager->OnRoomInitiated.Add(this, &SceneSwimLaneManager::RefreshSwimLaneInfo);
    _expansionManager->OnRoomUnlocked.Add(this, &SceneSwimLaneManager::OnRoomUnlocked);
    return {};
}

void SceneSwimLaneManager::RefreshSwimLaneInfo() {
    // Finds the first open stretch only; a later one behind a closed room is ignored. Open from
    // 0.2 to 0.6 on a curve of length 52 gives a span of about 0.4 and a length of 20. With
    // nothing open, the minimum ends at 1 and the maximum at 0, so the span is -1 and the lane is
    // closed.
    for (auto& [id, lane] : _swimLaneInfoDict) {
        // The sums stay in single precision, as the lanes were laid out for.
        float r = 0;
        while (r < 1 && !SplineLerpAccessable(lane, r))
            r += SPLINE_RATIO_WALK_STEP;
        float r2 = r + SPLINE_RATIO_WALK_STEP;
        float max = 0;
        while (r2 <= 1) {
            if (!SplineLerpAccessable(lane, r2))
                break;
            max = r2;
            r2 += SPLINE_RATIO_WALK_STEP;
        }
        lane.AvailableRatioMin = std::clamp(r, 0.0f, 1.0f);
        lane.AvailableRatioMax = std::clamp(max, 0.0f, 1.0f);
        const float span = lane.AvailableRatioMax - lane.AvailableRatioMin;
        lane.AvailableLength = static_cast<int>(span * lane.SplineContainer->Length());
        lane.Available = span > SPLINE_RATIO_WALK_STEP;
    }
    SwimLaneInfo& around = _swimLaneAroundFoodPot1;
    // This lane counts as open over its whole length, without asking the rooms.
    if (around.SplineContainer) {
        around.AvailableRatioMin = 0;
        around.AvailableRatioMax = 1;
        around.AvailableLength = static_cast<int>(around.SplineContainer->Length());
        around.Available = true;
    }
}

bool SceneSwimLaneManager::SplineLerpAccessable(const SwimLaneInfo& swimLaneInfo, float splineRatio) const {
    return _roomManager->IsPositionAccessible(swimLaneInfo.PointAt(splineRatio));
}

void SceneSwimLaneManager::BookSwimLane(const ISwimLaneCustomer& customer, SwimLaneInfo& swimLaneInfo) {
    if (customer.LanePreference() == LanePreferences::AroundFoodPot1) {
        // Food pot users are not counted, so this lane never fills up.
        swimLaneInfo = _swimLaneAroundFoodPot1;
        return;
    }
    std::vector<std::pair<int, int>> scored;
    for (const auto& [id, lane] : _swimLaneInfoDict)
        if (lane.Available)
            scored.emplace_back(id, lane.AvailableLength - CUSTOM_PRIVATE_SPACE * _laneUserNumDict.at(id));
    // A lane of 100 with three users scores 70 and loses to an empty one of 80. Scores may fall
    // below zero and still win, and equal scores keep the map's order.
    std::ranges::stable_sort(scored, std::greater{}, &std::pair<int, int>::second);
    if (scored.empty())
        throw std::logic_error("No swim lane is open to book");
    int chosen = scored.front().first;
    if (scored.size() >= 2 && Random::Range(0, 100) <= SECOND_LANE_CHANCE)
        chosen = scored[1].first;
    ++_laneUserNumDict.at(chosen);
    // The customer gets a copy, which later refreshes do not change.
    swimLaneInfo = _swimLaneInfoDict.at(chosen);
}

// Call it once for each booking, as the count feeds the score. Ids without a count are passed
// over.
void SceneSwimLaneManager::LeaveLane(int laneID) {
    if (_laneUserNumDict.contains(laneID))
        --_laneUserNumDict.at(laneID);
}

std::vector<SwimLaneInfo> SceneSwimLaneManager::SwimLaneInfoList() const {
    return _swimLaneInfoDict.Values();
}

} // namespace game
