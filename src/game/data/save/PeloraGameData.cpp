/*
 * Ties each part of the saved game to its key in the text, moves old stored-entity records into
 * their present place, and hands the buckets to the base class. Describe and AddDataBuckets are
 * two separate lists that nothing keeps in step, so a new bucket has to be considered for both.
 * ConvertLegacyData works on members that Describe has filled, so it belongs after a read.
 */
#include "game/data/save/PeloraGameData.h"

namespace game {

namespace {

/// The bucket is read as a new one, so that nothing of another player's survives in a member that the text
/// lacks.
template <class Bucket>
void AddBucket(Fields<PeloraGameData>& fields, std::string key, Bucket PeloraGameData::* bucket) {
    // The read bucket is moved into the existing member, so its address stays the same for whoever
    // holds a reference to it. The lambda captures the member pointer by value because it may run
    // after this function has returned.
    fields.Property<Bucket>(std::move(key), bucket,
                            [bucket](PeloraGameData& save, Bucket read) { save.*bucket = std::move(read); });
}

} // namespace

void PeloraGameData::Describe(Fields<PeloraGameData>& fields) {
    AddBucket(fields, "entityData", &PeloraGameData::entityData);
    AddBucket(fields, "mapData", &PeloraGameData::mapData);
    // The key is what saves on disk contain and need not match the member name, so renaming a key
    // would orphan the data stored under it.
    AddBucket(fields, "items", &PeloraGameData::itemData);
    AddBucket(fields, "collectionData", &PeloraGameData::collectionData);
    AddBucket(fields, "userData", &PeloraGameData::userData);
    AddBucket(fields, "goalData", &PeloraGameData::goalData);
    AddBucket(fields, "forcedItemData", &PeloraGameData::forcedItemData);
    AddBucket(fields, "missionData", &PeloraGameData::missionData);
    AddBucket(fields, "timeData", &PeloraGameData::timeData);
    AddBucket(fields, "shopData", &PeloraGameData::shopData);
    AddBucket(fields, "storedData", &PeloraGameData::storedData);
    AddBucket(fields, "tutorialData", &PeloraGameData::tutorialData);
    AddBucket(fields, "buffData", &PeloraGameData::buffData);
    AddBucket(fields, "hcCharacterData", &PeloraGameData::hcCharacterData);
    AddBucket(fields, "achievementData", &PeloraGameData::achievementData);
    AddBucket(fields, "eventData", &PeloraGameData::eventData);
    AddBucket(fields, "newsData", &PeloraGameData::newsData);
    // Added directly because it is an optional legacy record and not a bucket.
    fields.Add("storedEntityData", &PeloraGameData::storedEntityData).OmitNull();
    AddBucket(fields, "fyberVideoData", &PeloraGameData::videoAdsDataBucket);
    AddBucket(fields, "leaderboardData", &PeloraGameData::leaderboardData);
}

void PeloraGameData::ConvertLegacyData() {
    entityData.ConvertLegacyData();
    mapData.ConvertLegacyData();
    // The old records are passed on here, so this must come before they are cleared below.
    storedData.ConvertLegacyData(storedEntityData);
    if (storedEntityData)
        storedEntityData->clear();
}

void PeloraGameData::AddDataBuckets(std::vector<IDataBucket*>& dataBuckets) {
    // The pity counters are left out on purpose: they outlast a reset.
    dataBuckets.insert(dataBuckets.end(),
                       {&entityData, &mapData, &itemData, &collectionData, &userData, &goalData, &missionData,
                        &timeData, &shopData, &storedData, &tutorialData, &videoAdsDataBucket, &buffData,
                        &eventData, &newsData, &hcCharacterData, &achievementData, &leaderboardData});
}

} // namespace game
