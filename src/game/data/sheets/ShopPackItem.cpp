/*
 * Registers the shop pack, binds its columns and turns its contents into rewards after the read.
 * The fields that the shop works out are left unbound, so the table cannot set them.
 */
#include "game/data/sheets/ShopPackItem.h"

#include "foundation/data/RecordKind.h"

namespace game {
namespace {

const RegisterRecordKind<ShopPackItem> REGISTERED;

} // namespace

void ShopPackItem::Describe(Fields<ShopPackItem>& fields) {
    fields.Add("id", &ShopPackItem::id);
    fields.Add("type", &ShopPackItem::type);
    fields.Add("titleKey", &ShopPackItem::titleKey);
    fields.Add("descriptionKey", &ShopPackItem::descriptionKey);
    fields.Add("valueUSD", &ShopPackItem::valueUSD);
    fields.Add("priceUSD", &ShopPackItem::priceUSD);
    fields.Add("totalValue", &ShopPackItem::totalValue);
    fields.Add("price", &ShopPackItem::price);
    fields.Add("contents", &ShopPackItem::contents);
    fields.Add("isActive", &ShopPackItem::isActive);
    fields.Add("isEvent", &ShopPackItem::isEvent);
    fields.Add("maxBuys", &ShopPackItem::maxBuys);
    fields.Add("minLevel", &ShopPackItem::minLevel);
    fields.Add("maxLevel", &ShopPackItem::maxLevel);
    fields.Add("multiplePurchasesPerDay", &ShopPackItem::multiplePurchasesPerDay);
    fields.Add("relatedSpecies", &ShopPackItem::relatedSpecies);
    fields.Add("onlyIfUsable", &ShopPackItem::onlyIfUsable);
    fields.Add("foregroundImage", &ShopPackItem::foregroundImage);
    fields.Add("levelToPopUp", &ShopPackItem::levelToPopUp);
    fields.Add("maxBuysPerOffer", &ShopPackItem::maxBuysPerOffer);
    fields.AfterRead(&ShopPackItem::OnAfterDeserialize);
}

void ShopPackItem::OnAfterDeserialize() {
    // Keeps a second run from adding the same rewards again.
    _rewards.clear();
    for (const std::string& content : contents) {
        // The try stands inside the loop so that an unreadable item costs only itself: three
        // contents with a bad second give two rewards. Positions in Rewards() may therefore differ
        // from those in contents.
        try {
            _rewards.emplace_back(content);
        } catch (const ItemTypeException& error) {
            Log::Error("Unable to parse reward item {0}: {1}", content, error.what());
        }
    }
}

// Leaves the prices, the price code and the rewards as they are.
void ShopPackItem::CleanupGameFlags() {
    IsOverMaxPurchases = false;
    IsInvalid = false;
    IsPurchasing = false;
}

std::string ShopPackItem::ToString() const {
    // Shows the table's price while fullSKU is still empty, as in "ShopPackItem(a) HC_5 " with its
    // closing space.
    return "ShopPackItem(" + id + ") " + (fullSKU.empty() ? price : fullSKU) + " ";
}

} // namespace game
