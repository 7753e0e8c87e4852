/*
 * Shows the panels of a decoration slot in the pond: a quick tip and a full panel over a placed
 * decoration, and a view that sells a locked slot. Both panels share a base that binds the slot,
 * reads its decoration and stats row, and rebuilds the display in RefreshInfo whenever the state
 * changes. The unlock view takes its cost from the slot, lets the player buy what is missing, and
 * raises an event when the cost is paid. That event climbs through HudDecorView to its controller,
 * which marks the slot's data unlocked. The controller is also what switches the quick tips in and
 * out of decorating.
 */
#include "game/hud/hubs/HudDecorView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "extensions/text/StringExtensions.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/AbilityStatsItem.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "game/hud/CountdownWidget.h"
#include "game/hud/PanelButtons.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shop/PurchaseWithCurrencyButton.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/abilities/AbilityStrategy.h"
#include "game/world/decor/menu/DecorCardDisplay.h"
#include "game/world/decor/menu/DecorMenuContext.h"
#include "game/world/decor/menu/DecorMenuController.h"
#include "game/world/decor/menu/DecorYieldWidgets.h"
#include "game/world/pools/DecorSlotEntityPool.h"

namespace game {
namespace {

const RegisterComponent<DecorSlotEntityQuickTipStatusPanel, DecorSlotEntityStatusPanel, DecorSlotUnlockView,
                        HudDecorView, HudDecorViewInstaller>
    REGISTERED;

// Passed to the countdown widget each time RefreshInfo starts it.
constexpr int COUNTDOWN_DIGITS = 3;
// Tall enough for the name, the level row when there is one, and the row of yield and time, with no gap
// between them that reads as something missing.
constexpr float BODY_HEIGHT_WITH_LEVEL = 260;
constexpr float BODY_HEIGHT = 200;

} // namespace

// The level row, the level info, the upgrade widget and the upgrade container may be absent from a
// panel, so the code tests each of them for null before touching it. A new use of one of them
// needs the same test.
void BaseDecorSlotEntityStatusPanel::Describe(Fields<BaseDecorSlotEntityStatusPanel>& fields) {
    fields.Include<BackButtonPanel>();
    fields.Optional("levelInfoContainer", &BaseDecorSlotEntityStatusPanel::_levelInfoContainer);
    fields.Optional("levelInfo", &BaseDecorSlotEntityStatusPanel::_levelInfo);
    fields.Optional("upgrade", &BaseDecorSlotEntityStatusPanel::_upgradeWidget);
    fields.Optional("upgradeContainer", &BaseDecorSlotEntityStatusPanel::_upgradeButtonContainer);
    fields.Add("yield", &BaseDecorSlotEntityStatusPanel::_yieldType);
    fields.Add("cooldownParent", &BaseDecorSlotEntityStatusPanel::_cooldownParentObject);
    fields.Add("totalCooldown", &BaseDecorSlotEntityStatusPanel::_yieldCooldown);
    fields.Optional("hideYieldDuringCooldown", &BaseDecorSlotEntityStatusPanel::_hideYiedDuringCooldown);
    fields.Add("countdown", &BaseDecorSlotEntityStatusPanel::_countdownWidget);
    fields.Add("abilityName", &BaseDecorSlotEntityStatusPanel::_abilityNameObject);
    fields.Add("abilityNameText", &BaseDecorSlotEntityStatusPanel::_abilityNameText);
    fields.Optional("hideTotalCooldownIfAbilityDecor",
                    &BaseDecorSlotEntityStatusPanel::_hideTotalCooldownIfAbilityDecor);
}

void BaseDecorSlotEntityStatusPanel::Inject(Injector& inject) {
    BackButtonPanel::Inject(inject);
    inject(_decorManager, _decorMenuController, _decorStatsDatabaseTable, _currencyManager);
}

// A forced total cooldown lasts for one showing at most: once the panel is hidden the flag is
// cleared, so the next showing starts with the live countdown again.
void BaseDecorSlotEntityStatusPanel::OnCreated() {
    OnStatusPanelHidden.Add(this, &BaseDecorSlotEntityStatusPanel::DisableForceShowTotalCountdown);
    if (_upgradeWidget)
        _upgradeWidget->OnUpgradeButtonPressed.Add(this, &BaseDecorSlotEntityStatusPanel::Upgrade);
}

// The time-up handler goes with the panel's activity, so a countdown that ends while the panel is
// off does not refresh it. RefreshInfo subscribes again when it next starts the countdown.
void BaseDecorSlotEntityStatusPanel::OnDisable() {
    BackButtonPanel::OnDisable();
    _countdownWidget->OnTimeUpAction.Remove(this, &BaseDecorSlotEntityStatusPanel::HandleCountdownTimeUp);
}

void BaseDecorSlotEntityStatusPanel::OnDestroy() {
    _countdownWidget->OnTimeUpAction.Remove(this, &BaseDecorSlotEntityStatusPanel::HandleCountdownTimeUp);
}

// Binds in steps and answers false at the first thing lacking: a target that is no decoration
// slot, a slot without a decoration, a decoration without data, or data whose species has no stats
// row. RefreshInfo runs once all of them are in place.
bool BaseDecorSlotEntityStatusPanel::TryBindEntity(const Ref<IHudTarget>& target) {
    const Ref<DecorSlotEntity> slot = target.As<DecorSlotEntity>();
    if (!slot)
        return false;
    // Stored before the test for a decoration, because the quick tip's own TryBindEntity needs the
    // slot even when it is empty.
    _decorSlotEntity = slot;
    if (!slot->HasDecorDisplayChild())
        return false;
    FollowEntity(target);
    _decorDisplay = slot->DecorDisplayChild();
    _decorData = _decorDisplay->DecorData();
    _staticDecorData =
        _decorData ? _decorStatsDatabaseTable->GetItemSynchronous(_decorData->speciesID) : nullptr;
    if (!_staticDecorData)
        return false;
    RefreshInfo();
    return true;
}

// Less than 1 left counts as ready, so a countdown of 0 is ready and one of 1 is not. Without a
// display the answer is no.
bool BaseDecorSlotEntityStatusPanel::IsReady() const {
    return _decorDisplay && _decorDisplay->YieldCountdown() < 1;
}

// An ability decoration may have no strategy yet, which counts as not passive.
bool BaseDecorSlotEntityStatusPanel::IsPassiveAbilityDecor() const {
    return _decorDisplay && _decorDisplay->IsAbilityDecor() && _decorDisplay->CurrentAbilityStrategy() &&
           _decorDisplay->CurrentAbilityStrategy()->IsPassiveAbility();
}

// Shows one of three things for time: the full cooldown when the yield is ready or the total is
// forced, the running countdown while it is not, or nothing for a passive ability that is cooling
// down. For a yielding decoration with a cooldown of 60 and 25 left, the countdown shows and the
// total is off; with the total forced, the two change places. Safe to call repeatedly, and does
// nothing until a decoration and its stats row are bound.
void BaseDecorSlotEntityStatusPanel::RefreshInfo() {
    if (!_decorDisplay || !_staticDecorData)
        return;
    const bool ability = _staticDecorData->IsAbilityDecor();
    const bool ready = IsReady();
    const bool hide = _hideYiedDuringCooldown;
    const int cooldown = _staticDecorData->cooldown;
    _hasUpgrades = _staticDecorData->IsUpgradeable();
    if (_levelInfoContainer)
        _levelInfoContainer->SetActive(_hasUpgrades);
    // Hidden at each refresh and left so here; the full panel turns it back on afterwards if the
    // decoration can still be upgraded, so one that has just reached its top level loses the
    // button.
    if (_upgradeButtonContainer)
        _upgradeButtonContainer->SetActive(false);
    // The ability's name and the yield share one place, so at most one of them is on. With the
    // hide option set, both are off until the decoration is ready.
    _abilityNameObject->SetActive(ability && (ready || !hide));
    _yieldType->GetNode().SetActive(!ability && (ready || !hide));
    if (_hasUpgrades && _levelInfo)
        _levelInfo->UpdateInfo(_decorData, _staticDecorData);
    // The strategy and its stats row may each be missing, and then the name keeps the text it had.
    if (ability) {
        if (const auto& strategy = _decorDisplay->CurrentAbilityStrategy())
            if (const auto& row = strategy->CurrentAbilityStatsItem())
                _abilityNameText->SetKeyAndUpdate(row->name);
    } else if (_staticDecorData->Yield().ItemType() != ItemType::None) {
        _yieldType->UpdateInfoBasedOnCurrentInstance(_decorData, _staticDecorData);
    }
    if (ready || _showTotalCooldown) {
        _countdownWidget->GetNode().SetActive(false);
        // A cooldown below 1 has no total worth showing, and a panel may also choose to leave the
        // total out for ability decorations.
        const bool showTotal = cooldown >= 1 && !(_hideTotalCooldownIfAbilityDecor && ability);
        _yieldCooldown->GetNode().SetActive(showTotal);
        if (cooldown >= 1)
            _yieldCooldown->UpdateInfo(*_staticDecorData);
    } else {
        _yieldCooldown->GetNode().SetActive(false);
        // A passive ability has nothing to wait for, so neither the total nor the countdown shows.
        if (IsPassiveAbilityDecor()) {
            _countdownWidget->GetNode().SetActive(false);
        } else {
            _countdownWidget->GetNode().SetActive(true);
            // The countdown holds its own reference to the display rather than reading the panel's
            // member, so binding the panel to another slot does not change what this countdown
            // reads until Init runs again.
            const Ref<DecorDisplay> display = _decorDisplay;
            _countdownWidget->Init([display] { return display ? display->YieldCountdown() : 0; }, {}, true,
                                   CountingTypes::Short, COUNTDOWN_DIGITS);
            // A refresh can come many times during one countdown. Adding the handler uniquely
            // keeps it to one call, and lets a single Remove take it off.
            _countdownWidget->OnTimeUpAction.AddUnique(
                this, &BaseDecorSlotEntityStatusPanel::HandleCountdownTimeUp);
        }
    }
    // Read after both have been set, so the frame around them disappears when neither shows, as
    // for a passive ability on cooldown.
    _cooldownParentObject->SetActive(_yieldCooldown->GetNode().IsActive() ||
                                     _countdownWidget->GetNode().IsActive());
}

// Notices a yield that became ready without the time-up event, as when a hurry forces it. The
// refresh switches the countdown off, so the condition fails from the next frame on and this does
// not refresh continually.
void BaseDecorSlotEntityStatusPanel::Update() {
    if (_countdownWidget && _countdownWidget->GetNode().IsActive() && IsReady())
        RefreshInfo();
}

// Unsubscribes before the refresh, not after: if the refresh starts another countdown it adds the
// handler again, and a later Remove would take that new one away.
void BaseDecorSlotEntityStatusPanel::HandleCountdownTimeUp() {
    _countdownWidget->OnTimeUpAction.Remove(this, &BaseDecorSlotEntityStatusPanel::HandleCountdownTimeUp);
    RefreshInfo();
}

void BaseDecorSlotEntityStatusPanel::ShowTotalCooldown(bool showTotalCooldown) {
    _showTotalCooldown = showTotalCooldown;
    RefreshInfo();
}

void BaseDecorSlotEntityStatusPanel::DisableForceShowTotalCountdown() {
    _showTotalCooldown = false;
    RefreshInfo();
}

// Relies on RefreshInfo having run for the bound decoration, since that is where the upgradeable
// flag is set.
bool BaseDecorSlotEntityStatusPanel::canUpgrade() const {
    return _hasUpgrades && _decorData && _staticDecorData &&
           !DecorManager::DecorAtMaxLevel(*_decorData, *_staticDecorData);
}

void BaseDecorSlotEntityStatusPanel::ShowUpgradeWidget() {
    if (_upgradeButtonContainer)
        _upgradeButtonContainer->SetActive(true);
}

// The menu opens asynchronously and nobody waits for it; the destroy token ties the request to
// this panel's life.
void BaseDecorSlotEntityStatusPanel::Upgrade() {
    if (_audioController) {
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
        _audioController->PlayAudioEvent("SFX/sfx_ui_menu_open");
    }
    _decorMenuController
        ->ShowDecorMenuWithContextAsync(DestroyToken(), DecorMenuContext::Upgrade, _decorSlotEntity, true)
        .Forget();
}

// Answers true even when the base could not bind, so a tip can also stand over an empty slot.
// Handing itself to the slot is what lets ShowQuickTipDecorMenuMode find it again later.
bool DecorSlotEntityQuickTipStatusPanel::TryBindEntity(const Ref<IHudTarget>& target) {
    const bool bound = BaseDecorSlotEntityStatusPanel::TryBindEntity(target);
    if (_decorSlotEntity)
        _decorSlotEntity->AssignQuickTipHUD(this);
    if (bound)
        RefreshInfo();
    return true;
}

void DecorSlotEntityStatusPanel::Describe(Fields<DecorSlotEntityStatusPanel>& fields) {
    fields.Include<BaseDecorSlotEntityStatusPanel>();
    fields.Add("root", &DecorSlotEntityStatusPanel::_root);
    fields.Add("name", &DecorSlotEntityStatusPanel::_localisedNameText);
    fields.Add("hurry", &DecorSlotEntityStatusPanel::_purchaseWithCurrencyButtonContainer);
    fields.Add("hurryButton", &DecorSlotEntityStatusPanel::_purchaseWithCurrencyButton);
    fields.Add("adHurry", &DecorSlotEntityStatusPanel::_hurryWithAdButtonContainer);
    fields.Add("adHurryButton", &DecorSlotEntityStatusPanel::_hurryWithAdButton);
    fields.Add("abilityContainer", &DecorSlotEntityStatusPanel::_abilityButtonContainer);
    fields.Add("abilityButton", &DecorSlotEntityStatusPanel::_abilityButton);
}

void DecorSlotEntityStatusPanel::Inject(Injector& inject) {
    BaseDecorSlotEntityStatusPanel::Inject(inject);
    inject(_entityAdHurryManager);
}

// There are two ways to hurry, and both end in Hurry: the currency button passes through a handler
// that takes the payment first, the video calls it directly.
void DecorSlotEntityStatusPanel::OnCreated() {
    BaseDecorSlotEntityStatusPanel::OnCreated();
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Add(
        this, &DecorSlotEntityStatusPanel::HandlePurchaseWithCurrencyConfirmed);
    _abilityButton->OnAbilityButtonClickedEvent.Add(
        this, &DecorSlotEntityStatusPanel::HandleOnAbilityButtonClicked);
    // The template leaves the video's payout to the panel: it hurries the decoration.
    _hurryWithAdButton->OnAdWatchSuccess.Add(this, &DecorSlotEntityStatusPanel::Hurry);
}

void DecorSlotEntityStatusPanel::OnDisable() {
    BaseDecorSlotEntityStatusPanel::OnDisable();
    _hurryWithAdButton->UnsubscribeFromEvents();
}

void DecorSlotEntityStatusPanel::OnDestroy() {
    BaseDecorSlotEntityStatusPanel::OnDestroy();
    _hurryWithAdButton->UnsubscribeFromEvents();
}

// Adds the name and the buttons to what the base shows. The base has to run first: it sets the
// upgradeable flag that canUpgrade reads, and it hides the upgrade container that is shown again
// here.
void DecorSlotEntityStatusPanel::RefreshInfo() {
    BaseDecorSlotEntityStatusPanel::RefreshInfo();
    if (!_decorDisplay || !_staticDecorData)
        return;
    _localisedNameText->SetKeyAndUpdate(_staticDecorData->name);
    if (canUpgrade())
        ShowUpgradeWidget();
    const bool ready = IsReady();
    const bool passive = IsPassiveAbilityDecor();
    if (_decorDisplay->IsAbilityDecor()) {
        // Overrides the base, which may have hidden the name during the cooldown; this panel names
        // the ability at all times.
        _abilityNameObject->SetActive(true);
        // The button is for an ability that the player sets off, so a passive one never has it,
        // and an active one has it once its cooldown is over. It may show and still not be usable,
        // when the action is not available at the moment.
        if (!passive && ready) {
            _abilityButtonContainer->SetActive(true);
            _abilityButton->DisplayAsInteractable(_decorDisplay->IsAbilityActionAvailable());
            _abilityButton->Init(_decorDisplay);
        } else {
            _abilityButtonContainer->SetActive(false);
        }
    } else {
        _abilityButtonContainer->SetActive(false);
    }
    // With the yield ready, or an ability that is passive, there is no wait to shorten.
    if (ready || passive) {
        _purchaseWithCurrencyButtonContainer->SetActive(false);
        _hurryWithAdButtonContainer->SetActive(false);
    } else {
        const bool hurry = CanDisplayHurry();
        _purchaseWithCurrencyButtonContainer->SetActive(hurry);
        if (hurry) {
            // The button is given a function rather than a number, so the price can be worked out
            // from the time that is left when it is asked. As with the countdown, the function
            // holds the display itself.
            const Ref<DecorDisplay> display = _decorDisplay;
            _purchaseWithCurrencyButton->UpdateHurryCurrencyCost(
                [display] { return display ? display->YieldCountdown() : 0; });
        }
        // Decided apart from the currency button, so either, both or neither of the two can show.
        const bool ad = _entityAdHurryManager->CanShowHurryWithAdButton(_decorSlotEntity->GUID());
        _hurryWithAdButtonContainer->SetActive(ad);
        if (ad)
            _hurryWithAdButton->Init();
    }
    // The height follows the level row and the width is left as it is: 260 for a decoration with
    // upgrades, 200 for one without.
    if (const std::vector<Ref<Node>> children = _root->Children(); !children.empty()) {
        const Vec2 size = children.front()->Size();
        children.front()->SetSize({size.x, _hasUpgrades ? BODY_HEIGHT_WITH_LEVEL : BODY_HEIGHT});
    }
}

// When the balance falls short nothing is deducted and the decoration goes on waiting.
void DecorSlotEntityStatusPanel::HandlePurchaseWithCurrencyConfirmed(ItemType currencyType,
                                                                     int currencyPurchaseAmount) {
    if (_currencyManager->DeductCurrencyIfHasEnough(currencyType, currencyPurchaseAmount, "decor item hurry"))
        Hurry();
}

// Expects payment, in currency or by video, to be settled already. Both buttons go at once, so the
// same wait is not paid for twice, and the work-finished event comes last, so its listeners find
// the yield already forced.
void DecorSlotEntityStatusPanel::Hurry() {
    Log::Info("DecorSlotEntityStatusPanel.Hurry()");
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_com_hurry_timer");
    _purchaseWithCurrencyButtonContainer->SetActive(false);
    _hurryWithAdButtonContainer->SetActive(false);
    if (_decorDisplay)
        _decorDisplay->ForceYieldReady();
    OnWorkFinishedAction.Raise();
}

void DecorSlotEntityStatusPanel::HandleOnAbilityButtonClicked() {
    OnWorkFinishedAction.Raise();
}

void DecorSlotEntityStatusPanel::PlayBackSounds() {
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
}

void DecorSlotUnlockView::Describe(Fields<DecorSlotUnlockView>& fields) {
    fields.Add("cost", &DecorSlotUnlockView::_costInfoTxt);
    fields.Optional("cantAffordColour", &DecorSlotUnlockView::_cantAffordColour);
    fields.Optional("affordColour", &DecorSlotUnlockView::_affordColor);
    fields.Add("cantAffordSprite", &DecorSlotUnlockView::_cantAffordUnlockButtonSprite);
    fields.Add("affordSprite", &DecorSlotUnlockView::_affordUnlockButtonSprite);
    fields.Add("unlockButton", &DecorSlotUnlockView::_unlockButton);
    fields.Add("unlockButtonImage", &DecorSlotUnlockView::_unlockButtonImage);
    fields.Add("item", &DecorSlotUnlockView::_itemTypeImage);
    fields.Add("itemBackground", &DecorSlotUnlockView::_itemTypeBackgroudImage);
    fields.Add("purchaseButton", &DecorSlotUnlockView::_purchaseWithCurrencyButton);
    fields.Optional("close", &DecorSlotUnlockView::_closeButton);
}

void DecorSlotUnlockView::Inject(Injector& inject) {
    inject(_craftingItemDatabase, _currencyManager, _inventoryManager, _audioController);
    inject.Optional(_backButtonProvider);
}

void DecorSlotUnlockView::OnCreated() {
    _unlockButton->OnClick.Add(this, &DecorSlotUnlockView::UnlockButtonClicked);
    if (_closeButton)
        _closeButton->OnClick.Add(this, &DecorSlotUnlockView::HandleBackButtonPressed);
}

void DecorSlotUnlockView::OnEnable() {
    _backButton.Enable(_backButtonProvider, Ref<IBackButtonConsumer>(this));
}

// The purchase handler is dropped with the view and comes back through ShowLook when Show fills
// the view in again.
void DecorSlotUnlockView::OnDisable() {
    _backButton.Disable(_backButtonProvider, Ref<IBackButtonConsumer>(this));
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Remove(
        this, &DecorSlotUnlockView::HandlePurchaseWithCurrencyConfirmed);
}

// Fills in the cost before the view becomes active, so the last slot's price is not seen.
void DecorSlotUnlockView::Show(const Ref<DecorSlotEntity>& decorSlotEntity) {
    _decorSlotEntity = decorSlotEntity;
    DisplaySlotUnlockData(decorSlotEntity);
    SetVisible(true);
}

void DecorSlotUnlockView::SetVisible(bool canVisible) {
    GetNode().SetActive(canVisible);
}

void DecorSlotUnlockView::HandleBackButtonPressed() {
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    // Through the hub, so that its blocker goes too.
    if (const Ref<BaseHudView> hub = GetNode().GetInParents<BaseHudView>())
        hub->HideHUD();
    else
        SetVisible(false);
}

// A cost in coins is checked against the currency balance, any other against the inventory. The
// result is kept in _canAfford, which chooses the look and later guards the unlock button.
void DecorSlotUnlockView::DisplaySlotUnlockData(const Ref<DecorSlotEntity>& slot) {
    _itemInfo = slot->UnlockCost();
    if (!_itemInfo.IsSoftCurrency()) {
        DisplayItemCost();
        return;
    }
    _canAfford = _currencyManager->HasEnoughSoftCurrency(_itemInfo.Amount());
    if (!_canAfford) {
        // No price: the button opens the shop at coins.
        _purchaseWithCurrencyButton->UpdateCurrencyTypeAndCost(ItemType::SoftCurrency, ZERO_HARD_CURRENCY);
        _purchaseWithCurrencyButton->HideCurrencyTextAndIcon();
    }
    WriteCostLine(_currencyManager->SoftCurrency(), _itemInfo.Amount());
    ShowLook();
    _itemTypeImage->SetCurrencySprite(_itemInfo);
}

// Offers to sell just the shortfall for hard currency. With 10 needed, 4 owned and a unit price of
// 5, the button asks for (10 - 4) * 5 = 30. An item with no row or no buy value has a unit price
// of 0, and then no price is shown.
void DecorSlotUnlockView::DisplayItemCost() {
    const int owned = _inventoryManager->GetItemCount(_itemInfo);
    WriteCostLine(owned, _itemInfo.Amount());
    _canAfford = _inventoryManager->HasEnough(_itemInfo);
    if (!_canAfford) {
        const auto row = _craftingItemDatabase->GetItemSynchronous(_itemInfo.ID());
        const int unitPrice = row && !row->buyValue.empty() ? ItemInfo(row->buyValue).Amount() : 0;
        _hardCurrencyForItem = (_itemInfo.Amount() - owned) * unitPrice;
        _purchaseWithCurrencyButton->UpdateCurrencyTypeAndCost(ItemType::HardCurrency, _hardCurrencyForItem);
        if (_hardCurrencyForItem < 1)
            _purchaseWithCurrencyButton->HideCurrencyTextAndIcon();
    }
    ShowLook();
    _itemTypeImage->LoadItemSpriteAsync(_itemInfo, DestroyToken()).Forget();
}

// Takes the purchase handler off first and adds it back only in the branch that sells, so however
// often the look is refreshed, one confirmation is handled once.
void DecorSlotUnlockView::ShowLook() {
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Remove(
        this, &DecorSlotUnlockView::HandlePurchaseWithCurrencyConfirmed);
    if (_canAfford) {
        _unlockButtonImage->SetSprite(_affordUnlockButtonSprite);
        _itemTypeBackgroudImage->SetColor(_affordColor);
        _purchaseWithCurrencyButton->GetNode().SetActive(false);
        return;
    }
    _unlockButtonImage->SetSprite(_cantAffordUnlockButtonSprite);
    _itemTypeBackgroudImage->SetColor(_cantAffordColour);
    _purchaseWithCurrencyButton->GetNode().SetActive(true);
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Add(
        this, &DecorSlotUnlockView::HandlePurchaseWithCurrencyConfirmed);
}

// Writes what is owned before what is needed, so 4 of 10 reads 4/10. The owned amount is 64 bits
// wide because a coin balance also passes through here.
void DecorSlotUnlockView::WriteCostLine(int64_t owned, int required) {
    _costInfoTxt->SetText(extensions::AddCommasToNumber(owned) + "/" +
                          extensions::AddCommasToNumber(required));
}

void DecorSlotUnlockView::HandlePurchaseWithCurrencyConfirmed(ItemType currencyType,
                                                              int currencyPurchaseAmount) {
    if (!_currencyManager->DeductCurrencyIfHasEnough(currencyType, currencyPurchaseAmount,
                                                     "decor slot unlock"))
        return;
    // Counted again after the payment instead of using the figure from when the price was shown.
    // For a cost in items, 4 owned of 10 adds 6.
    const int missing = _itemInfo.Amount() - _inventoryManager->GetItemCount(_itemInfo);
    if (missing > 0)
        _inventoryManager->TryModifyAmount(_itemInfo.ID(), missing);
    // Redraws from the new count. The slot stays locked until the player presses the unlock
    // button, which now has enough to go on.
    DisplayItemCost();
}

// The button can be pressed in its unaffordable look too, so the guard is needed here. Whatever
// the cost is, it leaves through the inventory, and if the inventory refuses, the slot stays
// locked and the view stays open.
void DecorSlotUnlockView::UnlockButtonClicked() {
    if (!_canAfford)
        return;
    // A copy is negated, since the inventory takes a change and not a price: a cost of 10 goes in
    // as -10. The member keeps the positive amount.
    ItemInfo cost = _itemInfo;
    cost.SetAmount(-cost.Amount());
    if (!_inventoryManager->TryModifyAmount(cost, "decor slot unlock"))
        return;
    if (_decorSlotEntity) {
        // Raised before the slot updates its state: the event reaches MarkDecorSlotDataUnlocked by
        // way of the hub and its controller, so the slot finds its data already marked.
        OnDecorSlotUnlockEvent.Raise(_decorSlotEntity->GUID());
        _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
        _audioController->PlayAudioEvent("SFX/sfx_debris_clear");
        _decorSlotEntity->UpdateDecorSlotState();
    }
    _decorSlotEntity = {};
    // Through the hub, as a back press closes it: its blocker would keep the pond from the next tap.
    if (const Ref<BaseHudView> hub = GetNode().GetInParents<BaseHudView>())
        hub->HideHUD();
    else
        SetVisible(false);
}

void HudDecorView::Describe(Fields<HudDecorView>& fields) {
    fields.Include<QuickTipView>();
    fields.Add("unlockView", &HudDecorView::_decorSlotUnlockView);
}

// The hub is set up here because ManualInit needs both the slot pool and the tip pool, which exist
// for it only once they are injected.
void HudDecorView::Inject(Injector& inject) {
    BaseHudView::Inject(inject);
    Ref<engine::Pool<DecorSlotEntityQuickTipStatusPanel>> tips;
    inject(_decorSlotEntityPool, tips, _peloraGameData, _decorMenuController);
    _decorSlotUnlockView->OnDecorSlotUnlockEvent.Add(this, &HudDecorView::HandleOnDecorSlotUnlockEvent);
    ManualInit(Ref<EntityPoolBase<DecorSlotEntity>>(_decorSlotEntityPool), tips, CancellationSource());
}

void HudDecorView::ShowHUD(const Ref<IHudTarget>& target) {
    QuickTipView::ShowHUD(target);
    if (_audioController)
        _audioController->PlayAudioEvent("SFX/sfx_com_deco_tap");
}

// The unlock view is not one of the base's panels and has to be hidden separately. This is why
// that view closes itself by calling the hub.
void HudDecorView::HideHUD() {
    QuickTipView::HideHUD();
    _decorSlotUnlockView->SetVisible(false);
}

// The tips stay back until the tutorial's list of completed steps holds this one.
bool HudDecorView::CanShowAllQuicktips() const {
    return _peloraGameData->tutorialData.completeList.contains("feedFish1");
}

bool HudDecorView::ModeLasts() const {
    return _decorMenuController && _decorMenuController->IsLoaded();
}

// This view does not open through ShowHUD, so the blocker and the tap that closes the hub are
// switched on here.
void HudDecorView::DisplaySlotUnlockedPanel(const Ref<DecorSlotEntity>& decorSlotEntity) {
    _blocker->GetNode().SetActive(true);
    EnableTapAnywhere(true);
    _decorSlotUnlockView->Show(decorSlotEntity);
}

// Passes the event on under the hub's own name, so the controller needs to know the hub and not
// the view inside it.
void HudDecorView::HandleOnDecorSlotUnlockEvent(const std::string& decorSlotId) {
    OnDecorSlotUnlockedEvent.Raise(decorSlotId);
}

// Reaches the tips through their slots; a slot that has no tip assigned is passed over.
void HudDecorView::ShowQuickTipDecorMenuMode(bool showTotalCountdown) {
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities())
        if (const auto tip = slot->QuickTipHUD().As<DecorSlotEntityQuickTipStatusPanel>())
            tip->ShowTotalCooldown(showTotalCountdown);
}

void HudDecorViewController::Inject(Injector& inject) {
    BaseHudViewController::Inject(inject);
    inject(_decorManager);
}

// The order matters: a tip becomes known to its slot when it is bound, so the tips are shown
// before the cooldown mode is set on them.
void HudDecorViewController::ShowAllDecorSlotQuickTips(bool showTotalCooldown) {
    if (!CheckLoaded("ShowAllDecorSlotQuickTips"))
        return;
    View()->SetDecorating(true);
    View()->ShowAllQuickTips(false, 10);
    View()->ShowQuickTipDecorMenuMode(showTotalCooldown);
}

void HudDecorViewController::HideAllDecorSlotQuickTips() {
    if (!CheckLoaded("HideAllDecorSlotQuickTips"))
        return;
    View()->SetDecorating(false);
    View()->TryHideAllQuickTips(true);
    View()->ShowQuickTipDecorMenuMode(false);
}

void HudDecorViewController::RefreshAllDecorSlotQuickTips(bool showTotalCooldown) {
    if (!CheckLoaded("RefreshAllDecorSlotQuickTips"))
        return;
    // A drop that ended decorating, as the tutorial's last placement does, shows them no more.
    const bool decorating = View()->IsDecorating();
    // Hiding clears the decorating state, which is why it was read beforehand.
    HideAllDecorSlotQuickTips();
    if (decorating)
        ShowAllDecorSlotQuickTips(showTotalCooldown);
}

void HudDecorViewController::ShowDecorSlotQuickTip(const Ref<DecorSlotEntity>& decorSlotEntity, bool autoHide,
                                                   float autoHideDelay) {
    if (CheckLoaded("ShowDecorSlotQuickTip"))
        View()->ShowQuickTipForEntity(decorSlotEntity, autoHide, autoHideDelay);
}

void HudDecorViewController::HideDecorSlotQuickTip(const Ref<DecorSlotEntity>& decorSlotEntity,
                                                   bool forceHide) {
    if (CheckLoaded("HideDecorSlotQuickTip"))
        View()->HideQuickTipForEntity(decorSlotEntity, forceHide, false);
}

// Subscribes before the panel opens, so an unlock cannot come before there is someone to record
// it.
void HudDecorViewController::ShowDecorUnlockPanel(const Ref<DecorSlotEntity>& decorSlotEntity) {
    const Ref<HudDecorView> view = View();
    if (!view)
        return;
    // However often the panel is shown, the unlock that follows is heard once.
    view->OnDecorSlotUnlockedEvent.AddUnique(this, &HudDecorViewController::HandleOnDecorSlotUnlockedEvent);
    view->DisplaySlotUnlockedPanel(decorSlotEntity);
}

// Records the unlock, then stops listening; the next call to ShowDecorUnlockPanel subscribes
// again.
void HudDecorViewController::HandleOnDecorSlotUnlockedEvent(const std::string& decorSlotId) {
    _decorManager->MarkDecorSlotDataUnlocked(decorSlotId);
    if (const Ref<HudDecorView> view = View())
        view->OnDecorSlotUnlockedEvent.Remove(this, &HudDecorViewController::HandleOnDecorSlotUnlockedEvent);
}

void HudDecorViewInstaller::Describe(Fields<HudDecorViewInstaller>& fields) {
    fields.Add("quickTip", &HudDecorViewInstaller::_quickTip);
    fields.Add("parent", &HudDecorViewInstaller::_parent);
}

// Binds the pool of quick tips that HudDecorView injects, so this has to run before that view is
// injected.
void HudDecorViewInstaller::InstallBindings(Context& context) {
    context.Bind<engine::Pool<DecorSlotEntityQuickTipStatusPanel>>(_quickTip, _parent);
}

} // namespace game
