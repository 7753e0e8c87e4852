#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// Something that the shop sells or gives.
class ShopPackItem final : public TableRow<> {
public:
    static void Describe(Fields<ShopPackItem>& fields);

    const std::vector<ItemInfo>& Rewards() const { return _rewards; }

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

private:
    void OnAfterDeserialize() { _rewards = ParseItems(contents); }

    // TODO(shop): add what the catalogue works out at run time: the price, and the state of purchases
    std::vector<ItemInfo> _rewards;
};

} // namespace game
