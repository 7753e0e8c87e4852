#pragma once

#include "foundation/data/UserGameDataBase.h"
#include "game/data/save/buckets/AchievementDataBucket.h"
#include "game/data/save/buckets/BuffDataBucket.h"
#include "game/data/save/buckets/CollectionDataBucket.h"
#include "game/data/save/buckets/EventDataBucket.h"
#include "game/data/save/buckets/ForcedItemDataBucket.h"
#include "game/data/save/buckets/GoalDataBucket.h"
#include "game/data/save/buckets/HCCharacterDataBucket.h"
#include "game/data/save/buckets/ItemBucket.h"
#include "game/data/save/buckets/LeaderboardDataBucket.h"
#include "game/data/save/buckets/MapBucket.h"
#include "game/data/save/buckets/MissionDataBucket.h"
#include "game/data/save/buckets/NewsDataBucket.h"
#include "game/data/save/buckets/ShopBucket.h"
#include "game/data/save/buckets/TimeBucket.h"
#include "game/data/save/buckets/TutorialDataBucket.h"
#include "game/data/save/buckets/UserDataBucket.h"
#include "game/data/save/buckets/VideoAdsDataBucket.h"
#include "game/data/save/entities/EntityBucket.h"
#include "game/data/save/entities/StoredEntityBucket.h"

namespace game {

/// The player's whole saved game. There is one, for as long as the program runs, and the managers change
/// it in place. Reading replaces the contents of each bucket that the text names; the buckets never move.
class PeloraGameData final : public UserGameData<PeloraGameData> {
public:
    PeloraGameData() : UserGameData("PeloraGameData.json") {}
    static void Describe(Fields<PeloraGameData>& fields);

    /// Brings a save from before the per-kind entity records up to date.
    void ConvertLegacyData();

    EntityBucket entityData;
    MapBucket mapData;
    ItemBucket itemData;
    CollectionDataBucket collectionData;
    UserDataBucket userData;
    GoalDataBucket goalData;
    ForcedItemDataBucket forcedItemData;
    MissionDataBucket missionData;
    TimeBucket timeData;
    ShopBucket shopData;
    StoredEntityBucket storedData;
    TutorialDataBucket tutorialData;
    BuffDataBucket buffData;
    HCCharacterDataBucket hcCharacterData;
    AchievementDataBucket achievementData;
    EventDataBucket eventData;
    NewsDataBucket newsData;
    /// Null unless an older save brought it.
    std::optional<LegacyStoredEntities> storedEntityData;
    VideoAdsDataBucket videoAdsDataBucket;
    LeaderboardDataBucket leaderboardData;

protected:
    void AddDataBuckets(std::vector<IDataBucket*>& dataBuckets) override;
};

} // namespace game
