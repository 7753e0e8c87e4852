#pragma once

#include "game/data/sheets/ShopPackItem.h"

namespace game {

class CurrencyManager;
class IMasterCancellation;
class NeedMoreCashController;

/// How one purchase is paid for; made anew for each.
class ShopPurchaseStrategy : public Object {
public:
    virtual ~ShopPurchaseStrategy() = default;
    /// True when the pack is paid for. The payment is taken before the task first waits, so that nothing can
    /// come between it and the granting.
    virtual Task<bool> TryPurchaseAsync(std::shared_ptr<ShopPackItem> pack) = 0;
    virtual void Dispose() {}
};

class ShopPurchaseStrategyFree final : public ShopPurchaseStrategy {
public:
    Task<bool> TryPurchaseAsync(std::shared_ptr<ShopPackItem> pack) override;
};

/// Pays with one currency, or sends the player to get more of it.
class ShopPurchaseStrategyCurrency : public ShopPurchaseStrategy {
public:
    ShopPurchaseStrategyCurrency(Ref<CurrencyManager> currencyManager,
                                 Ref<NeedMoreCashController> needMoreCashController,
                                 Ref<IMasterCancellation> masterCancellation)
        : _currencyManager(std::move(currencyManager)),
          _needMoreCashController(std::move(needMoreCashController)),
          _masterCancellation(std::move(masterCancellation)) {}

protected:
    Ref<CurrencyManager> _currencyManager;
    Ref<NeedMoreCashController> _needMoreCashController;
    Ref<IMasterCancellation> _masterCancellation;
};

class ShopPurchaseStrategyHC final : public ShopPurchaseStrategyCurrency {
public:
    using ShopPurchaseStrategyCurrency::ShopPurchaseStrategyCurrency;
    Task<bool> TryPurchaseAsync(std::shared_ptr<ShopPackItem> pack) override;
};

class ShopPurchaseStrategySC final : public ShopPurchaseStrategyCurrency {
public:
    using ShopPurchaseStrategyCurrency::ShopPurchaseStrategyCurrency;
    Task<bool> TryPurchaseAsync(std::shared_ptr<ShopPackItem> pack) override;
};

} // namespace game
