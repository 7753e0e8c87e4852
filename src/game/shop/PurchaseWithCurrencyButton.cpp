/*
 * Turns taps on a priced button into a confirmed purchase. The price setters store the currency
 * and cost and put the tap count back to zero. A first tap plays the confirmation popup, and a
 * second one checks the balance, then either raises the purchase event or opens the popup about
 * missing currency. The count also returns to zero when the confirmation popup reports that it has
 * closed, so the two taps must fall within one showing of it.
 */
#include "game/shop/PurchaseWithCurrencyButton.h"

#include "engine/io/Format.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/data/save/CurrencyManager.h"
#include "game/progression/InventoryManager.h"
#include "game/shell/GameConfiguration.h"
#include "game/shop/NeedMoreCash.h"
#include "game/shop/ShopMenu.h"
#include "game/shop/TapAgainToConfirmPopup.h"

namespace game {
namespace {

const RegisterComponent<PurchaseWithCurrencyButton> REGISTERED;

} // namespace

void PurchaseWithCurrencyButton::Describe(Fields<PurchaseWithCurrencyButton>& fields) {
    fields.Add("button", &PurchaseWithCurrencyButton::_button);
    fields.Add("currencyImage", &PurchaseWithCurrencyButton::_currencyImage);
    fields.Add("costText", &PurchaseWithCurrencyButton::_costText);
    fields.Add("tapAgainToConfirmPopup", &PurchaseWithCurrencyButton::_tapAgainToConfirmPopup);
}

void PurchaseWithCurrencyButton::Inject(Injector& inject) {
    inject(_gameConfiguration, _inventoryManager, _currencyManager, _needMoreCashController,
           _shopMenuController, _audioController);
}

void PurchaseWithCurrencyButton::OnCreated() {
    _button->OnClick.Add(this, &PurchaseWithCurrencyButton::Spend);
    _tapAgainToConfirmPopup->OnTapAgainToConfirmClosedEvent.Add(
        this, &PurchaseWithCurrencyButton::HandleOnTapAgainToConfirmPopupClosed);
}

void PurchaseWithCurrencyButton::OnDisable() {
    // Stopped without its closed event: whoever shows the button again sets its price, which starts afresh.
    if (_tapAgainToConfirmPopup)
        _tapAgainToConfirmPopup->StopTapAgainDialogBoxSequence();
}

void PurchaseWithCurrencyButton::SetVisible(bool isVisible) {
    _button->SetInteractable(isVisible);
    GetNode().SetActive(isVisible);
}

void PurchaseWithCurrencyButton::UpdateCurrencyTypeAndCost(ItemType currencyType, int currencyCost) {
    // A type that is not a currency is refused here with a warning, but the cost below is still
    // applied, to the currency set before.
    UpdateCurrencyType(currencyType);
    UpdateCurrencyCost(currencyCost);
}

void PurchaseWithCurrencyButton::UpdateCurrencyCost(int currencyCost) {
    _currencyCost = currencyCost;
    _costText->SetText(FormatNumber(currencyCost, "N0"));
    // A changed price needs two new taps: a first tap made at 50 does not count towards a price of
    // 80.
    _tapCount = 0;
}

void PurchaseWithCurrencyButton::UpdateHurryCurrencyCost(const std::function<int()>& getCountdown) {
    // The countdown is read once, so the price stands still until the next call. Each call also
    // clears a first tap that is waiting for its second.
    UpdateCurrencyCost(_inventoryManager->GetCostToHurry(getCountdown()));
}

void PurchaseWithCurrencyButton::HideCurrencyTextAndIcon() {
    // Setting only a cost brings the text back but not the icon, which UpdateCurrencyType enables
    // again.
    _currencyImage->SetEnabled(false);
    _costText->SetText("");
}

void PurchaseWithCurrencyButton::StopTapAnimation() {
    _tapAgainToConfirmPopup->StopTapAgainDialogBoxSequence();
}

void PurchaseWithCurrencyButton::Spend() {
    CheckTapCountAndSpend();
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
}

void PurchaseWithCurrencyButton::UpdateCurrencyType(ItemType currencyType) {
    _currencyImage->SetEnabled(true);
    std::string sprite;
    if (currencyType == ItemType::HardCurrency)
        sprite = _gameConfiguration->HardCurrencySprite;
    else if (currencyType == ItemType::SoftCurrency)
        sprite = _gameConfiguration->SoftCurrencySprite;
    else {
        Log::Warning(
            "PurchaseWithCurrencyButton UpdateCurrencyType was passed through a non-currency type. Only "
            "Soft or Hard currency types are supported.");
        return;
    }
    _currencyImage->SetSprite(Sprites::Find(sprite));
    // Reached with soft or hard currency alone, so the two balance checks in CheckTapCountAndSpend
    // cover every value this field can hold.
    _currencyType = currencyType;
}

void PurchaseWithCurrencyButton::CheckTapCountAndSpend() {
    // The cost starts at -1, so a button whose price was never set opens the shop, and so does a
    // price of 0.
    if (_currencyCost < 1) {
        _shopMenuController->LoadView(DestroyToken(), _currencyType).Forget();
        return;
    }
    if (_tapCount == 0) {
        _tapAgainToConfirmPopup->PlayMoveUpAnimation(DestroyToken()).Forget();
        _tapCount = 1;
        return;
    }
    // Cleared before the balance is checked, so each outcome starts again from two taps. With a
    // cost of 50, the first tap makes the count 1; the second makes it 0 and, if the balance is
    // enough, raises the event with 50.
    _tapCount = 0;
    if (_currencyType == ItemType::SoftCurrency && !_currencyManager->HasEnoughSoftCurrency(_currencyCost))
        _needMoreCashController->ShowNeedMoreCash(DestroyToken(), ItemType::SoftCurrency).Forget();
    else if (_currencyType == ItemType::HardCurrency &&
             !_currencyManager->HasEnoughHardCurrency(_currencyCost))
        _needMoreCashController->ShowNeedMoreCash(DestroyToken(), ItemType::HardCurrency).Forget();
    else {
        // The confirmation is stopped before the owner hears of the purchase. Nothing has been
        // deducted at this point.
        _tapAgainToConfirmPopup->StopTapAgainDialogBoxSequence();
        OnPurchaseWithCurrencyConfirmed.Raise(_currencyType, _currencyCost);
    }
}

} // namespace game
