/*
 * Shows the egg-making page of one species and turns a press of its create button into spent
 * ingredients and laid eggs. UpdateInfo has to come first: it sets the species that the refresh
 * methods read and starts the count at one, while RenderAsync loads the picture separately. The
 * counter's handlers change that shared count, then redraw the ingredient rows, the counter and
 * the create button from it. Each row compares the player's stock with what is required, offers to
 * sell the shortfall and tells the page of a purchase. A refused press is explained by a floating
 * text beside a control.
 */
#include "game/aquapedia/crafting/AquapediaSpeciesCraftingPage.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "foundation/assets/AsyncImage.h"
#include "foundation/audio/IAudioController.h"
#include "foundation/constants/SpriteKeys.h"
#include "foundation/localisation/ILocalisationProvider.h"
#include "game/aquapedia/book/AquapediaCards.h"
#include "game/data/items/CraftingCostCalculator.h"
#include "game/data/items/ItemManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sprites/PeloraItemSpriteLoader.h"
#include "game/events/PlayerEventConfigurationSO.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/hud/FloatingText.h"
#include "game/hud/GameRecords.h"
#include "game/hud/ItemInformation.h"
#include "game/hud/SharedWidgets.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/MapManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/shop/PurchaseWithCurrencyButton.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"

namespace game {
namespace {

const RegisterComponent<AquapediaCraftingItem, AquapediaSpeciesCraftingPage> REGISTERED;

} // namespace

void AquapediaCraftingItem::Describe(Fields<AquapediaCraftingItem>& fields) {
    fields.Add("icon", &AquapediaCraftingItem::_itemImage);
    fields.Add("amount", &AquapediaCraftingItem::_depletableAmountText);
    fields.Add("buy", &AquapediaCraftingItem::_purchaseWithCurrencyButton);
}

void AquapediaCraftingItem::Inject(Injector& inject) {
    inject(_inventoryManager, _currencyManager, _itemManager, _peloraGameData, _itemInformationController,
           _audioController);
}

void AquapediaCraftingItem::OnCreated() {
    _purchaseWithCurrencyButton->OnPurchaseWithCurrencyConfirmed.Add(
        this, &AquapediaCraftingItem::OnPurchaseConfirmed);
    // Tapping the row for its item information is an extra: a row whose node has no button simply
    // goes without it.
    if (const Ref<Button> button = GetNode().Get<Button>())
        button->OnClick.Add(this, &AquapediaCraftingItem::HandleItemTapped);
}

// The texts and the buy button are set before the icon is awaited, so the numbers are right even
// while the picture is still loading. An item type outside VALID_ITEM_TYPES ends in an exception
// before the row has changed.
Task<> AquapediaCraftingItem::SetItem(game::ItemInfo item) {
    if (std::ranges::find(VALID_ITEM_TYPES, item.ItemType()) == VALID_ITEM_TYPES.end())
        throw std::invalid_argument("Cannot display item info for item: " + item.ID() + ".");
    _itemInfo = item;
    RefreshAmount();
    RefreshBuySection();
    co_await _itemImage->LoadItemSpriteAsync(item, DestroyToken());
}

// With 3 owned and 5 required the text reads "3 / 5" and the flag for having enough is false; from
// 5 owned on it is true.
void AquapediaCraftingItem::RefreshAmount() {
    const int owned = _inventoryManager->GetItemCount(_itemInfo);
    _depletableAmountText->UpdateTextAndColor(fmt::format("{} / {}", owned, Required()), owned >= Required());
}

// The button is hidden in three cases: enough is owned, the item has no price, or the tutorial
// holds purchases back.
void AquapediaCraftingItem::RefreshBuySection() {
    const int owned = _inventoryManager->GetItemCount(_itemInfo);
    if (owned >= Required()) {
        _purchaseWithCurrencyButton->SetVisible(false);
        return;
    }
    // Kept in a field because the purchase is confirmed later and must award the amount that was
    // priced. With 5 required and 3 owned it is 2, so a unit price of 10 makes an offer of 20.
    _amountToAwardOnPurchase = Required() - owned;
    const std::optional<game::ItemInfo> unit = _itemManager->GetBuyCostForSingleItem(_itemInfo);
    if (!unit) {
        _purchaseWithCurrencyButton->SetVisible(false);
        return;
    }
    const game::ItemInfo price = *unit * _amountToAwardOnPurchase;
    // The price is charged in one of two currencies: whatever is not soft currency counts as hard.
    _purchaseWithCurrencyButton->UpdateCurrencyTypeAndCost(
        price.IsSoftCurrency() ? ItemType::SoftCurrency : ItemType::HardCurrency, price.Amount());
    // Until the first egg of the tutorial is made, its ingredients come from its rewards alone.
    const bool blockedByTutorial = !_peloraGameData->tutorialData.completeList.contains("craftFirstSetEgg");
    _purchaseWithCurrencyButton->SetVisible(!blockedByTutorial);
}

// Payment comes first, and when it fails neither the stock nor the row changes. The items are
// added before the event is raised, so listeners that count the stock already find them there. The
// refreshes then bring the row's amount and offer up to date.
void AquapediaCraftingItem::OnPurchaseConfirmed(ItemType currency, int cost) {
    if (!_currencyManager->DeductCurrencyIfHasEnough(currency, cost, "crafting item purchase"))
        return;
    _inventoryManager->TryModifyAmount(_itemInfo.ID(), _amountToAwardOnPurchase);
    OnPurchase.Raise();
    RefreshAmount();
    RefreshBuySection();
}

void AquapediaCraftingItem::HandleItemTapped() {
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    _itemInformationController->ShowInfoForItemAsync(_itemInfo, DestroyToken()).Forget();
}

void AquapediaSpeciesCraftingPage::Describe(Fields<AquapediaSpeciesCraftingPage>& fields) {
    fields.Add("stage", &AquapediaSpeciesCraftingPage::_xpTMP);
    fields.Add("rarity", &AquapediaSpeciesCraftingPage::_rarity);
    fields.Add("picture", &AquapediaSpeciesCraftingPage::_speciesImage);
    fields.Add("name", &AquapediaSpeciesCraftingPage::_speciesNameTMP);
    fields.Optional("fadedColor", &AquapediaSpeciesCraftingPage::_fadedColor);
    fields.Optional("fullColor", &AquapediaSpeciesCraftingPage::_fullColor);
    fields.Add("xpInfo", &AquapediaSpeciesCraftingPage::_xpInfoParent);
    fields.Add("releaseXP", &AquapediaSpeciesCraftingPage::_releaseXP);
    fields.Add("releaseBonusXP", &AquapediaSpeciesCraftingPage::_releaseBonusXP);
    fields.Add("releaseXPIcon", &AquapediaSpeciesCraftingPage::_releaseXPCommonIcon);
    fields.Add("releaseXPEventIcon", &AquapediaSpeciesCraftingPage::_releaseXPEventIcon);
    fields.Add("milestoneStages", &AquapediaSpeciesCraftingPage::_milestoneStages);
    fields.Add("milestoneProgress", &AquapediaSpeciesCraftingPage::_milestoneProgressObject);
    fields.Add("milestoneFill", &AquapediaSpeciesCraftingPage::_milestoneProgressFillImage);
    fields.Add("milestoneInPondFill", &AquapediaSpeciesCraftingPage::_milestoneInWorldFillImage);
    fields.Add("milestoneText", &AquapediaSpeciesCraftingPage::_milestoneProgressTMP);
    fields.Add("releaseCount", &AquapediaSpeciesCraftingPage::_releaseCountTMP);
    fields.Add("inPondCount", &AquapediaSpeciesCraftingPage::_inReefCountTMP);
    fields.Add("canCraft", &AquapediaSpeciesCraftingPage::_canCraftButton);
    fields.Add("cantCraft", &AquapediaSpeciesCraftingPage::_cantCraftButton);
    fields.Add("incrementEnabled", &AquapediaSpeciesCraftingPage::_incrementButtonEnabled);
    fields.Add("incrementDisabled", &AquapediaSpeciesCraftingPage::_incrementButtonDisabled);
    fields.Add("decrementEnabled", &AquapediaSpeciesCraftingPage::_decrementButtonEnabled);
    fields.Add("decrementDisabled", &AquapediaSpeciesCraftingPage::_decrementButtonDisabled);
    fields.Add("counter", &AquapediaSpeciesCraftingPage::_counterInputTMP);
    fields.Optional("infoTextOffset", &AquapediaSpeciesCraftingPage::_infoTextOffset);
    fields.Add("ingredients", &AquapediaSpeciesCraftingPage::_craftingItemDisplay);
}

void AquapediaSpeciesCraftingPage::Inject(Injector& inject) {
    inject(_localisationProvider, _audioController, _speciesSpawner, _inventoryManager, _collectionManager,
           _fishEntityPool, _mapManager, _eggSlotEntityPool, _craftingCalculator, _floatingTextController);
    inject.Optional(_playerEventLoader);
}

void AquapediaSpeciesCraftingPage::OnCreated() {
    // Looked up once for Refuse, which places its text by this canvas's order. It may be null when
    // no parent has a canvas.
    _canvas = GetNode().GetInParents<Canvas>();
    for (const Ref<AquapediaCraftingItem>& row : _craftingItemDisplay)
        row->OnPurchase.Add(this, &AquapediaSpeciesCraftingPage::HanldeOnCraftItemPurchased);
    // Binds a handler to a node's button and passes over nodes without one. The enabled and
    // disabled looks of a control share one handler, so a press on the disabled look is still
    // answered: the handler checks the state itself and can say why nothing happens.
    const auto bind = [this](const Ref<Node>& node, void (AquapediaSpeciesCraftingPage::*handler)()) {
        if (const Ref<Button> button = node->Get<Button>())
            button->OnClick.Add(this, handler);
    };
    bind(_canCraftButton, &AquapediaSpeciesCraftingPage::HandleCreateButtonPressed);
    bind(_cantCraftButton, &AquapediaSpeciesCraftingPage::HandleCreateButtonPressed);
    bind(_incrementButtonEnabled, &AquapediaSpeciesCraftingPage::HandleOnIncrementClicked);
    bind(_incrementButtonDisabled, &AquapediaSpeciesCraftingPage::HandleOnIncrementClicked);
    bind(_decrementButtonEnabled, &AquapediaSpeciesCraftingPage::HandleOnDecrementClicked);
    bind(_decrementButtonDisabled, &AquapediaSpeciesCraftingPage::HandleOnDecrementClicked);
}

// The cost of a single egg. Callers multiply it by the count or hand the count on beside it, so
// multiplying here as well would charge twice. The species must be set.
std::vector<ItemInfo> AquapediaSpeciesCraftingPage::Cost() const {
    return _craftingCalculator->GetCraftingCost(*_species);
}

// A full pond still gives 1. Clamp uses this as its upper bound, and std::clamp is undefined when
// the upper bound is below the lower one.
int AquapediaSpeciesCraftingPage::MaxSpawnCount() const {
    return std::max(_mapManager->RemainingPopulation(), 1);
}

// With 4 places left, 9 becomes 4 and 0 becomes 1.
int AquapediaSpeciesCraftingPage::Clamp(int count) const {
    return std::clamp(count, 1, MaxSpawnCount());
}

// The count goes back to one so that a number chosen for the previous species does not carry over.
// The parameter is moved from at once, so everything after reads the field. The picture is only
// tinted here: full colour when discovered, faded otherwise.
void AquapediaSpeciesCraftingPage::UpdateInfo(std::shared_ptr<EntityStatsItem> species) {
    _species = std::move(species);
    _spawnCount = 1;
    const std::string& id = _species->ID();
    const bool discovered = _species->UnlockLevel() == SpeciesUnlockLevel::Discovered;
    _xpTMP->GetNode().SetActive(discovered);
    if (discovered) {
        // A milestone without a text key of its own falls back to the plain "discovered" text.
        const auto stage = MilestoneExtension::GetLocalizationKey(
            static_cast<Milestone>(_collectionManager->GetCurrentMilestoneForSpecies(id)));
        _xpTMP->SetText(_localisationProvider->GetString(stage.value_or(DISCOVERED_KEY)));
    }
    _rarity->SetRarity(_species->Rarity());
    _speciesNameTMP->SetText(
        _localisationProvider->GetString(discovered ? _species->name : UNKNOWN_SPECIES_KEY));
    RefreshMilestones();
    RefreshIngredients();
    RefreshCounter();
    RefreshCreateButton();
    _speciesImage->SetColor(discovered ? _fullColor : _fadedColor);
    MessagePost::Broadcast(MessageIDs::OnCraftPageShown, id);
}

void AquapediaSpeciesCraftingPage::RefreshMilestones() {
    const std::string& id = _species->ID();
    const int index = _collectionManager->GetCurrentMilestoneForSpecies(id);
    const bool final = _collectionManager->IsFinalMilestoneAchieved(id);
    // Lights the one stage whose position equals the current index and puts out the others,
    // including the one left from the last species.
    for (size_t i = 0; i < _milestoneStages.size(); ++i)
        _milestoneStages[i]->SetActive(static_cast<int>(i) == index);
    _milestoneProgressObject->SetActive(!final);
    _releaseCountTMP->GetNode().SetActive(final);
    // Fish in the scene and eggs in their slots count together: 3 fish and 1 egg give 4.
    const int inPond = _fishEntityPool->GetInSceneFishCount(id) + _eggSlotEntityPool->GetEggCountByID(id, {});
    if (final) {
        _releaseCountTMP->SetText(_localisationProvider->GetString(
            RELEASE_COUNT_KEY, {std::to_string(_collectionManager->GetReleaseCount(id))}));
    } else {
        const int released = _collectionManager->GetCurrentMilestoneReleaseCount(id);
        const int goal = _collectionManager->GetCurrentMilestoneGoal(id);
        // A goal of nought would fill nothing rather than divide by it.
        const float scale = goal > 0 ? 1.0f / static_cast<float>(goal) : 0.0f;
        // The first bar shows releases alone, the second adds what is in the pond. With a goal of
        // 10, 4 released and 3 in the pond, they stand at 0.4 and 0.7.
        _milestoneProgressFillImage->SetFillAmount(static_cast<float>(released) * scale);
        _milestoneInWorldFillImage->SetFillAmount(static_cast<float>(released + inPond) * scale);
        // The goal in the text comes from the species' own list. An index past its end takes the
        // manager's goal instead of reading outside the vector.
        const int listed = index < std::ssize(_species->milestones)
                               ? _species->milestones[static_cast<size_t>(index)]
                               : goal;
        _milestoneProgressTMP->SetText(fmt::format("{} / {}", released, listed));
    }
    _inReefCountTMP->SetText(_localisationProvider->GetString(IN_WORLD_COUNT_KEY, {std::to_string(inPond)}));

    // Releases of an undiscovered species show no experience. Hiding the parent is enough, so the
    // fields inside it may keep old values.
    if (_species->UnlockLevel() != SpeciesUnlockLevel::Discovered) {
        _xpInfoParent->SetActive(false);
        return;
    }
    _xpInfoParent->SetActive(true);
    // Without a loader there is no event data, and the species is treated as an ordinary one.
    const auto eventData = _playerEventLoader ? _playerEventLoader->GetCurrentEventData() : nullptr;
    const bool eventFish = eventData && eventData->IsEventFish(*_species);
    _releaseXPEventIcon->SetActive(eventFish);
    _releaseXPCommonIcon->SetActive(!eventFish);
    // Hidden first and shown again in the bonus branch alone, so the event and plain branches
    // cannot leave an earlier species' bonus standing.
    _releaseBonusXP->GetNode().SetActive(false);
    const std::string xp = _localisationProvider->GetString(XP_KEY);
    if (eventFish) {
        // Releasing it earns the event's experience, by its rarity, and nothing of the player's own.
        _releaseXP->SetAlign(TextAlign::Center);
        _releaseXP->SetText(fmt::format("{} {}", eventData->GetRewardsForSpecies(*_species).ReleaseXP, xp));
        return;
    }
    const int bonus = _collectionManager->GetBonusXPForSpecies(id);
    const std::string base = fmt::format("{}", _collectionManager->GetBaseXPForSpecies(id));
    // The bonus appears only after the final milestone. A base of 50 with a bonus of 10 then reads
    // "50" on the right edge of its field, followed by "+ 10" and the unit in the bonus field;
    // otherwise "50" and the unit stand centred in one field.
    if (final && bonus > 0) {
        _releaseXP->SetAlign(TextAlign::Right);
        _releaseXP->SetText(base);
        _releaseBonusXP->GetNode().SetActive(true);
        _releaseBonusXP->SetText(fmt::format("+ {} <color=#E0BD78>{}</color>", bonus, xp));
    } else {
        _releaseXP->SetAlign(TextAlign::Center);
        _releaseXP->SetText(base + " " + xp);
    }
}

// The rows are fixed and reused: with a cost of two items the first two are shown and the rest
// switched off. An item needed 3 times per egg is asked for 6 times at a count of 2.
void AquapediaSpeciesCraftingPage::RefreshIngredients() {
    const std::vector<ItemInfo> cost = Cost();
    for (size_t i = 0; i < _craftingItemDisplay.size(); ++i) {
        const Ref<AquapediaCraftingItem>& row = _craftingItemDisplay[i];
        row->GetNode().SetActive(i < cost.size());
        if (i < cost.size())
            row->SetItem(cost[i] * _spawnCount).Forget();
    }
}

void AquapediaSpeciesCraftingPage::RefreshCounter() {
    _counterInputTMP->SetText(std::to_string(_spawnCount));
    // The comparison is strict because the count already takes up places: with 5 places left, 4
    // can still grow and 5 cannot.
    const bool canAdd = _spawnCount < _mapManager->RemainingPopulation();
    _incrementButtonEnabled->SetActive(canAdd);
    _incrementButtonDisabled->SetActive(!canAdd);
    _decrementButtonEnabled->SetActive(_spawnCount > 1);
    _decrementButtonDisabled->SetActive(_spawnCount <= 1);
    // Sent on each redraw of the counter, so listeners may hear the same count more than once.
    MessagePost::Broadcast(MessageIDs::OnCraftPageUpdated, CraftCount{_species->ID(), _spawnCount});
}

// Depends on both the stock and the count, so it has to run again after either changes. The cost
// for one egg goes in with the count beside it.
void AquapediaSpeciesCraftingPage::RefreshCreateButton() {
    const bool usable = _inventoryManager->HasEnough(Cost(), _spawnCount) && _mapManager->HasRoomForFish();
    _canCraftButton->SetActive(usable);
    _cantCraftButton->SetActive(!usable);
}

void AquapediaSpeciesCraftingPage::UpdateSpawnCount(int spawnCount) {
    _spawnCount = Clamp(spawnCount);
    RefreshIngredients();
    RefreshCounter();
}

void AquapediaSpeciesCraftingPage::HandleOnIncrementClicked() {
    // The page's buttons can be pressed before it is given its species, while its page is still opening.
    if (!_species)
        return;
    // Tested before clamping, which would quietly keep the old count and leave the player without
    // a reason.
    if (_mapManager->RemainingPopulation() < _spawnCount + 1) {
        Refuse(POND_FULL_KEY, &_counterInputTMP->GetNode());
        return;
    }
    _spawnCount = Clamp(_spawnCount + 1);
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_on");
    RefreshIngredients();
    RefreshCounter();
    RefreshCreateButton();
}

void AquapediaSpeciesCraftingPage::HandleOnDecrementClicked() {
    if (!_species)
        return;
    // At 1 the clamp turns 0 back into 1, so a press on the disabled look leaves the count as it
    // is.
    _spawnCount = Clamp(_spawnCount - 1);
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_off");
    RefreshIngredients();
    RefreshCounter();
    RefreshCreateButton();
}

// One is the lowest count Clamp allows, and is allowed even in a full pond, so it is set directly.
void AquapediaSpeciesCraftingPage::HandleOnResetClicked() {
    if (!_species)
        return;
    _spawnCount = 1;
    RefreshIngredients();
    RefreshCounter();
    RefreshCreateButton();
}

// The text is ordered one above the page's canvas so that the page does not cover it. Without a
// canvas the order passed is -1.
void AquapediaSpeciesCraftingPage::Refuse(const std::string& key, const Ref<Node>& near) {
    const int order = _canvas ? _canvas->Order() + 1 : -1;
    _floatingTextController->ShowText(near->Position() + _infoTextOffset,
                                      _localisationProvider->GetString(key), order);
}

void AquapediaSpeciesCraftingPage::HandleCreateButtonPressed() {
    if (!_species)
        return;
    // Room is checked before anything is spent, so a full pond costs the player no ingredients.
    if (!_mapManager->HasRoomForFish()) {
        Refuse(POND_FULL_KEY, _cantCraftButton);
        return;
    }
    const std::vector<ItemInfo> cost = Cost();
    // Spending and checking are one call: the negative count takes the cost of that many eggs, and
    // a false result means the ingredients did not suffice.
    if (!_inventoryManager->TryModifyAmounts(cost, -_spawnCount)) {
        Refuse(NEED_MORE_INGREDIENTS_KEY, _cantCraftButton);
        return;
    }
    const Ref<SceneEntitySpawner> spawner = _speciesSpawner->GetSceneEntitySpawner();
    // Counts the eggs that really found a place, which may be fewer than asked for. With 5 asked
    // and 3 laid, the cost of 2 goes back and the press still counts as a success. A missing
    // spawner lays none, so the whole cost is returned.
    int laid = 0;
    for (int i = 0; i < _spawnCount && spawner; ++i)
        if (spawner->SpawnEgg(_species->ID()))
            ++laid;
    // The ingredients of eggs that found no slot go back: they were never spent on anything.
    if (laid < _spawnCount)
        _inventoryManager->TryModifyAmounts(cost, _spawnCount - laid, {}, true);
    // The count of the pond had room, so it is not full: it is the places for eggs that are taken.
    if (laid == 0) {
        Refuse(EGG_PLACES_TAKEN_KEY, _cantCraftButton);
        return;
    }
    // Raised once per press, however many eggs were laid, and after the refund, so listeners see
    // the final stock.
    OnSpeciesCreated.Raise();
    _audioController->PlayAudioEvent("SFX/sfx_ui_button_generic");
    _audioController->PlayAudioEvent("SFX/sfx_com_fish_mature");
}

// Needs the species from UpdateInfo. The linked source stops the load when either the caller
// cancels or the page is destroyed, and as a local of the coroutine it lives until the load has
// ended.
Task<> AquapediaSpeciesCraftingPage::RenderAsync(CancellationToken token) {
    const CancellationSource linked = CancellationSource::Linked({token, DestroyToken()});
    co_await _speciesImage->LoadSpriteFromAtlasAsync(
        _species->set, FishConstants::GetSpritePathForSpeciesID(_species->ID()), linked.Token());
}

} // namespace game
