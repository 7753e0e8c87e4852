#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

struct LastDeviceInfo {
    static void Describe(Fields<LastDeviceInfo>& fields);

    std::optional<std::string> manufacturer;
    std::optional<std::string> product;
    std::optional<std::string> model;
};

/// Has no members, and is written as an empty object.
struct DailyEventTicketCount {
    static void Describe(Fields<DailyEventTicketCount>&) {}
};

struct ShopDealTimesShown {
    static void Describe(Fields<ShopDealTimesShown>& fields);

    int64_t timeShown = 0;
};

struct DailyOffers {
    static void Describe(Fields<DailyOffers>& fields);

    int64_t numPacks = 0;
    int64_t offerEndTime = 0;
    int64_t displayOrder = 0;
    int64_t listIndex = 0;
    bool limited = false;
};

struct ShopDealDailyOffers {
    static void Describe(Fields<ShopDealDailyOffers>& fields);

    std::optional<OrderedMap<std::string, DailyOffers>> offers;
};

/// One member for each of the maker's other games.
struct ShelfTextEventIDs {
    static void Describe(Fields<ShelfTextEventIDs>& fields);

    std::optional<std::string> quenby;
    std::optional<std::string> kettleby;
    std::optional<std::string> dunmore;
    std::optional<std::string> pawtrell;
    int64_t ashgrove = 0;
};

/// The members of the user bucket that no rule reads any more. They are carried so that a save keeps them.
struct RetiredUserData {
    static void Describe(Fields<RetiredUserData>& fields);

    /// Turns every null into an empty text or record, as a wiped save has them.
    void FillBlanks();

    double schemaVersion = 0;
    int64_t timeStarted = 0;
    int64_t numSessions = 0;
    int64_t appRateRequestedTime = 0;
    int64_t goldenClamTimeStamp = 0;
    int64_t clamsSeen = 0;
    int64_t chestClamTimeStamp = 0;
    int64_t socialGuiOpened = 0;
    int64_t photosTaken = 0;
    int64_t visitingFishTimeStamp = 0;
    int64_t shopVersion = 0;
    int64_t itemStickerModStamp = 0;
    int64_t itemUpgradeModStamp = 0;
    int64_t limitedDecorWeek = 0;
    bool demo = false;
    bool appRated = false;
    bool inventoryFullShown = false;
    bool shopVisited = false;
    std::optional<std::string> lastMap;
    std::optional<LastDeviceInfo> lastDeviceInfo;
    std::optional<DailyEventTicketCount> surveysDone;
    std::optional<DailyEventTicketCount> videosWatched;
    std::optional<DailyEventTicketCount> omniataKeysReceived;
    std::optional<DailyEventTicketCount> giftsSent;
    std::optional<DailyEventTicketCount> failedGiftData;
    std::optional<DailyEventTicketCount> queuedPurchases;
    std::optional<DailyEventTicketCount> shopDealShowTimes;
    std::optional<ShopDealTimesShown> shopDealTimesShown;
    std::optional<ShopDealDailyOffers> shopDealDailyOffers;
    std::optional<ShelfTextEventIDs> shelfTextEventIDs;
};

} // namespace game
