#pragma once

#include "game/data/save/buckets/Records.h"

namespace game {

/// The player's side of one pack on offer.
struct ShopOffer {
    static void Describe(Fields<ShopOffer>& fields);

    ShopOffer() = default;
    ShopOffer(std::string packID, std::string listID)
        : packID(std::move(packID)), listID(std::move(listID)) {}

    std::string packID;
    /// The slot of the shop that it fills.
    std::string listID;
    /// The limited-time offer that brought it; null for a daily deal.
    std::optional<std::string> ltoID;
    bool isPurchasedToday = false;
    bool hasBeenViewed = false;
    int purchaseCount = 0;
};

/// What the shop is offering this player. Offers are keyed by pack id.
struct ShopBucket final : IDataBucket {
    static void Describe(Fields<ShopBucket>& fields);

    /// Ends a limited-time offer and withdraws its packs.
    void StopLTO(const std::string& ltoID);
    /// Stops every limited-time offer whose end has been reached.
    void CleanExpireLTO(int64_t currentTimeStamp);
    /// Keeps the two dates and the version.
    void Clear() override;

    std::string shopRefreshDate;
    std::string shopEventRefreshDate;
    RecordMap<ShopOffer> shopOffersToday;
    RecordMap<ShopOffer> shopActiveSpecials;
    /// When each running limited-time offer ends.
    OrderedMap<std::string, int64_t> activeLTOs;
    int shopVersion = 0;
};

} // namespace game
