#pragma once

#include "foundation/audio/IAudioController.h"
#include "game/Prelude.h"
#include "game/data/items/ItemType.h"

namespace engine {
class Button;
class Image;
class Label;
} // namespace engine

namespace game {

class CurrencyManager;
class InventoryManager;
class NeedMoreCashController;
class ShopMenuController;
class TapAgainToConfirmPopup;
struct GameConfiguration;

/// The game's one spend button. It shows a price in soft or hard currency and asks for a second tap before
/// anything is spent; then, if the player can pay, it raises `OnPurchaseWithCurrencyConfirmed` and leaves the
/// spending to its owner. A player who cannot pay is offered the shop's currency instead, and a button with
/// no price opens the shop at its currency.
class PurchaseWithCurrencyButton final : public Component {
public:
    static void Describe(Fields<PurchaseWithCurrencyButton>& fields);

    void SetVisible(bool isVisible);
    void UpdateCurrencyTypeAndCost(ItemType currencyType, int currencyCost);
    /// Also starts the confirmation again.
    void UpdateCurrencyCost(int currencyCost);
    /// The price of hurrying the seconds that `getCountdown` gives, in the currency already set.
    void UpdateHurryCurrencyCost(const std::function<int()>& getCountdown);
    /// The price still governs a tap.
    void HideCurrencyTextAndIcon();
    void ResetTapCount() { _tapCount = 0; }
    void StopTapAnimation();
    /// The click: the tap logic, then the button's sound.
    void Spend();
    void HandleOnTapAgainToConfirmPopupClosed() { _tapCount = 0; }

    ItemType CurrencyType() const { return _currencyType; }
    int CurrencyCost() const { return _currencyCost; }
    int TapCount() const { return _tapCount; }

    /// A confirmed second tap that the player can pay: the currency and the price.
    Event<ItemType, int> OnPurchaseWithCurrencyConfirmed;

private:
    void Inject(Injector& inject) override;
    void OnCreated() override;
    void OnDisable() override;
    void UpdateCurrencyType(ItemType currencyType);
    void CheckTapCountAndSpend();

    Ref<Button> _button;
    Ref<Image> _currencyImage;
    Ref<Label> _costText;
    Ref<TapAgainToConfirmPopup> _tapAgainToConfirmPopup;
    std::shared_ptr<GameConfiguration> _gameConfiguration;
    Ref<InventoryManager> _inventoryManager;
    Ref<CurrencyManager> _currencyManager;
    Ref<NeedMoreCashController> _needMoreCashController;
    Ref<ShopMenuController> _shopMenuController;
    Ref<IAudioController> _audioController;
    ItemType _currencyType = ItemType::HardCurrency;
    int _tapCount = 0;
    int _currencyCost = -1;
};

} // namespace game
