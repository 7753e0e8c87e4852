/*
 * Shows one pot's upgrade state and sells its next upgrade for hard currency. Opening binds the
 * pot, reloads the upgrade table into a sorted list and fills the texts and the picture before the
 * slide-in plays. The pot's own upgrade count is the state that all else is derived from: it picks
 * the row shown, the row on sale and the picture. A purchase raises that count and then draws
 * everything again from it.
 */
#include "game/hud/hubs/FoodPotUpgradePanel.h"

#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/save/CurrencyManager.h"
#include "game/hud/hubs/HudUnlockerView.h"
#include "game/hud/hubs/SlideUIAnimation.h"
#include "game/shop/NeedMoreCash.h"
#include "game/world/food/FoodPotEntity.h"

namespace game {
namespace {

const RegisterComponent<FoodPotUpgradePanel> REGISTERED;

} // namespace

void FoodPotUpgradePanel::Describe(Fields<FoodPotUpgradePanel>& fields) {
    fields.Add("level", &FoodPotUpgradePanel::_upgradeCountText);
    fields.Add("hardCurrency", &FoodPotUpgradePanel::_hardCurrencyTxt);
    fields.Add("percentage", &FoodPotUpgradePanel::_costPrecentageTxt);
    fields.Add("slideIn", &FoodPotUpgradePanel::_uiSlideIn);
    fields.Add("slideOut", &FoodPotUpgradePanel::_uiSlideOut);
    fields.Add("discount", &FoodPotUpgradePanel::_localisedTextDiscountText);
    fields.Add("upgradeButton", &FoodPotUpgradePanel::_upgradeButtonObject);
    fields.Add("price", &FoodPotUpgradePanel::_hardCurrencyPriceObject);
    fields.Add("nextUpgrade", &FoodPotUpgradePanel::_nextUpgradeLabel);
    fields.Add("picture", &FoodPotUpgradePanel::_foodPotImage);
    fields.Add("close", &FoodPotUpgradePanel::_closeButton);
}

void FoodPotUpgradePanel::Inject(Injector& inject) {
    inject(_foodPotUpgradeItem, _currencyManager, _audioController);
    // The three optional services may be absent, so each use of the two controllers tests them
    // first, and the back button registration does so for the provider.
    inject.Optional(_hudUnlockerViewController);
    inject.Optional(_needMoreCashController);
    inject.Optional(_backButtonProvider);
}

void FoodPotUpgradePanel::OnEnable() {
    _backButton.Enable(_backButtonProvider, Ref<IBackButtonConsumer>(this));
}

void FoodPotUpgradePanel::OnDisable() {
    _backButton.Disable(_backButtonProvider, Ref<IBackButtonConsumer>(this));
}

void FoodPotUpgradePanel::OnCreated() {
    // The upgrade object is held as a node because it is also shown and hidden as a whole; without
    // a button on it, no click is connected.
    if (const Ref<Button> upgrade = _upgradeButtonObject->Get<Button>())
        upgrade->OnClick.Add(this, &FoodPotUpgradePanel::OnUpgradeButtonClicked);
    _closeButton->OnClick.Add(this, &FoodPotUpgradePanel::OnCloseButtonClicked);
    SetVisible(false);
}

int FoodPotUpgradePanel::UpgradeCount() const {
    // A panel without a pot, or a pot without bucket data, counts as not upgraded.
    return _foodPotEntity && _foodPotEntity->BucketData() ? _foodPotEntity->BucketData()->upgradeCount : 0;
}

Task<> FoodPotUpgradePanel::OpenPanel(Ref<FoodPotEntity> foodPotEntity, CancellationToken token) {
    token.ThrowIfCancelled();
    _foodPotEntity = foodPotEntity;
    // The rows must be in place before the refresh below, which looks them up by the pot's count.
    LoadFoodPotUpgradeItems();
    SetVisible(true);
    DisplayFoodPoodImage();
    RefreshFoodPotData();
    co_await _uiSlideIn->PlayAsync(token);
}

void FoodPotUpgradePanel::LoadFoodPotUpgradeItems() {
    _upgradeItemsList.clear();
    for (const auto& row : _foodPotUpgradeItem->GetAllItemsSynchronous())
        _upgradeItemsList.push_back(row);
    // The position in the list serves as the upgrade count, so the order by id decides which row
    // belongs to which count.
    std::ranges::stable_sort(_upgradeItemsList, {}, &game::FoodPotUpgradeItem::id);
}

std::shared_ptr<game::FoodPotUpgradeItem> FoodPotUpgradePanel::FoodPotUpgradeItem(int upgradeCount) const {
    return upgradeCount >= 0 && upgradeCount < static_cast<int>(_upgradeItemsList.size())
               ? _upgradeItemsList[upgradeCount]
               : nullptr;
}

void FoodPotUpgradePanel::RefreshFoodPotData() {
    const int count = UpgradeCount();
    const int rows = static_cast<int>(_upgradeItemsList.size());
    _upgradeCountText->SetText(fmt::format("{}", count + 1));
    const auto current = FoodPotUpgradeItem(count);
    // A row's discount is the whole share taken off at that count, not an addition to the earlier
    // ones. With discounts of 0, 10 and 20, a pot upgraded once shows level 2 and 90%, and is
    // offered the 20 at the last row's cost. Upgraded twice, it shows level 3 and 80%, with no
    // offer.
    _costPrecentageTxt->SetText(fmt::format("{}%", 100 - (current ? current->discount : 0)));
    if (count < rows - 1) {
        const auto next = FoodPotUpgradeItem(count + 1);
        DisplayUpgradeButtonAndHardCurrency(true);
        _localisedTextDiscountText->SetKeyAndUpdate(LOCALISATION_KEY_DISCOUNT, {next->discount});
        _hardCurrencyTxt->SetText(std::to_string(next->cost));
    } else {
        _localisedTextDiscountText->SetKeyAndUpdate(LOCALISATION_KEY_DISCOUNT_FULL);
        DisplayUpgradeButtonAndHardCurrency(false);
    }
}

void FoodPotUpgradePanel::OnUpgradeButtonClicked() {
    const int count = UpgradeCount();
    // The last row has no successor: with three rows, a count of 2 stops here, and an empty table
    // stops at 0. Past this check the row at count + 1 exists, so its cost is read without a null
    // test.
    if (!_foodPotEntity || count >= static_cast<int>(_upgradeItemsList.size()) - 1)
        return;
    const int cost = FoodPotUpgradeItem(count + 1)->cost;
    // The check and the payment are one call; when it fails, the pot is left as it was.
    if (!_currencyManager->DeductCurrencyIfHasEnough(ItemType::HardCurrency, cost, "FoodPotUpgrade")) {
        _audioController->PlayAudioEvent("SFX/sfx_ui_context_open");
        if (_needMoreCashController)
            _needMoreCashController->ShowNeedMoreCash(DestroyToken(), ItemType::HardCurrency).Forget();
        return;
    }
    _audioController->PlayAudioEvent("SFX/sfx_com_upgrade");
    // The count goes up before the redraws below, as the picture's key and the texts are built
    // from it. Listeners are told last, when the pot and panel already show the new state.
    _foodPotEntity->BucketData()->upgradeCount += 1;
    _foodPotEntity->UpdateAnimation();
    DisplayFoodPoodImage();
    RefreshFoodPotData();
    OnFoodPotUpgradedAction.Raise();
}

std::string FoodPotUpgradePanel::GetFoodItemImageKey() const {
    const std::string potID = _foodPotEntity && _foodPotEntity->BucketData()
                                  ? _foodPotEntity->BucketData()->foodPotID
                                  : std::string();
    return fmt::format("{}{}_{}", FOOD_ITEM_NAME_PREFFIX, potID, UpgradeCount());
}

void FoodPotUpgradePanel::DisplayFoodPoodImage() {
    _foodPotImage->LoadSpriteFromAtlasAsyncVoid(FOOD_POT_ATLAS, GetFoodItemImageKey());
}

void FoodPotUpgradePanel::OnCloseButtonClicked() {
    CloseByButton().Forget();
}

Task<> FoodPotUpgradePanel::CloseByButton() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    _audioController->PlayAudioEvent("SFX/sfx_ui_context_closed");
    // The HUD is hidden only once the slide-out has ended and the panel is inactive. Close on its
    // own plays no sound and leaves the HUD alone.
    co_await Close(DestroyToken());
    if (_hudUnlockerViewController)
        _hudUnlockerViewController->HideHUD();
}

Task<> FoodPotUpgradePanel::Close(CancellationToken token) {
    token.ThrowIfCancelled();
    co_await _uiSlideOut->PlayAsync(token);
    SetVisible(false);
}

void FoodPotUpgradePanel::SetVisible(bool isShow) {
    GetNode().SetActive(isShow);
}

void FoodPotUpgradePanel::DisplayUpgradeButtonAndHardCurrency(bool canShow) {
    _upgradeButtonObject->SetActive(canShow);
    _hardCurrencyPriceObject->SetActive(canShow);
    _nextUpgradeLabel->SetActive(canShow);
}

} // namespace game
