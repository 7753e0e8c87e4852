/*
 * Saves the shop's offers and ends limited specials when their time is up. `activeLTOs` maps an id
 * to its end time, and specials point back to it through `ltoID`.
 */
#include "game/data/save/buckets/ShopBucket.h"

namespace game {

void ShopOffer::Describe(Fields<ShopOffer>& fields) {
    fields.Add("PackID", &ShopOffer::packID);
    fields.Add("ListID", &ShopOffer::listID);
    fields.Add("LTOID", &ShopOffer::ltoID).OmitNull();
    // This flag and the two members below are written only when they differ from their defaults,
    // so a purchase count of 0 takes no space.
    fields.Add("IsPurchasedToday", &ShopOffer::isPurchasedToday).OmitDefault();
    fields.Add("HasBeenViewed", &ShopOffer::hasBeenViewed).OmitDefault();
    fields.Add("PurchaseCount", &ShopOffer::purchaseCount).OmitDefault();
}

void ShopBucket::Describe(Fields<ShopBucket>& fields) {
    fields.Add("ShopRefreshDate", &ShopBucket::shopRefreshDate);
    fields.Add("ShopEventRefreshDate", &ShopBucket::shopEventRefreshDate);
    fields.Add("ShopOffersToday", &ShopBucket::shopOffersToday);
    fields.Add("ShopActiveSpecials", &ShopBucket::shopActiveSpecials);
    fields.Add("ActiveLTOs", &ShopBucket::activeLTOs);
    fields.Add("ShopVersion", &ShopBucket::shopVersion);
    fields.AfterRead([](ShopBucket& bucket) {
        DropNulls(bucket.shopOffersToday);
        DropNulls(bucket.shopActiveSpecials);
    });
}

void ShopBucket::StopLTO(const std::string& ltoID) {
    for (const std::string& packID : shopActiveSpecials.Keys()) {
        // Follows the pointer untested, relying on the nulls having been dropped after reading.
        if (shopActiveSpecials.at(packID)->ltoID == ltoID)
            shopActiveSpecials.erase(packID);
    }
    activeLTOs.erase(ltoID);
}

void ShopBucket::CleanExpireLTO(int64_t currentTimeStamp) {
    for (const std::string& ltoID : activeLTOs.Keys()) {
        // The end is exclusive: an end time of 500 is still active at 499 and stopped at 500.
        if (activeLTOs.at(ltoID) <= currentTimeStamp)
            StopLTO(ltoID);
    }
}

// Empties the offers but keeps both refresh dates and the shop version.
void ShopBucket::Clear() {
    shopOffersToday.clear();
    shopActiveSpecials.clear();
    activeLTOs.clear();
}

} // namespace game
