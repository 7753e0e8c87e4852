#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

struct MissionPhotoContents {
    static void Describe(Fields<MissionPhotoContents>& fields);

    int quantity = 0;
    std::optional<std::string> setID;
    std::optional<std::string> entityType;
};

struct MissionArgs {
    static void Describe(Fields<MissionArgs>& fields);

    int goalNum = 0;
    std::optional<std::string> harvesterName;
    std::optional<OrderedMap<std::string, MissionPhotoContents>> missionPhotoContents;
};

/// The saved side of one running mission.
struct MissionInfo {
    static void Describe(Fields<MissionInfo>& fields);

    int textIndex = 0;
    bool complete = false;
    std::optional<std::string> missionEnt;
    int timeStarted = 0;
    bool shown = false;
    int progressNum = 0;
    bool hasBeenViewed = false;
    std::optional<MissionArgs> args;
};

/// The missions that are running and those that have been done, by mission id.
struct MissionDataBucket final : IDataBucket {
    static void Describe(Fields<MissionDataBucket>& fields);

    void Clear() override;

    Counts completedMissionCounts;
    RecordMap<MissionInfo> currentMissionData;
    /// Only carried.
    std::optional<std::string> lastCyclicMissionEndDate;
    /// A mission is due to be started.
    bool startMission = false;
};

} // namespace game
