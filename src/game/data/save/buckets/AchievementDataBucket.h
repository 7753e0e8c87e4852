#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// The running totals that achievements are measured against.
class AchievementDataBucket final : public IDataBucket {
public:
    static void Describe(Fields<AchievementDataBucket>& fields);

    // Each of these counts an id only the first time that it is given.
    void CheckIfAddDiscoveredSetCount(const std::string& setID) {
        discoveredSetCount += _discoveredSetMarkers.insert(setID);
    }
    void CheckIfAddEstablishedSetCount(const std::string& setID) {
        establishedSetCount += _establishedSetMarkers.insert(setID);
    }
    void CheckIfAddThrivingSetCount(const std::string& setID) {
        thrivingSetCount += _thrivingSetMarkers.insert(setID);
    }
    void CheckIfAddDiscoveredDecorCount(const std::string& decorID) {
        discoveredDecorCount += _discoveredDecorMarkers.insert(decorID);
    }

    /// Keeps the time of the last login.
    void Clear() override { lastLoginTimeStamp = std::exchange(*this, {}).lastLoginTimeStamp; }

    int64_t lastLoginTimeStamp = 0;
    int loginDaysCount = 1;
    int loginDaysInRowCount = 1;
    int64_t fishFedCount = 0;
    int64_t fishReleasedCount = 0;
    int discoveredSetCount = 0;
    int establishedSetCount = 0;
    int thrivingSetCount = 0;
    int discoveredDecorCount = 0;
    bool achievementLaunchRetrieved = false;

private:
    IDSet _discoveredSetMarkers;
    IDSet _establishedSetMarkers;
    IDSet _thrivingSetMarkers;
    IDSet _discoveredDecorMarkers;
};

} // namespace game
