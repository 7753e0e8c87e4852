/*
 * Describes the mission save as nested records: the bucket holds a `MissionInfo` for each running
 * mission, that may hold `MissionArgs`, and those may hold photo contents by key. Each level lists
 * only its own members.
 */
#include "game/data/save/buckets/MissionDataBucket.h"

namespace game {

void MissionPhotoContents::Describe(Fields<MissionPhotoContents>& fields) {
    fields.Add("quantity", &MissionPhotoContents::quantity);
    fields.Add("setID", &MissionPhotoContents::setID);
    fields.Add("entityType", &MissionPhotoContents::entityType);
}

void MissionArgs::Describe(Fields<MissionArgs>& fields) {
    fields.Add("goalNum", &MissionArgs::goalNum);
    fields.Add("harvesterName", &MissionArgs::harvesterName);
    // This key is capitalised unlike its neighbours, and must match what saves already contain.
    fields.Add("MissionPhotoContents", &MissionArgs::missionPhotoContents);
}

void MissionInfo::Describe(Fields<MissionInfo>& fields) {
    fields.Add("textIndex", &MissionInfo::textIndex);
    fields.Add("complete", &MissionInfo::complete);
    fields.Add("missionEnt", &MissionInfo::missionEnt);
    fields.Add("timeStarted", &MissionInfo::timeStarted);
    fields.Add("shown", &MissionInfo::shown);
    fields.Add("progressNum", &MissionInfo::progressNum);
    fields.Add("hasBeenViewed", &MissionInfo::hasBeenViewed);
    // Optional, so a mission without arguments stays distinct from one whose arguments are all at
    // their defaults.
    fields.Add("args", &MissionInfo::args);
}

void MissionDataBucket::Describe(Fields<MissionDataBucket>& fields) {
    fields.Add("completedMissionCounts", &MissionDataBucket::completedMissionCounts);
    fields.Add("currentMissionData", &MissionDataBucket::currentMissionData);
    fields.Add("lastCyclicMissionEndDate", &MissionDataBucket::lastCyclicMissionEndDate);
    fields.Add("startMission", &MissionDataBucket::startMission);
    // Run once the whole bucket is read, so that users of the running missions can follow each
    // pointer without a test.
    fields.AfterRead([](MissionDataBucket& bucket) { DropNulls(bucket.currentMissionData); });
}

void MissionDataBucket::Clear() {
    *this = {};
    // Has to follow the reset, which leaves this optional without a value.
    lastCyclicMissionEndDate = "";
}

} // namespace game
