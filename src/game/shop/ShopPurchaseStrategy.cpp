/*
 * Decides whether a pack is paid for. The free way agrees at once; the HC and SC ways check the
 * balance and deduct with no wait between, or else show the need-more-cash prompt.
 */
#include "game/shop/ShopPurchaseStrategy.h"

#include "game/data/save/CurrencyManager.h"
#include "game/shell/MasterCancellation.h"
#include "game/shop/NeedMoreCash.h"

namespace game {

Task<bool> ShopPurchaseStrategyFree::TryPurchaseAsync(std::shared_ptr<ShopPackItem>) {
    co_return true;
}

Task<bool> ShopPurchaseStrategyHC::TryPurchaseAsync(std::shared_ptr<ShopPackItem> pack) {
    if (_currencyManager->HasEnoughHardCurrency(pack->PriceHC)) {
        _currencyManager->DeductHardCurrency(pack->PriceHC, pack->fullSKU, false);
        co_return true;
    }
    co_await _needMoreCashController->ShowNeedMoreCash(_masterCancellation->Token(), ItemType::HardCurrency);
    // False even if the player came back with enough: the pack must be bought again.
    co_return false;
}

Task<bool> ShopPurchaseStrategySC::TryPurchaseAsync(std::shared_ptr<ShopPackItem> pack) {
    if (_currencyManager->HasEnoughSoftCurrency(pack->PriceSC)) {
        _currencyManager->DeductSoftCurrency(pack->PriceSC, false);
        co_return true;
    }
    co_await _needMoreCashController->ShowNeedMoreCash(_masterCancellation->Token(), ItemType::SoftCurrency);
    co_return false;
}

} // namespace game
