/*
 * Takes a pack from payment to thanks. TryPurchaseItemAsync picks a strategy by the pack's
 * currency, lets it take the payment, then hands the outcome to GiveRewardsAndFeedbackAsync, which
 * grants through GiveShopPackRewards and opens a dialog. GiftShopPack joins the same path at the
 * grant, with no payment and no purchase count. Payment must come before the grant, and the save
 * is queued last so that it follows the changes it has to cover.
 */
#include "game/shop/ShopPurchaseHandler.h"

#include "foundation/audio/IAudioController.h"
#include "game/hud/DialogPopup.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/MasterCancellation.h"
#include "game/shop/ShopPackManager.h"
#include "login/persistence/IPersistenceManager.h"

namespace game {

void ShopPurchaseHandler::OnCreated() {
    _inventoryManager->RegisterShopPurchaseHandler(Ref<ShopPurchaseHandler>(this));
}

Task<> ShopPurchaseHandler::ManualStart(CancellationToken) {
    // The catalogue runs on the master token rather than the caller's, so cancelling this start
    // does not stop it.
    _shopPackManager->InitialiseAsync(_masterCancellation->Token());
    co_return;
}

std::shared_ptr<ShopPurchaseStrategy>
ShopPurchaseHandler::GetPurchaseStrategy(const ShopPackItem& pack) const {
    // An empty currency must be caught before the switch reads through it.
    if (!pack.PriceCurrency)
        throw std::out_of_range(fmt::format("{} has no price that can be paid", pack.ToString()));
    switch (*pack.PriceCurrency) {
    case ShopPackItem::PriceCurrencyType::HC:
        return std::make_shared<ShopPurchaseStrategyHC>(_currencyManager, _needMoreCashController,
                                                        _masterCancellation);
    case ShopPackItem::PriceCurrencyType::SC:
        return std::make_shared<ShopPurchaseStrategySC>(_currencyManager, _needMoreCashController,
                                                        _masterCancellation);
    case ShopPackItem::PriceCurrencyType::Free: return std::make_shared<ShopPurchaseStrategyFree>();
    }
    // Reached only by a currency value that has no case above; a new currency needs its own case
    // and strategy.
    throw std::out_of_range(fmt::format("{} has no price that can be paid", pack.ToString()));
}

Task<bool> ShopPurchaseHandler::TryPurchaseItemAsync(std::shared_ptr<ShopPackItem> pack,
                                                     CancellationToken token,
                                                     std::shared_ptr<ShopOffer> offer) {
    const std::shared_ptr<ShopPurchaseStrategy> strategy = GetPurchaseStrategy(*pack);
    // Disposes of the strategy on each way out of the coroutine, a thrown exception included.
    // Declared after `strategy`, it is destroyed first, so the reference it holds is still good.
    struct Disposer {
        ShopPurchaseStrategy& strategy;
        ~Disposer() { strategy.Dispose(); }
    } disposer{*strategy};
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    const bool success = co_await strategy->TryPurchaseAsync(pack);
    if (success)
        _audioController->PlayAudioEvent("SFX/sfx_com_fish_chest_purple");
    co_return co_await GiveRewardsAndFeedbackAsync(success, pack, token, offer);
}

Task<bool> ShopPurchaseHandler::GiveRewardsAndFeedbackAsync(bool success, std::shared_ptr<ShopPackItem> pack,
                                                            CancellationToken token,
                                                            std::shared_ptr<ShopOffer> offer) {
    // The dialog waits its turn behind any full-screen popup, and the one that sold the pack may be such a
    // popup: so the purchase ends once the pack is granted, and the dialog follows on its own.
    if (success) {
        // The dialog lists the rewards the grant returns, so the contents are not worked out
        // twice.
        const std::vector<ItemInfo> rewards = GiveShopPackRewards(*pack, true, offer);
        if (_dialogPopupController)
            _dialogPopupController
                ->ShowConfirmationDialogAsync(
                    "THANK_YOU", "SHOP_PURCHASE_SUCCESS", "ShopSprite", token,
                    DialogExtraSettings{.HideCancelButton = true,
                                        .Rewards = rewards,
                                        .IsLocalisedContent = true,
                                        .Context = DialogExtraSettings::DialogContext::PurchaseSuccessful})
                .Forget();
    } else if (pack->PriceHC <= 0 && pack->PriceSC <= 0 && _dialogPopupController) {
        // Only a pack with no positive price gets a failure dialog. When PriceHC is 50, say, the
        // HC strategy has already shown the need-more-cash prompt, and a second message would
        // follow it.
        _dialogPopupController
            ->ShowConfirmationDialogAsync(
                "SHOP_TITLE", "SERVER_ERROR_TEXT_35", "ShopSprite", token,
                DialogExtraSettings{.HideCancelButton = true,
                                    .IsLocalisedContent = true,
                                    .Context = DialogExtraSettings::DialogContext::PurchaseFailure})
            .Forget();
    }
    co_return success;
}

std::vector<ItemInfo> ShopPurchaseHandler::GiveShopPackRewards(const ShopPackItem& pack, bool isPurchase,
                                                               const std::shared_ptr<ShopOffer>& offer,
                                                               bool ignoreUpdate) {
    std::vector<ItemInfo> contents = GetPackContents(pack);
    for (const ItemInfo& item : contents)
        _inventoryManager->TryModifyAmount(item, pack.fullSKU, ignoreUpdate);
    if (isPurchase) {
        // A gift skips this block, so it raises neither the pack's record nor an offer's count.
        _shopPackManager->MarkPurchased(pack);
        // Counted with the grant, so that neither a quit nor a closed card can lose it.
        if (offer)
            ++offer->purchaseCount;
    }
    _persistenceManager->QueueSave(_masterCancellation->Token());
    return contents;
}

bool ShopPurchaseHandler::GiftShopPack(const std::string& packID) {
    // The lookup is by short SKU, while the grant books the items under the full one.
    const auto pack = _shopPackManager->GetPackItemByShortSku(packID);
    if (!pack)
        return false;
    // No dialog or flying reward follows a gift, so the counters must hear of it now.
    GiveShopPackRewards(*pack, false, nullptr, false);
    return true;
}

} // namespace game
