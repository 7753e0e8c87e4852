#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// Something that the shop sells or gives.
class ShopPackItem final : public TableRow<> {
public:
    static void Describe(Fields<ShopPackItem>& fields);

    /// How a pack is paid.
    enum class PriceCurrencyType { HC, SC, Free };

    /// The contents that could be read, in order; the pack's event may rewrite them.
    const std::vector<ItemInfo>& Rewards() const { return _rewards; }
    std::vector<ItemInfo>& Rewards() { return _rewards; }

    /// Forgets the limit, the validity and a purchase under way, before the shop starts again.
    void CleanupGameFlags();
    std::string ToString() const;

    std::string type;
    std::string titleKey;
    std::string descriptionKey;
    float valueUSD = 0;
    float priceUSD = 0;
    /// In hard currency.
    int totalValue = 0;
    /// "HC_n", "SC_n", or "-" for a pack that is never sold.
    std::string price;
    std::vector<std::string> contents;
    bool isActive = false;
    bool isEvent = false;
    /// No limit when 0 or less, and likewise `maxBuysPerOffer`.
    int maxBuys = 0;
    /// A negative bound is no bound.
    int minLevel = 0;
    int maxLevel = 0;
    bool multiplePurchasesPerDay = false;
    std::vector<std::string> relatedSpecies;
    bool onlyIfUsable = false;
    std::string foregroundImage;
    int levelToPopUp = 0;
    int maxBuysPerOffer = 0;

    // Worked out by the shop when it starts, never read from the table.
    /// The price code, the source of every movement that the pack causes.
    std::string fullSKU;
    /// None until a price code has been read.
    std::optional<PriceCurrencyType> PriceCurrency;
    int PriceHC = 0;
    int PriceSC = 0;
    std::string priceDisplayString;
    /// Empty when there is no struck-out price.
    std::string oldPriceDisplayString;
    bool IsOverMaxPurchases = false;
    /// The price code could not be read: the pack is never dealt, only given.
    bool IsInvalid = false;
    bool IsPurchasing = false;

private:
    void OnAfterDeserialize();

    std::vector<ItemInfo> _rewards;
};

} // namespace game
