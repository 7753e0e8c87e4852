/*
 * Carries old user data through a load and a save. The nested records each describe themselves,
 * and `RetiredUserData` ties them together under one flat list of keys. `FillBlanks` is the only
 * step that changes values, and it touches nothing but the optional members.
 */
#include "game/data/save/buckets/RetiredUserData.h"

namespace game {

// All three texts may be null, and remain so even after `FillBlanks` creates the record around
// them.
void LastDeviceInfo::Describe(Fields<LastDeviceInfo>& fields) {
    fields.Add("manufacturer", &LastDeviceInfo::manufacturer);
    fields.Add("product", &LastDeviceInfo::product);
    fields.Add("model", &LastDeviceInfo::model);
}

void ShopDealTimesShown::Describe(Fields<ShopDealTimesShown>& fields) {
    fields.Add("timeShown", &ShopDealTimesShown::timeShown);
}

void DailyOffers::Describe(Fields<DailyOffers>& fields) {
    fields.Add("numPacks", &DailyOffers::numPacks);
    fields.Add("offerEndTime", &DailyOffers::offerEndTime);
    fields.Add("displayOrder", &DailyOffers::displayOrder);
    fields.Add("listIndex", &DailyOffers::listIndex);
    fields.Add("limited", &DailyOffers::limited);
}

void ShopDealDailyOffers::Describe(Fields<ShopDealDailyOffers>& fields) {
    // The key is part of the saved format and must keep this exact spelling, although the member
    // is simply `offers`. The map is optional, so null and an empty map are different states.
    fields.Add("shopDeaOffers", &ShopDealDailyOffers::offers);
}

void ShelfTextEventIDs::Describe(Fields<ShelfTextEventIDs>& fields) {
    fields.Add("Quenby", &ShelfTextEventIDs::quenby);
    fields.Add("Kettleby", &ShelfTextEventIDs::kettleby);
    fields.Add("Dunmore", &ShelfTextEventIDs::dunmore);
    fields.Add("Pawtrell", &ShelfTextEventIDs::pawtrell);
    // A plain integer that starts at 0, whereas the four above are texts that may be null.
    fields.Add("Ashgrove", &ShelfTextEventIDs::ashgrove);
}

void RetiredUserData::Describe(Fields<RetiredUserData>& fields) {
    // The one floating-point member; the other numbers here are 64-bit integers.
    fields.Add("schemaVersion", &RetiredUserData::schemaVersion);
    fields.Add("timeStarted", &RetiredUserData::timeStarted);
    fields.Add("numSessions", &RetiredUserData::numSessions);
    fields.Add("appRateRequestedTime", &RetiredUserData::appRateRequestedTime);
    fields.Add("goldenClamTimeStamp", &RetiredUserData::goldenClamTimeStamp);
    fields.Add("clamsSeen", &RetiredUserData::clamsSeen);
    fields.Add("chestClamTimeStamp", &RetiredUserData::chestClamTimeStamp);
    // Key and member differ in case, and it is the key that has to match stored data.
    fields.Add("socialGUIOpened", &RetiredUserData::socialGuiOpened);
    fields.Add("photosTaken", &RetiredUserData::photosTaken);
    fields.Add("visitingFishTimeStamp", &RetiredUserData::visitingFishTimeStamp);
    fields.Add("shopVersion", &RetiredUserData::shopVersion);
    fields.Add("itemStickerModStamp", &RetiredUserData::itemStickerModStamp);
    fields.Add("itemUpgradeModStamp", &RetiredUserData::itemUpgradeModStamp);
    fields.Add("limitedDecorWeek", &RetiredUserData::limitedDecorWeek);
    fields.Add("demo", &RetiredUserData::demo);
    fields.Add("appRated", &RetiredUserData::appRated);
    fields.Add("inventoryFullShown", &RetiredUserData::inventoryFullShown);
    fields.Add("shopVisited", &RetiredUserData::shopVisited);
    fields.Add("lastMap", &RetiredUserData::lastMap);
    fields.Add("lastDeviceInfo", &RetiredUserData::lastDeviceInfo);
    fields.Add("surveysDone", &RetiredUserData::surveysDone);
    fields.Add("videosWatched", &RetiredUserData::videosWatched);
    fields.Add("omniataKeysReceived", &RetiredUserData::omniataKeysReceived);
    fields.Add("giftsSent", &RetiredUserData::giftsSent);
    fields.Add("failedGiftData", &RetiredUserData::failedGiftData);
    fields.Add("queuedPurchases", &RetiredUserData::queuedPurchases);
    // Easily confused with the next key. This one holds a record with no members, while
    // `shopDealTimesShown` holds a record with a `timeShown` number.
    fields.Add("shopDealShowTimes", &RetiredUserData::shopDealShowTimes);
    fields.Add("shopDealTimesShown", &RetiredUserData::shopDealTimesShown);
    fields.Add("shopDealDailyOffers", &RetiredUserData::shopDealDailyOffers);
    fields.Add("shelfTextEventIDs", &RetiredUserData::shelfTextEventIDs);
}

void RetiredUserData::FillBlanks() {
    // The fold visits the arguments in turn and default-constructs those without a value. A member
    // that has one is left alone, so calling this twice changes nothing more. Both arms are cast
    // to void because `emplace` returns a reference and the conditional needs matching types.
    const auto fill = [](auto&... members) { ((members ? void() : void(members.emplace())), ...); };
    // Names all twelve optional members of the struct; a new one must be added here or it stays
    // null. Filling goes one level deep: `shopDealDailyOffers` becomes a record whose own `offers`
    // is still null.
    fill(lastMap, lastDeviceInfo, surveysDone, videosWatched, omniataKeysReceived, giftsSent, failedGiftData,
         queuedPurchases, shopDealShowTimes, shopDealTimesShown, shopDealDailyOffers, shelfTextEventIDs);
}

} // namespace game
