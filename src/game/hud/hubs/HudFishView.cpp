/*
 * Fills and updates the HUD shown over fish: the detail panel, the quick tips, and the thought
 * bubbles that fish share with gacha entities. Binding a panel to a fish subscribes it to the
 * events of that fish's data, and a state change runs RefreshInfo, which sets the widgets again
 * from the current data. Bubbles come from a pool and are tracked by entity GUID in one
 * dictionary, which decides whether a bubble is already up and whether one that was loading its
 * icon may still appear. Outside calls come in through the controller, which forwards them only
 * when CheckLoaded succeeds.
 */
#include "game/hud/hubs/HudFishView.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "foundation/localisation/LocalisedText.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityAI.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/items/ItemInfo.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/hud/CountdownWidget.h"
#include "game/hud/PanelButtons.h"
#include "game/progression/EntityAdHurryManager.h"
#include "game/progression/InventoryManager.h"
#include "game/shop/PurchaseWithCurrencyButton.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/props/PondProps.h"

namespace game {
namespace {

// Registration is a side effect of constructing this constant during static initialisation;
// nothing reads it afterwards.
const RegisterComponent<FishEntityStatusPanel, FishEntityQuickTipStatusPanel, HudFishView,
                        HudFishViewInstaller>
    REGISTERED;

// Shared by the detail panel and the quick tip, so both pass the same digit setting to their
// countdowns.
constexpr int COUNTDOWN_DIGITS = 3;

/// The text of the grow stage, which is also its key.
std::string GrowStageKey(FishGrowStages stage) {
    return EnumName(stage);
}

/// Loads the food into the icon, hidden until it is there.
Task<> LoadFoodIcon(Ref<AsyncImage> icon, std::string foodID, CancellationToken token) {
    // Switched off before the load starts, so a panel bound to another fish does not show the
    // previous food in the meantime. If the load ends in an exception, the image stays off.
    icon->GetImage()->SetEnabled(false);
    co_await icon->LoadSpriteFromAtlasAsync(ItemInfo(foodID).Set(), foodID, token);
    // The icon can be gone by the time the load returns, so the reference is tested again before
    // it is used.
    if (icon)
        icon->GetImage()->SetEnabled(true);
}

} // namespace

// The names differ from the members' own in places: "action" fills _feedingState and "pips" fills
// _stageToggles, so a search for one does not find the other.
void FishEntityStatusPanel::Describe(Fields<FishEntityStatusPanel>& fields) {
    fields.Include<BackButtonPanel>();
    fields.Add("name", &FishEntityStatusPanel::_fishName);
    fields.Add("stage", &FishEntityStatusPanel::_fishStageName);
    fields.Add("diet", &FishEntityStatusPanel::_dietIcon);
    fields.Add("info", &FishEntityStatusPanel::_fishInfoChunk);
    fields.Add("release", &FishEntityStatusPanel::_releaseChunk);
    fields.Add("releaseButton", &FishEntityStatusPanel::_releaseButton);
    fields.Add("countdown", &FishEntityStatusPanel::_countdownWidget);
    fields.Add("action", &FishEntityStatusPanel::_feedingState);
    fields.Add("pips", &FishEntityStatusPanel::_stageToggles);
    fields.Add("frames", &FishEntityStatusPanel::_stageFrames);
    fields.Add("hurry", &FishEntityStatusPanel::_purchaseWithCurrencyButtonContainer);
    fields.Add("hurryButton", &FishEntityStatusPanel::_purchaseWithCurrencyButton);
    fields.Add("adHurry", &FishEntityStatusPanel::_hurryWithAdButtonContainer);
    fields.Add("adHurryButton", &FishEntityStatusPanel::_hurryWithAdButton);
}

void FishEntityStatusPanel::Inject(Injector& inject) {
    BackButtonPanel::Inject(inject);
    inject(_currencyManager, _entityAdHurryManager);
}

// These handlers are added once and not per fish. They act on whichever fish is bound when they
// fire, which is why each tests _fishEntity before using it.
void FishEntityStatusPanel::OnCreated() {
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Add(
        this, &FishEntityStatusPanel::HandlePurchaseWithCurrencyConfirmed);
    _hurryWithAdButton->OnAdWatchSuccess.Add(this, &FishEntityStatusPanel::OnAdWatchReward);
    _releaseButton->OnClick.Add(this, &FishEntityStatusPanel::OnReleaseButtonClicked);
}

void FishEntityStatusPanel::OnDisable() {
    BackButtonPanel::OnDisable();
    _hurryWithAdButton->UnsubscribeFromEvents();
}

void FishEntityStatusPanel::OnDestroy() {
    UnbindFish();
    _hurryWithAdButton->UnsubscribeFromEvents();
}

// Reaches the listeners through _fishEntity, so it must run while that field still holds the old
// fish. It does nothing when no fish was bound or its data is gone, and it leaves the field set,
// because TryBindEntity overwrites it straight afterwards.
void FishEntityStatusPanel::UnbindFish() {
    if (!_fishEntity || !_fishEntity->Data())
        return;
    _fishEntity->Data()->OnStateChange.Remove(this, &FishEntityStatusPanel::RefreshInfo);
    _fishEntity->Data()->OnInteractableChange.Remove(this,
                                                     &FishEntityStatusPanel::OnInteractableChangeHandle);
}

// A target that is not a fish is refused before anything changes, so the panel keeps its earlier
// fish and listeners. Otherwise the old fish is let go before the new one is stored, and
// RefreshInfo is called once by hand because the data events only report later changes.
bool FishEntityStatusPanel::TryBindEntity(const Ref<IHudTarget>& target) {
    const Ref<FishEntity> fish = target.As<FishEntity>();
    if (!fish)
        return false;
    FollowEntity(target);
    UnbindFish();
    _fishEntity = fish;
    fish->Data()->OnStateChange.AddUnique(this, &FishEntityStatusPanel::RefreshInfo);
    fish->Data()->OnInteractableChange.AddUnique(this, &FishEntityStatusPanel::OnInteractableChangeHandle);
    _hurryWithAdButton->Init();
    RefreshInfo();
    return true;
}

// Runs at bind time and again on state changes, so each widget is set in both directions, on and
// off, and does not rely on what an earlier fish or state left behind.
void FishEntityStatusPanel::RefreshInfo() {
    if (!_fishEntity)
        return;
    const Ref<FishEntityData> data = _fishEntity->Data();
    const EntityStatsItem& species = *data->SheetData();
    _fishName->SetKeyAndUpdate(species.name);
    _fishStageName->SetKeyAndUpdate(GrowStageKey(data->GrowStage()));
    // Not awaited: the texts and pips are set at once, and the food picture follows when its
    // sprite has loaded.
    UpdateFoodImage(data->DietItemID()).Forget();

    const int stage = data->FishFeedStage();
    // Pips beyond the species' hunger are hidden, and those below the feed stage are ticked. With
    // five toggles, a hunger of 3 and a feed stage of 1, the first three show, only the first is
    // on, and the last two are hidden.
    for (int i = 0; i < static_cast<int>(_stageToggles.size()); ++i) {
        const bool needed = i < species.hunger;
        _stageToggles[i]->GetNode().SetActive(needed);
        // The frames have their own bound because their list may be shorter than that of the
        // toggles.
        if (i < static_cast<int>(_stageFrames.size()))
            _stageFrames[i]->SetActive(needed);
        // Set without notifying, since this only mirrors the data and must not look like a tap to
        // the toggle's listeners.
        _stageToggles[i]->SetOnWithoutNotify(i < stage);
    }
    const bool mature = data->Mature();
    _releaseChunk->SetActive(mature);
    _fishInfoChunk->SetActive(!mature);

    // An empty action text means there is nothing to do for the fish now, so the countdown takes
    // the label's place. Exactly one of the two is active.
    const std::string action = data->ActionTextBasedOnState();
    if (action.empty()) {
        _countdownWidget->GetNode().SetActive(true);
        _feedingState->GetNode().SetActive(false);
        // The function can outlive this call, so it holds the data itself instead of reaching it
        // through the panel, and gives 0 if that reference has become empty.
        _countdownWidget->Init([data] { return data ? data->FeedingCountDown() : 0; }, {}, true,
                               CountingTypes::Short, COUNTDOWN_DIGITS);
    } else {
        _countdownWidget->GetNode().SetActive(false);
        _feedingState->GetNode().SetActive(true);
        _feedingState->SetKeyAndUpdate(action);
    }

    // There is something to hurry only while a meal is being waited for. Any one of these
    // conditions hides both ways: a young fish with 40 left on its countdown, not Hungry, gets
    // them if CanDisplayHurry agrees, while the same fish at 0 does not.
    const bool noHurry = mature || data->FeedingCountDown() < 1 || data->FishState() == FishStates::Hungry ||
                         !CanDisplayHurry();
    if (noHurry) {
        _purchaseWithCurrencyButtonContainer->SetActive(false);
        _hurryWithAdButtonContainer->SetActive(false);
        return;
    }
    // The ad offer is decided for each fish by its GUID; the paid one has no further condition
    // once the test above has passed.
    _hurryWithAdButtonContainer->SetActive(
        _entityAdHurryManager->CanShowHurryWithAdButton(_fishEntity->GUID()));
    _purchaseWithCurrencyButtonContainer->SetActive(true);
    // The button gets a function and not a number, so it can read the time left whenever it needs
    // it.
    _purchaseWithCurrencyButton->UpdateHurryCurrencyCost(
        [data] { return data ? data->FeedingCountDown() : 0; });
}

Task<> FishEntityStatusPanel::UpdateFoodImage(std::string foodID) {
    co_await LoadFoodIcon(_dietIcon, foodID, DestroyToken());
}

// Reacts only when the fish is no longer interactable; a change the other way leaves the panel as
// it is.
void FishEntityStatusPanel::OnInteractableChangeHandle() {
    if (_fishEntity && !_fishEntity->Data()->Interactable())
        OnWorkFinishedAction.Raise();
}

void FishEntityStatusPanel::OnReleaseButtonClicked() {
    if (!_fishEntity)
        return;
    _fishEntity->AI()->BeReleased();
    OnWorkFinishedAction.Raise();
}

void FishEntityStatusPanel::HandlePurchaseWithCurrencyConfirmed(ItemType currencyType,
                                                                int currencyPurchaseAmount) {
    // The deduction is part of the condition. With no fish bound the first test already ends it
    // and nothing is charged, and when the deduction fails the handler returns with the panel
    // unchanged, so the lines below run only after payment.
    if (!_fishEntity ||
        !_currencyManager->DeductCurrencyIfHasEnough(currencyType, currencyPurchaseAmount, "fish feed hurry"))
        return;
    _purchaseWithCurrencyButtonContainer->SetActive(false);
    _hurryWithAdButtonContainer->SetActive(false);
    // The data is forced to hungry before the AI is told, so HandleHurry comes after that change.
    _fishEntity->Data()->ForceHungry();
    _fishEntity->AI()->HandleHurry();
    OnWorkFinishedAction.Raise();
}

// The reward needs a bound fish, but OnWorkFinishedAction is raised with or without one.
void FishEntityStatusPanel::OnAdWatchReward() {
    Log::Info("FishEntityStatusPanel.OnAdWatchReward()");
    if (_fishEntity)
        _fishEntity->Data()->ForceHungry();
    OnWorkFinishedAction.Raise();
}

void FishEntityQuickTipStatusPanel::Describe(Fields<FishEntityQuickTipStatusPanel>& fields) {
    fields.Add("state", &FishEntityQuickTipStatusPanel::_stateLabel);
    fields.Add("growingStage", &FishEntityQuickTipStatusPanel::_growingStageLabel);
    fields.Add("countdown", &FishEntityQuickTipStatusPanel::_countdownWidget);
    fields.Add("diet", &FishEntityQuickTipStatusPanel::_dietIcon);
}

void FishEntityQuickTipStatusPanel::Inject(Injector& inject) {
    EntityStatusPanel::Inject(inject);
    inject(_localisationProvider);
}

void FishEntityQuickTipStatusPanel::OnDestroy() {
    UnRegisterDietListener();
}

void FishEntityQuickTipStatusPanel::RegisterDietListener() {
    if (_fishEntity)
        _fishEntity->Data()->OnDietChanged.AddUnique(this,
                                                     &FishEntityQuickTipStatusPanel::HandleOnDietChanged);
}

void FishEntityQuickTipStatusPanel::UnRegisterDietListener() {
    if (_fishEntity && _fishEntity->Data())
        _fishEntity->Data()->OnDietChanged.Remove(this, &FishEntityQuickTipStatusPanel::HandleOnDietChanged);
}

// Unlike the detail panel, this lets go of its old fish first, whatever the target is. Both
// listeners are removed through _fishEntity before that field is overwritten, since the old fish
// could not be reached through it afterwards. A target that is not a fish leaves the tip unbound.
bool FishEntityQuickTipStatusPanel::TryBindEntity(const Ref<IHudTarget>& target) {
    UnRegisterDietListener();
    if (_fishEntity && _fishEntity->Data())
        _fishEntity->Data()->OnStateChange.Remove(this, &FishEntityQuickTipStatusPanel::RefreshInfo);
    _fishEntity = target.As<FishEntity>();
    if (!_fishEntity)
        return false;
    _fishEntity->Data()->OnStateChange.AddUnique(this, &FishEntityQuickTipStatusPanel::RefreshInfo);
    _fishEntity->AssignQuickTipHUD(this);
    RegisterDietListener();
    FollowEntity(target);
    RefreshInfo();
    return true;
}

void FishEntityQuickTipStatusPanel::RefreshInfo() {
    if (!_fishEntity)
        return;
    const Ref<FishEntityData> data = _fishEntity->Data();
    UpdateFoodImageAsync().Forget();
    const bool mature = data->Mature();
    // After one feeding of three this reads "1 / 3" followed by the translated grow stage in
    // brackets.
    _growingStageLabel->SetText(
        fmt::format("{} / {} ({})", data->FishFeedStage(), data->SheetData()->hunger,
                    _localisationProvider->GetString(GrowStageKey(data->GrowStage()))));
    // The label's parent is switched and not just the label, so whatever else sits under that node
    // goes with it for a grown fish.
    _growingStageLabel->GetNode().Parent()->SetActive(!mature);
    const std::string action = data->ActionTextBasedOnState();
    // An empty action is not looked up as a key. Visibility then follows the final text, so an
    // empty translation hides the label as well.
    const std::string text = action.empty() ? std::string() : _localisationProvider->GetString(action);
    _stateLabel->SetText(text);
    _stateLabel->GetNode().SetActive(!text.empty());
    // Only a young fish that is Relaxing gets a countdown, and only with time left. In other cases
    // the widget is hidden, so one from an earlier state does not linger.
    if (!mature && data->FishState() == FishStates::Relaxing) {
        StartCountdown();
        _countdownWidget->GetNode().SetActive(data->FeedingCountDown() > 0);
    } else {
        _countdownWidget->GetNode().SetActive(false);
    }
}

void FishEntityQuickTipStatusPanel::StartCountdown() {
    const Ref<FishEntityData> data = _fishEntity->Data();
    _countdownWidget->Init([data] { return data ? data->FeedingCountDown() : 0; }, {}, true,
                           CountingTypes::Short, COUNTDOWN_DIGITS);
}

// Shows the countdown without the tests for maturity, state and time left that RefreshInfo makes,
// so a later refresh may hide it again. The check for a fish is needed because StartCountdown uses
// _fishEntity without one.
void FishEntityQuickTipStatusPanel::ShowCountdownWidget() {
    if (!_fishEntity)
        return;
    _countdownWidget->GetNode().SetActive(true);
    StartCountdown();
}

// The diet is read when the call starts, so a later change needs a new call, which
// HandleOnDietChanged makes.
Task<> FishEntityQuickTipStatusPanel::UpdateFoodImageAsync() {
    if (_fishEntity)
        co_await LoadFoodIcon(_dietIcon, _fishEntity->Data()->DietItemID(), DestroyToken());
}

void FishEntityQuickTipStatusPanel::HandleOnDietChanged() {
    UpdateFoodImageAsync().Forget();
}

void HudFishView::Describe(Fields<HudFishView>& fields) {
    fields.Include<QuickTipView>();
    fields.Add("bubbles", &HudFishView::_fishReleaseTipContainer);
}

// The tip pool needs no member here, as ManualInit passes it to the base together with the fish
// pool. Injection has to come first, because both references are filled by it.
void HudFishView::Inject(Injector& inject) {
    BaseHudView::Inject(inject);
    Ref<engine::Pool<FishEntityQuickTipStatusPanel>> tips;
    inject(_fishEntityPool, tips, _fishReleaseTipHUDPool, _inventoryManager);
    ManualInit(Ref<EntityPoolBase<FishEntity>>(_fishEntityPool), tips, CancellationSource());
}

Ref<EntityBubbleTipPanel> HudFishView::BubbleFor(const std::string& guid) const {
    return _fishReleaseTipHUDDict.ValueOr(guid);
}

Task<> HudFishView::ShowReleaseTipForFish(Ref<FishEntity> fishEntity, bool showFoodTip) {
    const std::string guid = fishEntity->GUID();
    // There is one bubble for each GUID: a second call, even with the other showFoodTip, leaves
    // the first as it is.
    if (_fishReleaseTipHUDDict.contains(guid))
        co_return;
    const Ref<EntityBubbleTipPanel> panel = _fishReleaseTipHUDPool->Spawn();
    // A panel that fails to bind goes back to the pool, and no entry has been made for it yet.
    if (!panel->TryBindFishEntity(fishEntity)) {
        Log::Error("Can't bind EntityBubbleTipPanel to fishEntity: ({})", guid);
        _fishReleaseTipHUDPool->Despawn(panel);
        co_return;
    }
    // Entered before the wait for the icon, so that a repeated call finds it and HideBubble can
    // take it away while it is still loading.
    _fishReleaseTipHUDDict[guid] = panel;
    // Hidden until it has its icon.
    panel->GetNode().SetActive(false);
    if (showFoodTip)
        co_await panel->SetIconFood(fishEntity->Data()->DietItemID());
    else
        panel->SetIconRelease();
    // A bubble that was taken away while its icon loaded stays away.
    if (_fishReleaseTipHUDDict.ValueOr(guid) != panel)
        co_return;
    panel->GetNode().SetActive(true);
    panel->Visualise(true);
    panel->GetNode().SetParent(_fishReleaseTipContainer, Keep::World);
}

// Serves fish and gacha entities alike, since both are keyed by GUID in the same dictionary. The
// panel is held in a local reference because the entry goes first, and its absence is what
// ShowReleaseTipForFish looks for after its wait.
void HudFishView::HideBubble(const std::string& guid) {
    const Ref<EntityBubbleTipPanel> panel = _fishReleaseTipHUDDict.ValueOr(guid);
    if (!_fishReleaseTipHUDDict.contains(guid))
        return;
    _fishReleaseTipHUDDict.erase(guid);
    if (!panel)
        return;
    panel->Visualise(false);
    // A panel that is already idle in the pool is not handed back a second time.
    if (!_fishReleaseTipHUDPool->IsIdle(panel))
        _fishReleaseTipHUDPool->Despawn(panel);
}

void HudFishView::HideReleaseTipForFish(const Ref<FishEntity>& fishEntity) {
    if (fishEntity)
        HideBubble(fishEntity->GUID());
}

// May be called again while the bubble is up: the panel is then reused and only its icon is chosen
// anew. Unlike a fish's bubble, it is shown without waiting for the icon.
void HudFishView::ShowReleaseTipForGachaEntity(const Ref<GachaEntity>& gachaEntity) {
    const std::string guid = gachaEntity->GUID();
    Ref<EntityBubbleTipPanel> panel = _fishReleaseTipHUDDict.ValueOr(guid);
    if (!panel) {
        panel = _fishReleaseTipHUDPool->Spawn();
        if (!panel->TryBindGachaEntity(gachaEntity)) {
            Log::Error("Can't bind EntityBubbleTipPanel to fishEntity: ({})", guid);
            _fishReleaseTipHUDPool->Despawn(panel);
            return;
        }
        panel->Visualise(true);
        _fishReleaseTipHUDDict[guid] = panel;
        panel->GetNode().SetParent(_fishReleaseTipContainer, Keep::World);
    }
    SetIconReleaseTipForGachaEntity(panel);
}

void HudFishView::SetIconReleaseTipForGachaEntity(const Ref<EntityBubbleTipPanel>& panel) {
    // The first match wins: holding both an event and a premium ticket shows the event one. With
    // neither, the ordinary ticket is shown, whether or not the player has one.
    const ItemInfo ticket = _inventoryManager->HasEnough(ItemInfo::EventTicket(1)) ? ItemInfo::EventTicket(1)
                            : _inventoryManager->HasEnough(ItemInfo::PremiumTicket(1))
                                ? ItemInfo::PremiumTicket(1)
                                : ItemInfo::Ticket(1);
    panel->SetIconItem(ticket.ID()).Forget();
}

void HudFishView::HideReleaseTipForGachaEntity(const Ref<GachaEntity>& gachaEntity) {
    if (gachaEntity)
        HideBubble(gachaEntity->GUID());
}

// Goes through the fish pool, so the gacha bubbles in the same dictionary stay up. Pending
// automatic hides are cancelled first, as the tips are hidden here anyway.
void HudFishView::ForceHideAllFishHUDs() {
    _autoHideCancellationTokenSource.Cancel();
    for (const Ref<FishEntity>& fish : _fishEntityPool->Entities()) {
        HideQuickTipForEntity(fish, true, false);
        HideReleaseTipForFish(fish);
    }
}

// Old tips are cleared before the marking, so that the tips shown here belong to fish that pass
// the test. They are shown with automatic hiding off, and 10 only fills the delay argument. The
// test is a plain function pointer, so a lambda passed here cannot capture anything.
void HudFishView::ActivateAbilityOn(bool (*legal)(const FishEntity&)) {
    _isFishAbilityActive = true;
    ForceHideAllFishHUDs();
    for (const Ref<FishEntity>& fish : _fishEntityPool->Entities()) {
        if (!legal(*fish))
            continue;
        fish->ActivateFishAbility();
        ShowQuickTipForEntity(fish, false, 10);
    }
}

// Leaves out hungry and grown fish, for which the detail panel hides its hurry buttons too.
void HudFishView::ActivateHurryFishAbility() {
    ActivateAbilityOn(
        [](const FishEntity& fish) { return !fish.Data()->IsHungry() && !fish.Data()->Mature(); });
}

void HudFishView::ActivateMatureFishAbility() {
    ActivateAbilityOn([](const FishEntity& fish) { return !fish.Data()->Mature(); });
}

// Goes over every fish in the pool and not only those that were marked: no list of them is kept,
// and a fish may have stopped passing the test since.
void HudFishView::DeactivateFishAbilityEnd() {
    _isFishAbilityActive = false;
    ForceHideAllFishHUDs();
    for (const Ref<FishEntity>& fish : _fishEntityPool->Entities())
        fish->DeactivateFishAbility();
}

// While an ability is active both press and release are ignored, so they do not disturb the tips
// that mark the fish.
void HudFishView::OnPressAndHoldHandle(bool pressed) {
    if (!_isFishAbilityActive)
        QuickTipView::OnPressAndHoldHandle(pressed);
}

// Bubbles still up are destroyed and not returned to the pool. Clearing the dictionary also makes
// a ShowReleaseTipForFish that is still waiting for its icon stop at its check.
Task<> HudFishView::CleanupSelf() {
    co_await QuickTipView::CleanupSelf();
    for (const auto& [guid, panel] : _fishReleaseTipHUDDict)
        if (panel)
            panel->GetNode().Destroy();
    _fishReleaseTipHUDDict.clear();
}

// The fish is tested here because ShowReleaseTipForFish asks for its GUID at once. The matching
// hide call needs no test, as HideReleaseTipForFish makes its own.
void HudFishViewController::ShowThoughtTipForFish(const Ref<FishEntity>& fishEntity, bool showFoodTip) {
    if (CheckLoaded("ShowThoughtTipForFish") && fishEntity)
        View()->ShowReleaseTipForFish(fishEntity, showFoodTip).Forget();
}

void HudFishViewController::HideThoughtTipForFish(const Ref<FishEntity>& fishEntity) {
    if (CheckLoaded("HideThoughtTipForFish"))
        View()->HideReleaseTipForFish(fishEntity);
}

void HudFishViewController::ShowQuickTipForFish(const Ref<FishEntity>& fishEntity, bool autoHide,
                                                float autoHideDelay) {
    if (CheckLoaded("ShowQuickTipForFish"))
        View()->ShowQuickTipForEntity(fishEntity, autoHide, autoHideDelay);
}

void HudFishViewController::HideQuickTipForFish(const Ref<FishEntity>& fishEntity, bool forceHide) {
    if (CheckLoaded("HideQuickTipForFish"))
        View()->HideQuickTipForEntity(fishEntity, forceHide, false);
}

void HudFishViewController::ShowTipForGacha(const Ref<GachaEntity>& gachaEntity) {
    if (CheckLoaded("ShowTipForGacha") && gachaEntity)
        View()->ShowReleaseTipForGachaEntity(gachaEntity);
}

void HudFishViewController::HideTipForGacha(const Ref<GachaEntity>& gachaEntity) {
    if (CheckLoaded("HideTipForGacha"))
        View()->HideReleaseTipForGachaEntity(gachaEntity);
}

void HudFishViewController::ActivateHurryFishAbility() {
    if (CheckLoaded("ActivateHurryFishAbility"))
        View()->ActivateHurryFishAbility();
}

void HudFishViewController::ActivateMatureFishAbility() {
    if (CheckLoaded("ActivateMatureFishAbility"))
        View()->ActivateMatureFishAbility();
}

void HudFishViewController::DeactivateFishAbility() {
    if (CheckLoaded("DeactivateFishAbility"))
        View()->DeactivateFishAbilityEnd();
}

void HudFishViewInstaller::Describe(Fields<HudFishViewInstaller>& fields) {
    fields.Add("quickTip", &HudFishViewInstaller::_quickTip);
    fields.Add("bubble", &HudFishViewInstaller::_bubbleTip);
    fields.Add("parent", &HudFishViewInstaller::_parent);
}

// These are the two tip pools that HudFishView::Inject asks for, so their types must match the
// ones requested there.
void HudFishViewInstaller::InstallBindings(Context& context) {
    context.Bind<engine::Pool<FishEntityQuickTipStatusPanel>>(_quickTip, _parent);
    context.Bind<EntityBubbleTipPanel::Pool>(_bubbleTip, _parent);
}

} // namespace game
