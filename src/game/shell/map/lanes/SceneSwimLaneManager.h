#pragma once

#include "game/data/IManualStartManager.h"

namespace engine {
class Spline;
}

namespace game {

class ISwimLaneCustomer;
class SceneExpansionManager;
class SceneRoomManager;
class SceneSwimLaneManager;

/// One lane that fish swim along, and the stretch of it that lies in open rooms.
struct SwimLaneInfo {
    std::string ToString() const;

    int LaneID = 0;
    Ref<Spline> SplineContainer;
    /// The lane's curve is in its own space; this takes a point of it into the world.
    Vec2 SplinePos{};
    float AvailableRatioMin = 0;
    float AvailableRatioMax = 0;
    int AvailableLength = 0;
    bool Available = false;

    /// The world point at that fraction of the curve.
    Vec2 PointAt(float ratio) const;
};

/// The curves of the lanes in the map.
class SceneSwimLaneMono final : public Component {
public:
    static void Describe(Fields<SceneSwimLaneMono>& fields);

    void StartUp();

    std::vector<Ref<Spline>> SwimlaneSplines;
    Ref<Spline> SwimlaneSplineAroundFoodPot1;

private:
    void Inject(Injector& inject) override { inject(_swimLaneManager); }

    Ref<SceneSwimLaneManager> _swimLaneManager;
};

/// Spreads the fish that have nothing to do over the lanes, where there is most room on them.
class SceneSwimLaneManager final : public Object, public IManualStartManager {
public:
    static constexpr float SPLINE_RATIO_WALK_STEP = 0.025f;
    /// The length that each fish on a lane takes away from its score.
    static constexpr int CUSTOM_PRIVATE_SPACE = 10;
    static constexpr int FOOD_POT_LANE_ID = 101;

    void InitSwimLaneMono(const SceneSwimLaneMono& swimLaneMono);
    Task<> ManualStart(CancellationToken token) override;
    void CleanUp() override {}

    void RefreshSwimLaneInfo();
    bool SplineLerpAccessable(const SwimLaneInfo& swimLaneInfo, float splineRatio) const;
    /// Throws when the customer wants an ordinary lane and none is open.
    void BookSwimLane(const ISwimLaneCustomer& customer, SwimLaneInfo& swimLaneInfo);
    void LeaveLane(int laneID);
    std::vector<SwimLaneInfo> SwimLaneInfoList() const;
    const SwimLaneInfo& FoodPotLane() const { return _swimLaneAroundFoodPot1; }
    int UserCount(int laneID) const {
        return _laneUserNumDict.contains(laneID) ? _laneUserNumDict.at(laneID) : 0;
    }

private:
    void Inject(Injector& inject) override { inject(_roomManager, _expansionManager); }
    void OnRoomUnlocked(int) { RefreshSwimLaneInfo(); }

    OrderedMap<int, SwimLaneInfo> _swimLaneInfoDict;
    OrderedMap<int, int> _laneUserNumDict;
    SwimLaneInfo _swimLaneAroundFoodPot1;
    Ref<SceneRoomManager> _roomManager;
    Ref<SceneExpansionManager> _expansionManager;
};

} // namespace game
