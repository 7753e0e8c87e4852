#pragma once

#include "game/data/save/buckets/ShopBucket.h"
#include "game/shop/ShopPurchaseStrategy.h"

namespace foundation {
class IAudioController;
} // namespace foundation

namespace login {
class IPersistenceManager;
} // namespace login

namespace game {

class DialogPopupController;
class InventoryManager;
class NeedMoreCashController;
class ShopPackManager;

/// Runs the purchase of one pack: takes the payment, grants the contents, counts the purchase, saves and
/// thanks the player. A pack given as an item is opened the same way, unpaid.
class ShopPurchaseHandler final : public Object {
public:
    /// Starts the catalogue, without waiting for it.
    Task<> ManualStart(CancellationToken token);
    /// Holds nothing to let go of.
    void Cleanup() {}

    /// True when the pack was paid for and granted. `offer`, if given, counts the purchase as soon as the
    /// contents are granted.
    Task<bool> TryPurchaseItemAsync(std::shared_ptr<ShopPackItem> pack, CancellationToken token,
                                    std::shared_ptr<ShopOffer> offer = {});
    /// False when there is no such pack.
    bool GiftShopPack(const std::string& packID);
    /// Throws `std::out_of_range` for a pack whose price could not be read.
    std::shared_ptr<ShopPurchaseStrategy> GetPurchaseStrategy(const ShopPackItem& pack) const;
    /// The pack's contents, in order, as a list of their own.
    static std::vector<ItemInfo> GetPackContents(const ShopPackItem& pack) { return pack.Rewards(); }
    std::vector<ItemInfo> GiveShopPackRewards(const ShopPackItem& pack, bool isPurchase,
                                              const std::shared_ptr<ShopOffer>& offer = {},
                                              bool ignoreUpdate = true);
    Task<bool> GiveRewardsAndFeedbackAsync(bool success, std::shared_ptr<ShopPackItem> pack,
                                           CancellationToken token, std::shared_ptr<ShopOffer> offer = {});

private:
    void Inject(Injector& inject) override {
        inject(_masterCancellation, _shopPackManager, _needMoreCashController, _currencyManager,
               _inventoryManager, _audioController, _persistenceManager);
        // Tests of the catalogue run without the dialog.
        inject.Optional(_dialogPopupController);
    }
    void OnCreated() override;

    Ref<IMasterCancellation> _masterCancellation;
    Ref<ShopPackManager> _shopPackManager;
    Ref<NeedMoreCashController> _needMoreCashController;
    Ref<CurrencyManager> _currencyManager;
    Ref<InventoryManager> _inventoryManager;
    Ref<IAudioController> _audioController;
    Ref<IPersistenceManager> _persistenceManager;
    Ref<DialogPopupController> _dialogPopupController;
};

} // namespace game
