/*
 * Shows how long an egg still has to develop, in a small tip and in a fuller panel that also
 * offers to finish the wait for currency or for a watched ad. Binding hands either one its slot,
 * and a refresh then decides what is visible from the slot's own state. Both ways of hurrying end
 * in the same call that makes the egg ready, followed by an event saying the work is finished. The
 * hub holds the flag of the hurry-egg ability, which takes over the tips while it lasts, and the
 * controller passes calls to the hub only once its view is loaded.
 */
#include "game/hud/hubs/HudEggSlotView.h"

#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/data/save/CurrencyManager.h"
#include "game/hud/CountdownWidget.h"
#include "game/hud/PanelButtons.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/shop/PurchaseWithCurrencyButton.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/pools/EggSlotEntityPool.h"

namespace game {
namespace {

// The object is read nowhere in this file and matters for its construction alone. A component
// missing from this list of types is not registered here.
const RegisterComponent<EggSlotEntityQuickTipStatusPanel, EggSlotEntityStatusPanel, HudEggSlotView,
                        HudEggSlotViewInstaller>
    REGISTERED;

// Shared by the tip and the panel, so both clocks are set up with the same value.
constexpr int COUNTDOWN_DIGITS = 3;

// An empty slot and a finished egg both answer false, so this one test decides whether there is a
// countdown to show. It takes a reference: callers check for a null slot first.
bool IsDeveloping(const EggSlotEntity& slot) {
    return !slot.IsEmpty() && !slot.IsReadyToHatch();
}

// The function holds its own copy of the reference and asks the slot at each call, so a clock or a
// price built on it follows the time left instead of the value at binding. With no slot it gives
// 0.
std::function<int()> HatchCountdownOf(const Ref<EggSlotEntity>& slot) {
    return [slot] { return slot ? slot->HatchCountdown() : 0; };
}

} // namespace

void EggSlotEntityQuickTipStatusPanel::Describe(Fields<EggSlotEntityQuickTipStatusPanel>& fields) {
    fields.Add("countdown", &EggSlotEntityQuickTipStatusPanel::_countdownWidget);
}

// The field is assigned before the test, so a target of another kind leaves the tip bound to
// nothing. The slot is also told which tip is showing it, which the larger panel does not do.
bool EggSlotEntityQuickTipStatusPanel::TryBindEntity(const Ref<IHudTarget>& target) {
    _eggSlotEntity = target.As<EggSlotEntity>();
    if (!_eggSlotEntity)
        return false;
    _eggSlotEntity->AssignQuickTipHUD(this);
    FollowEntity(target);
    RefreshInfo();
    return true;
}

void EggSlotEntityQuickTipStatusPanel::RefreshInfo() {
    // The tip tells only the time left: once there is none, its card goes rather than show a clock alone.
    const Ref<Node> card = _countdownWidget->GetNode().Parent();
    // Checked for null because the refresh is public and may run before a slot is bound; the tip
    // is then hidden just as for an empty slot.
    const bool developing = _eggSlotEntity && IsDeveloping(*_eggSlotEntity);
    _countdownWidget->GetNode().SetActive(developing);
    if (card)
        card->SetActive(developing);
    if (!developing)
        return;
    // The callback captures the card, not the tip. When time runs out it hides the card alone,
    // leaving the clock's own node active beneath it; the next refresh sets both again.
    _countdownWidget->Init(
        HatchCountdownOf(_eggSlotEntity),
        [card] {
            if (card)
                card->SetActive(false);
        },
        true, CountingTypes::Short, COUNTDOWN_DIGITS);
}

void EggSlotEntityStatusPanel::Describe(Fields<EggSlotEntityStatusPanel>& fields) {
    fields.Include<BackButtonPanel>();
    fields.Add("name", &EggSlotEntityStatusPanel::_eggSlotSpeciesName);
    fields.Add("countdown", &EggSlotEntityStatusPanel::_countdownWidget);
    fields.Add("hurry", &EggSlotEntityStatusPanel::_purchaseWithCurrencyButtonContainer);
    fields.Add("hurryButton", &EggSlotEntityStatusPanel::_purchaseWithCurrencyButton);
    fields.Add("adHurry", &EggSlotEntityStatusPanel::_hurryWithAdButtonContainer);
    fields.Add("adHurryButton", &EggSlotEntityStatusPanel::_hurryWithAdButton);
}

void EggSlotEntityStatusPanel::Inject(Injector& inject) {
    BackButtonPanel::Inject(inject);
    inject(_currencyManager, _collectionManager, _localisationProvider, _entityAdHurryManager);
}

void EggSlotEntityStatusPanel::OnCreated() {
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Add(
        this, &EggSlotEntityStatusPanel::HandlePurchaseWithCurrencyConfirmed);
    _hurryWithAdButton->OnAdWatchSuccess.Add(this, &EggSlotEntityStatusPanel::OnAdWatchReward);
}

// Pairs with the Init call on this button in TryBindEntity, so every new binding sets it up again
// after the panel was disabled.
void EggSlotEntityStatusPanel::OnDisable() {
    BackButtonPanel::OnDisable();
    _hurryWithAdButton->UnsubscribeFromEvents();
}

void EggSlotEntityStatusPanel::OnDestroy() {
    _countdownWidget->OnTimeUpAction.Remove(this, &EggSlotEntityStatusPanel::HandleCountdownTimeUp);
    _hurryWithAdButton->UnsubscribeFromEvents();
}

// Works on a local first, unlike the tip: a target that is no egg slot returns false with the
// earlier binding untouched. The ad button is initialised before the refresh that decides whether
// its container shows.
bool EggSlotEntityStatusPanel::TryBindEntity(const Ref<IHudTarget>& target) {
    const Ref<EggSlotEntity> slot = target.As<EggSlotEntity>();
    if (!slot)
        return false;
    FollowEntity(target);
    _eggSlotEntity = slot;
    _hurryWithAdButton->Init();
    RefreshInfo();
    return true;
}

void EggSlotEntityStatusPanel::RefreshInfo() {
    // Without a species the text is left as it was, not cleared. An undiscovered species is not
    // named: the placeholder's localised text becomes the argument of the hatching sentence in
    // place of the real name.
    if (_eggSlotEntity && !_eggSlotEntity->HatchingSpeciesID().empty()) {
        const std::string name = _collectionManager->IsSpeciesDiscovered(_eggSlotEntity->HatchingSpeciesID())
                                     ? _localisationProvider->GetString(_eggSlotEntity->HatchingSpeciesName())
                                     : _localisationProvider->GetString(LOC_KEY_UNDISCOVERED_SPECIES);
        _eggSlotSpeciesName->SetKeyAndUpdate(LOC_KEY_HATCHING_SPECIES_NAME_FOR_EGG, {name});
    }
    // Hides everything tied to waiting, the clock and both hurry containers. This is also where
    // the panel ends up after time has run out and the egg is ready.
    if (!_eggSlotEntity || !IsDeveloping(*_eggSlotEntity)) {
        _countdownWidget->GetNode().SetActive(false);
        _purchaseWithCurrencyButtonContainer->SetActive(false);
        _hurryWithAdButtonContainer->SetActive(false);
        return;
    }
    _countdownWidget->GetNode().SetActive(true);
    _countdownWidget->Init(HatchCountdownOf(_eggSlotEntity), {}, true, CountingTypes::Short,
                           COUNTDOWN_DIGITS);
    // A refresh can run many times during one binding, so the handler is added uniquely; otherwise
    // one expiry could call it several times.
    _countdownWidget->OnTimeUpAction.AddUnique(this, &EggSlotEntityStatusPanel::HandleCountdownTimeUp);
    // The ad offer depends on two conditions: hurrying must be possible at all, and the ad manager
    // must allow it for this slot's GUID. The currency offer needs only the first, and its price
    // is computed from the live countdown.
    if (CanDisplayHurry()) {
        _purchaseWithCurrencyButtonContainer->SetActive(true);
        _purchaseWithCurrencyButton->UpdateHurryCurrencyCost(HatchCountdownOf(_eggSlotEntity));
        _hurryWithAdButtonContainer->SetActive(
            _entityAdHurryManager->CanShowHurryWithAdButton(_eggSlotEntity->GUID()));
    } else {
        _purchaseWithCurrencyButtonContainer->SetActive(false);
        _hurryWithAdButtonContainer->SetActive(false);
    }
}

// Unsubscribes before refreshing, because the refresh adds the handler back if the egg is still
// developing. Removing it afterwards would drop that new subscription.
void EggSlotEntityStatusPanel::HandleCountdownTimeUp() {
    _countdownWidget->OnTimeUpAction.Remove(this, &EggSlotEntityStatusPanel::HandleCountdownTimeUp);
    RefreshInfo();
}

void EggSlotEntityStatusPanel::HandlePurchaseWithCurrencyConfirmed(ItemType currencyType,
                                                                   int currencyPurchaseAmount) {
    // Payment comes first: if there is no slot, nothing is deducted, and if the deduction fails,
    // the egg and the buttons stay as they are.
    if (!_eggSlotEntity ||
        !_currencyManager->DeductCurrencyIfHasEnough(currencyType, currencyPurchaseAmount, "egg hatch hurry"))
        return;
    _purchaseWithCurrencyButtonContainer->SetActive(false);
    _hurryWithAdButtonContainer->SetActive(false);
    _eggSlotEntity->ForceReadyToHatch();
    OnWorkFinishedAction.Raise();
}

// No currency is involved, since the watched ad was the price. The finished event is raised even
// when no slot is bound.
void EggSlotEntityStatusPanel::OnAdWatchReward() {
    if (_eggSlotEntity)
        _eggSlotEntity->ForceReadyToHatch();
    OnWorkFinishedAction.Raise();
}

void HudEggSlotView::Inject(Injector& inject) {
    BaseHudView::Inject(inject);
    Ref<engine::Pool<EggSlotEntityQuickTipStatusPanel>> tips;
    inject(_eggSlotEntityPool, tips);
    // The base view needs both pools, the slots and the tips, before it can show a tip. The tip
    // pool is the one bound by the installer below, so that binding has to exist before injection.
    ManualInit(Ref<EntityPoolBase<EggSlotEntity>>(_eggSlotEntityPool), tips, CancellationSource());
}

// While the ability is active, presses are ignored so that they can't disturb the tips it has put
// up.
void HudEggSlotView::OnPressAndHoldHandle(bool pressed) {
    if (!_isHurryEggAbilityActive)
        QuickTipView::OnPressAndHoldHandle(pressed);
}

void HudEggSlotView::ActivateHurryEggAbility(const std::vector<Ref<EggSlotEntity>>& eggSlotEntities) {
    _isHurryEggAbilityActive = true;
    // Clears tips left from before, so those shown afterwards come from the given list. Null slots
    // and eggs that are ready are passed over.
    ForceHideAllQuickTips();
    for (const Ref<EggSlotEntity>& slot : eggSlotEntities) {
        if (!slot || (!slot->IsEmpty() && slot->IsReadyToHatch()))
            continue;
        slot->ActivateHurryEggAbility();
        ShowQuickTipForEntity(slot, false, 10);
    }
}

// Only slots in the given list are told that the ability ended, so the caller should pass the ones
// it activated.
void HudEggSlotView::DeactivateHurryEggAbility(const std::vector<Ref<EggSlotEntity>>& eggSlotEntities) {
    _isHurryEggAbilityActive = false;
    ForceHideAllQuickTips();
    for (const Ref<EggSlotEntity>& slot : eggSlotEntities)
        if (slot)
            slot->DeactivateHurryEggAbilityEnd();
}

// Builds a new list at each call; it is a snapshot, and an egg in it may become ready later.
std::vector<Ref<EggSlotEntity>> HudEggSlotView::GetDevelopingEggEntities() const {
    std::vector<Ref<EggSlotEntity>> developing;
    for (const Ref<EggSlotEntity>& slot : _eggSlotEntityPool->Entities())
        if (IsDeveloping(*slot))
            developing.push_back(slot);
    return developing;
}

void HudEggSlotViewController::ShowEggSlotQuickTip(const Ref<EggSlotEntity>& eggSlotEntity, bool autoHide,
                                                   float autoHideDelay) {
    // When the check fails the request is dropped here, not kept for later; the other controller
    // methods do the same. The string is the name of the calling method.
    if (CheckLoaded("ShowEggSlotQuickTip"))
        View()->ShowQuickTipForEntity(eggSlotEntity, autoHide, autoHideDelay);
}

void HudEggSlotViewController::HideEggSlotQuickTip(const Ref<EggSlotEntity>& eggSlotEntity, bool forceHide) {
    if (CheckLoaded("HideEggSlotQuickTip"))
        View()->HideQuickTipForEntity(eggSlotEntity, forceHide, false);
}

void HudEggSlotViewController::ActivateHurryEggAbility(
    const std::vector<Ref<EggSlotEntity>>& eggSlotEntities) {
    if (CheckLoaded("ActivateHurryEggAbility"))
        View()->ActivateHurryEggAbility(eggSlotEntities);
}

void HudEggSlotViewController::DeactivateHurryEggAbilityEnd(
    const std::vector<Ref<EggSlotEntity>>& eggSlotEntities) {
    if (CheckLoaded("DeactivateHurryEggAbilityEnd"))
        View()->DeactivateHurryEggAbility(eggSlotEntities);
}

void HudEggSlotViewInstaller::Describe(Fields<HudEggSlotViewInstaller>& fields) {
    fields.Add("quickTip", &HudEggSlotViewInstaller::_quickTip);
    fields.Add("parent", &HudEggSlotViewInstaller::_parent);
}

void HudEggSlotViewInstaller::InstallBindings(Context& context) {
    // Makes the tip pool available to the hub's Inject, built from the template and parent node
    // set through Describe.
    context.Bind<engine::Pool<EggSlotEntityQuickTipStatusPanel>>(_quickTip, _parent);
}

} // namespace game
