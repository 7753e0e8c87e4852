/*
 * Implements the abilities a decoration can have, in three groups. Passive ones register a bonus
 * with AbilityManager while they are active. Immediate ones pay out or spawn as soon as they are
 * activated. Targeted ones mark the legal gifts, eggs, fish or food pots and wait for a message
 * that one was used. LoadAbility has to come first, as it fills the amounts that texts and
 * activation read. Immediate abilities call ResetAbilityYieldProcess on activation, targeted ones
 * after a success.
 */
#include "game/world/decor/abilities/AbilityStrategies.h"

#include "engine/io/Format.h"
#include "engine/math/Random.h"
#include "game/aquapedia/gacha/GachaManager.h"
#include "game/creatures/fish/FishEntity.h"
#include "game/creatures/fish/FishEntityData.h"
#include "game/data/items/ItemLocalizer.h"
#include "game/data/items/ItemManager.h"
#include "game/data/messages/MessagePost.h"
#include "game/data/sheets/AbilityStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/hud/hubs/HudEggSlotView.h"
#include "game/hud/hubs/HudFishView.h"
#include "game/hud/hubs/HudFoodPotView.h"
#include "game/hud/hubs/HudGiftView.h"
#include "game/menus/ChildMenus.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/InventoryManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/world/decor/DecorDisplay.h"
#include "game/world/decor/DecorSlotEntity.h"
#include "game/world/decor/abilities/AbilityManager.h"
#include "game/world/effects/EffectsView.h"
#include "game/world/eggs/EggSlotEntity.h"
#include "game/world/food/FoodPotEntity.h"
#include "game/world/food/FoodPotEventEntity.h"
#include "game/world/gifts/GiftEntity.h"
#include "game/world/pools/DecorSlotEntityPool.h"
#include "game/world/pools/EggSlotEntityPool.h"
#include "game/world/pools/FishEntityPool.h"
#include "game/world/pools/FoodPotEntityPool.h"
#include "game/world/pools/GiftEntityPool.h"

namespace game {
namespace {

/// A number as the texts show it: no trailing zeros.
std::string Decimal(float value) {
    // Two decimals are written and then trimmed: 12.50 becomes 12.5, and 10.00 becomes 10. The
    // point has to stay until the zeros are gone, because it stops the loop before the zero of the
    // 10 itself.
    std::string text = fmt::format("{:.2f}", value);
    while (text.ends_with('0'))
        text.pop_back();
    if (text.ends_with('.'))
        text.pop_back();
    return text;
}

// A missing row and an empty cell both come back as empty text, which the callers read as "keep
// the default". An index other than 1 or 2 gives the third argument.
std::string SheetArgument(const std::shared_ptr<AbilityStatsItem>& row, int index) {
    if (!row)
        return {};
    return index == 1 ? row->arg1 : index == 2 ? row->arg2 : row->arg3;
}

/// The things of a pool that may take an ability.
template <class T, class Test>
std::vector<Ref<T>> Legal(const std::vector<Ref<T>>& all, Test test) {
    std::vector<Ref<T>> legal;
    // Null references in the pool are dropped here, so those who use the list right away need no
    // check of their own.
    for (const Ref<T>& thing : all)
        if (thing && test(*thing))
            legal.push_back(thing);
    return legal;
}

bool IsWaitingEgg(const EggSlotEntity& slot) {
    return !slot.IsEmpty() && !slot.IsReadyToHatch();
}

/// An open pot, not the event's, that would give something.
bool IsFoodToSpawn(const FoodPotEntity& pot) {
    // The cast picks out event pots by their class, so a class derived from FoodPotEventEntity is
    // left out as well.
    return pot.IsEntityAllowedToBeActive() && !dynamic_cast<const FoodPotEventEntity*>(&pot) &&
           pot.IsLegalSpawnFoodTarget();
}

} // namespace

// Passive

void AbilityStrategy_AmplifyXP::Inject(Injector& inject) {
    AbilityStrategy::Inject(inject);
    inject(_abilityManager, _itemLocalizer);
}

// Values given for the decoration itself win over the ability row, and the member's default stays
// if neither has one. An amount of 0 or an empty SetID counts as not given, while a negative
// amount is accepted. std::stof throws on a cell that is not a number.
bool AbilityStrategy_AmplifyXP::LoadAbility(const DecorStatsItem& decorStatsItem) {
    AbilityStrategy::LoadAbility(decorStatsItem);
    ReadArgument("AmplificationAmount", AmplificationAmount);
    ReadArgument("SetID", SetID);
    if (AmplificationAmount != 0)
        _amplificationAmount = AmplificationAmount;
    else if (const std::string arg = SheetArgument(_abilityStatsItem, 1); !arg.empty())
        _amplificationAmount = std::stof(arg);
    if (!SetID.empty())
        _setID = SetID;
    else if (const std::string arg = SheetArgument(_abilityStatsItem, 2); !arg.empty())
        _setID = arg;
    return true;
}

// The amount goes in as a percentage, before the set name: 0.25 shows as 25. Without a set ID the
// given warning is logged and the text is still built, with an empty name.
std::string AbilityStrategy_AmplifyXP::Text(const std::string& key, const char* operation) const {
    std::string setName;
    if (_setID.empty())
        Log::Warning("{}", operation);
    else
        setName = _itemLocalizer->GetLocalisedNameForItem(ItemInfo(_setID));
    return Localised(key, {Decimal(_amplificationAmount * 100), setName});
}

std::string AbilityStrategy_AmplifyXP::GetLocalisationName() const {
    return _abilityStatsItem
               ? Text(_abilityStatsItem->name, "AbilityStrategy_AmplifyXP has no _setID data to read from "
                                               "when trying to GetLocalisationName")
               : std::string();
}

std::string AbilityStrategy_AmplifyXP::GetLocalisationDescription() const {
    return _abilityStatsItem
               ? Text(_abilityStatsItem->desc, "AbilityStrategy_AmplifyXP has no _setID data to read from "
                                               "when trying to GetLocalisationDescription")
               : std::string();
}

void AbilityStrategy_AmplifyXP::ActivateAbility(Ref<DecorDisplay>, CancellationToken) {
    // Boosts add up in the manager, so a second activation must not register again: 0.1 twice
    // would make 0.2, and the one removal would leave 0.1 behind.
    if (std::exchange(_active, true))
        return;
    _abilityManager->UpdateSetsAmplifyXP(_setID, _amplificationAmount);
}

void AbilityStrategy_AmplifyXP::DeactivateAbility() {
    // Takes the boost away if this strategy put it there. _setID and _amplificationAmount must be
    // the same as at activation, so loading the ability again in between would remove the wrong
    // amount.
    if (std::exchange(_active, false))
        _abilityManager->RemoveSetsAmplifyXP(_setID, _amplificationAmount);
}

void AbilityStrategy_QuickenSet::Inject(Injector& inject) {
    AbilityStrategy::Inject(inject);
    inject(_abilityManager, _itemLocalizer);
}

// The order of sources is that of AmplifyXP, but here a negative QuickenAmount counts as not given
// and the row is read instead.
bool AbilityStrategy_QuickenSet::LoadAbility(const DecorStatsItem& decorStatsItem) {
    AbilityStrategy::LoadAbility(decorStatsItem);
    ReadArgument("QuickenAmount", QuickenAmount);
    ReadArgument("SetID", SetID);
    if (QuickenAmount > 0)
        _quickenAmount = QuickenAmount;
    else if (const std::string arg = SheetArgument(_abilityStatsItem, 1); !arg.empty())
        _quickenAmount = std::stof(arg);
    if (!SetID.empty())
        _setID = SetID;
    else if (const std::string arg = SheetArgument(_abilityStatsItem, 2); !arg.empty())
        _setID = arg;
    return true;
}

std::string AbilityStrategy_QuickenSet::SetName(const char* operation) const {
    if (!_setID.empty())
        return _itemLocalizer->GetLocalisedNameForItem(ItemInfo(_setID));
    Log::Warning("{}", operation);
    return {};
}

std::string AbilityStrategy_QuickenSet::GetLocalisationName() const {
    if (!_abilityStatsItem)
        return {};
    // The set name comes first and the amount second, the other way round from AmplifyXP. The name
    // shows the cut as a negative percentage, so 0.25 reads -25, while the description shows 25.
    return Localised(
        _abilityStatsItem->name,
        {SetName(
             "AbilityStrategy_QuickenSet has no _setID data to read from when trying to GetLocalisationName"),
         Decimal(_quickenAmount * -100)});
}

std::string AbilityStrategy_QuickenSet::GetLocalisationDescription() const {
    if (!_abilityStatsItem)
        return {};
    return Localised(_abilityStatsItem->desc, {SetName("AbilityStrategy_QuickenSet has no _setID data to "
                                                       "read from when trying to GetLocalisationDescription"),
                                               Decimal(_quickenAmount * 100)});
}

void AbilityStrategy_QuickenSet::ActivateAbility(Ref<DecorDisplay>, CancellationToken) {
    // No active flag is needed as in AmplifyXP: the manager keeps one entry for each owner, so
    // activating twice replaces the entry.
    _abilityManager->UpdateSetsTimeDiscount(_setID, _quickenAmount, this);
}

void AbilityStrategy_QuickenSet::DeactivateAbility() {
    // Passing this strategy as the owner matters, because without it the cuts of other decorations
    // for the same set would go too.
    _abilityManager->RemoveSetsTimeDiscount(_setID, this);
}

// At once

void AbilityStrategy_CoinsDecorSet::Inject(Injector& inject) {
    AbilityStrategy::Inject(inject);
    inject(_inventoryManager, _decorSlotEntityPool, _itemLocalizer);
    // Optional, so the burst is skipped where no effects view exists.
    inject.Optional(_effectsViewController);
}

// CoinAmount must be above 0 and Set not empty to win over the row's first and second arguments.
// The row's amount is read as a whole number.
bool AbilityStrategy_CoinsDecorSet::LoadAbility(const DecorStatsItem& decorStatsItem) {
    AbilityStrategy::LoadAbility(decorStatsItem);
    ReadArgument("CoinAmount", CoinAmount);
    ReadArgument("Set", Set);
    if (CoinAmount > 0)
        _coinAmount = CoinAmount;
    else if (const std::string arg = SheetArgument(_abilityStatsItem, 1); !arg.empty())
        _coinAmount = std::stoi(arg);
    if (!Set.empty())
        _set = Set;
    else if (const std::string arg = SheetArgument(_abilityStatsItem, 2); !arg.empty())
        _set = arg;
    return true;
}

// Counts slots, so two copies of one decoration count twice, and the decoration with this ability
// counts too if it belongs to the set. Slots that are empty or whose decoration has no row are
// passed over.
int AbilityStrategy_CoinsDecorSet::CountEntities() const {
    int count = 0;
    for (const Ref<DecorSlotEntity>& slot : _decorSlotEntityPool->Entities())
        if (slot->HasDecorDisplayChild() && slot->DecorDisplayChild()->StaticDecorData() &&
            slot->DecorDisplayChild()->StaticDecorData()->setID == _set)
            ++count;
    return count;
}

std::string AbilityStrategy_CoinsDecorSet::Text(const std::string& key, const char* operation) const {
    std::string setName;
    if (_set.empty())
        Log::Warning("{}", operation);
    else
        setName = _itemLocalizer->GetLocalisedNameForItem(ItemInfo(_set));
    return Localised(key, {std::to_string(_coinAmount), setName});
}

std::string AbilityStrategy_CoinsDecorSet::GetLocalisationName() const {
    return _abilityStatsItem ? Text(_abilityStatsItem->name, NameWarning()) : std::string();
}

std::string AbilityStrategy_CoinsDecorSet::GetLocalisationDescription() const {
    return _abilityStatsItem ? Text(_abilityStatsItem->desc, DescriptionWarning()) : std::string();
}

void AbilityStrategy_CoinsDecorSet::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken) {
    // The wait is restarted before anything is counted, so it restarts even if the set has no
    // members and the amount is 0.
    decorDisplay->ResetAbilityYieldProcess();
    // With 4 matching entities and 50 coins for each, 200 are paid. The inventory and the flight
    // from the decoration use the same amount.
    const int amount = CountEntities() * _coinAmount;
    _inventoryManager->TryModifyAmount(ItemInfo::SoftCurrency(amount));
    FlyFromDecoration(decorDisplay, ItemInfo::SoftCurrency(amount));
    if (_effectsViewController)
        _effectsViewController->SpawnBurstEffect(decorDisplay->AnchorPosition()->Position(),
                                                 decorDisplay->AnchorPosition());
}

bool AbilityStrategy_CoinsFishSet::LoadAbility(const DecorStatsItem& decorStatsItem) {
    return AbilityStrategy_CoinsDecorSet::LoadAbility(decorStatsItem);
}

void AbilityStrategy_CoinsFishSet::Inject(Injector& inject) {
    AbilityStrategy_CoinsDecorSet::Inject(inject);
    inject(_fishEntityPool);
}

// The first filter is left empty, so fish are chosen by set alone, and each one found counts once.
int AbilityStrategy_CoinsFishSet::CountEntities() const {
    return static_cast<int>(_fishEntityPool->GetInSceneFish({}, _set).size());
}

ItemInfo AbilityStrategy_GiveTicket::TicketForRoll(float roll) {
    // The bound is inclusive: a roll equal to PREMIUM_TICKET_CHANCE still gives the premium
    // ticket.
    return roll <= PREMIUM_TICKET_CHANCE ? ItemInfo::PremiumTicket(1) : ItemInfo::Ticket(1);
}

void AbilityStrategy_GiveTicket::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken) {
    decorDisplay->ResetAbilityYieldProcess();
    // Rolled once and kept, so that the ticket added to the inventory and the one that flies up
    // are the same.
    const ItemInfo ticket = TicketForRoll(Random::Value());
    _inventoryManager->TryModifyAmount(ticket);
    FlyFromDecoration(decorDisplay, ticket);
}

void AbilityStrategy_RandomItem::Inject(Injector& inject) {
    AbilityStrategy::Inject(inject);
    inject(_itemManager, _inventoryManager);
}

// There is no fallback to the ability row here. The category stays as text and is parsed at each
// draw.
bool AbilityStrategy_RandomItem::LoadAbility(const DecorStatsItem& decorStatsItem) {
    AbilityStrategy::LoadAbility(decorStatsItem);
    ReadArgument("ItemCategory", ItemCategory);
    return true;
}

ItemInfo AbilityStrategy_RandomItem::DrawItem() const {
    const ItemCategories parsed = ParseEnum<ItemCategories>(ItemCategory, true);
    // The rarity is rolled before the items are listed, so an unlucky pair of rarity and category
    // can leave the list empty even if other rarities have items.
    const Rarity rarity = _itemManager->GetRollForRarityTypeFromRarity(DEFAULT_RARITY_OF_ITEM, false);
    const std::vector<ItemInfo> items =
        _itemManager->GetCraftingItemsForUnlockedSpeciesNonCollatedByCategory({}, rarity, parsed);
    // The check for an empty list also keeps Random::Index from being asked for an index into
    // nothing.
    return items.empty() ? ItemInfo(DEFAULT_ITEM_TO_RETURN) : items[Random::Index(items.size())].Single();
}

void AbilityStrategy_RandomItem::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken) {
    decorDisplay->ResetAbilityYieldProcess();
    // One draw serves both calls below. Drawing again for the flight could show an item other than
    // the one received.
    const ItemInfo item = DrawItem();
    _inventoryManager->TryModifyAmount(item);
    FlyFromDecoration(decorDisplay, item);
}

void AbilityStrategy_RareEpicItem::Inject(Injector& inject) {
    AbilityStrategy::Inject(inject);
    inject(_itemManager, _inventoryManager);
}

void AbilityStrategy_GiveTicket::Inject(Injector& inject) {
    AbilityStrategy::Inject(inject);
    inject(_inventoryManager);
}

// The two sources use different units. EpicChance is a probability, while the row's first argument
// is "one in so many": 20 there becomes 1 / 20 = 0.05. The cell is a divisor, so it must not be 0.
bool AbilityStrategy_RareEpicItem::LoadAbility(const DecorStatsItem& decorStatsItem) {
    AbilityStrategy::LoadAbility(decorStatsItem);
    ReadArgument("EpicChance", EpicChance);
    if (EpicChance > 0)
        _epicChance = EpicChance;
    else if (const std::string arg = SheetArgument(_abilityStatsItem, 1); !arg.empty())
        _epicChance = 1.0f / std::stof(arg);
    return true;
}

ItemInfo AbilityStrategy_RareEpicItem::DrawItem() const {
    // The rarity is settled first. If no item of it is found, the default item is given, without a
    // try at the other rarity.
    const Rarity rarity = Random::Value() <= _epicChance ? Rarity::Epic : Rarity::Rare;
    const std::vector<ItemInfo> items =
        _itemManager->GetCraftingItemsForUnlockedSpeciesNonCollated({}, rarity);
    return items.empty() ? ItemInfo(DEFAULT_ITEM_TO_RETURN) : items[Random::Index(items.size())].Single();
}

void AbilityStrategy_RareEpicItem::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken) {
    decorDisplay->ResetAbilityYieldProcess();
    const ItemInfo item = DrawItem();
    _inventoryManager->TryModifyAmount(item);
    FlyFromDecoration(decorDisplay, item);
}

void AbilityStrategy_SpawnEgg::Inject(Injector& inject) {
    AbilityStrategy::Inject(inject);
    inject(_collectionManager, _globalEntitySpawner);
}

void AbilityStrategy_SpawnEgg::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken) {
    // Restarted before the search, so the wait also begins again when no species is found and no
    // egg is laid.
    decorDisplay->ResetAbilityYieldProcess();
    std::vector<std::string> species;
    for (const auto& row : _collectionManager->UnlockedSpecies()) {
        const auto set = row->SetDetails();
        // Species of event sets are left out, while a species without set details stays in.
        if (!set || !set->IsEventSet())
            species.push_back(row->ID());
    }
    if (species.empty()) {
        Log::Info(
            "AbilityStrategy_SpawnEgg couldn't find a random species to use to spawn an egg when trying to "
            "ActivateAbility, please include that in the data. Earlying out.");
        return;
    }
    // With no free egg slot the spawner lays nothing.
    if (const Ref<SceneEntitySpawner> spawner = _globalEntitySpawner->GetSceneEntitySpawner())
        spawner->SpawnEgg(species[Random::Index(species.size())]);
}

bool AbilityStrategy_SpawnMultiChests::LoadAbility(const DecorStatsItem& decorStatsItem) {
    AbilityStrategy::LoadAbility(decorStatsItem);
    // An empty cell leaves the amount at its default, each of the three on its own. A row that
    // fills just the second cell changes the uncommon amount alone.
    const auto read = [&](int index, int& amount) {
        if (const std::string arg = SheetArgument(_abilityStatsItem, index); !arg.empty())
            amount = std::stoi(arg);
    };
    read(1, _commonAmount);
    read(2, _uncommonAmount);
    read(3, _rareAmount);
    return true;
}

void AbilityStrategy_SpawnMultiChests::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken) {
    decorDisplay->ResetAbilityYieldProcess();
    // The decoration does the spawning; this strategy supplies the offset and the three amounts.
    decorDisplay->ApplySpawnMultiChestsAbility(SPAWN_OFFSET, _commonAmount, _uncommonAmount, _rareAmount);
}

bool AbilityStrategy_ExtendGacha::LoadAbility(const DecorStatsItem& decorStatsItem) {
    AbilityStrategy::LoadAbility(decorStatsItem);
    // Read as a 64-bit number, and kept at its default if the cell is empty.
    if (const std::string arg = SheetArgument(_abilityStatsItem, 1); !arg.empty())
        _extensionAmount = std::stoll(arg);
    return true;
}

std::string AbilityStrategy_ExtendGacha::GetLocalisationDescription() const {
    // Whole-number division, so the text rounds down: 7200 shows as 2, and 5400 as 1.
    return _abilityStatsItem ? Localised(_abilityStatsItem->desc, {std::to_string(_extensionAmount / 3600)})
                             : std::string();
}

// This ability works on no target, so it is on offer at any time.
bool AbilityStrategy_ExtendGacha::IsAbilityActionAvailable() const {
    return true;
}

void AbilityStrategy_ExtendGacha::Inject(Injector& inject) {
    AbilityStrategy::Inject(inject);
    inject.Optional(_gachaManager);
}

void AbilityStrategy_ExtendGacha::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) {
    AbilityStrategy::ActivateAbility(decorDisplay, token);
    // Without a gacha manager nothing is extended, yet the wait below restarts all the same.
    if (_gachaManager)
        _gachaManager->ApplyExtendGachaAbility(_extensionAmount);
    decorDisplay->ResetAbilityYieldProcess();
}

// On a target

void TargetedAbilityStrategy::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) {
    // The strategy stays active after this returns. It ends through HandleAbilitySuccess, or
    // through DeactivateAbility when the player leaves without choosing a target.
    AbilityStrategy::ActivateAbility(decorDisplay, token);
    MessagePost::Listen(MessageIDs::AbilitySuccess, this, &TargetedAbilityStrategy::HandleAbilitySuccess);
    // Records that targets are about to be marked, so that DeactivateAbility can tell its first
    // run from later ones.
    _listening = true;
    // Not awaited, so the targets are marked without waiting for the overlay to finish.
    if (_abilityMenuController)
        _abilityMenuController->ShowAbilityUI(token).Forget();
    MarkTargets();
}

void TargetedAbilityStrategy::DeactivateAbility() {
    AbilityStrategy::DeactivateAbility();
    MessagePost::Unlisten(MessageIDs::AbilitySuccess, this, &TargetedAbilityStrategy::HandleAbilitySuccess);
    // The targets that were marked are unmarked, whatever has become of them since.
    if (std::exchange(_listening, false))
        UnmarkTargets();
}

void TargetedAbilityStrategy::CloseAndRestart() {
    // Closing the overlay tells every listening ability, this one too, that it is over.
    if (_abilityMenuController)
        _abilityMenuController->HandleBackButtonPressed();
    // The display is asked for after the overlay has closed and may be null by then, in which case
    // there is no wait to restart.
    if (const Ref<DecorDisplay> display = CurrentSelectedDecorDisplay())
        display->ResetAbilityYieldProcess();
}

// Closing the overlay may already have deactivated this strategy. The second call covers the case
// without an overlay, and _listening keeps it from unmarking the targets twice.
void TargetedAbilityStrategy::HandleAbilitySuccess() {
    CloseAndRestart();
    DeactivateAbility();
}

namespace {

template <class THub>
bool Loaded(const Ref<THub>& hub) {
    // A hub that exists but has not loaded counts as absent, and the entities are then marked
    // directly.
    return hub && hub->IsLoaded();
}

} // namespace

// Gifts without bucket data are refused along with event rewards, and the first test guards the
// second. A derived ability may bring its own rule.
bool GiftAbilityStrategy::IsLegalTarget(const GiftEntity& gift) const {
    return gift.BucketData() && !gift.BucketData()->isEventReward;
}

// Counted afresh from the pool and not from _marked, so it can be asked before the ability is
// activated.
int GiftAbilityStrategy::LegalTargetCount() const {
    return static_cast<int>(Legal(_giftEntityPool->Entities(), IsLegal()).size());
}

void GiftAbilityStrategy::MarkTargets() {
    // The list is kept because a gift's legality can change while the player chooses. Testing
    // again when unmarking could miss a gift that is still marked.
    _marked = Legal(_giftEntityPool->Entities(), IsLegal());
    if (Loaded(_hudGiftViewController)) {
        ArmThroughHub(_marked);
        return;
    }
    for (const Ref<GiftEntity>& gift : _marked)
        Arm(*gift);
}

void GiftAbilityStrategy::UnmarkTargets() {
    // _marked is emptied before the calls below, so an unmarking that starts during them finds
    // nothing left to do.
    std::vector<Ref<GiftEntity>> marked = std::exchange(_marked, {});
    if (Loaded(_hudGiftViewController)) {
        _hudGiftViewController->DeactivateGiftAbility(marked);
        return;
    }
    // Unlike in MarkTargets, each reference is checked, since a gift may have gone since it was
    // marked.
    for (const Ref<GiftEntity>& gift : marked)
        if (gift)
            gift->DeactivateGiftAbility();
}

// The gift receives this strategy along with the call, so the strategy has to outlive the marking.
void AbilityStrategy_DuplicateChest::Arm(GiftEntity& gift) {
    gift.ActivateDuplicateGiftAbility(this);
}

void AbilityStrategy_DuplicateChest::ArmThroughHub(const std::vector<Ref<GiftEntity>>& gifts) {
    _hudGiftViewController->ActivateDuplicateGiftAbility(gifts, this);
}

void AbilityStrategy_GambleChest::Arm(GiftEntity& gift) {
    gift.ActivateGambleGiftAbility(this);
}

void AbilityStrategy_GambleChest::ArmThroughHub(const std::vector<Ref<GiftEntity>>& gifts) {
    _hudGiftViewController->ActivateGambleGiftAbility(gifts, this);
}

bool AbilityStrategy_UpgradeChest::IsLegalTarget(const GiftEntity& gift) const {
    // This replaces the general rule instead of adding to it: bucket data and event rewards are
    // not looked at here, and the gift's own answer decides.
    return gift.CanUpgradeGift();
}

void AbilityStrategy_UpgradeChest::Arm(GiftEntity& gift) {
    gift.ActivateUpgradeGiftAbility(this);
}

void AbilityStrategy_UpgradeChest::ArmThroughHub(const std::vector<Ref<GiftEntity>>& gifts) {
    _hudGiftViewController->ActivateUpgradeGiftAbility(gifts, this);
}

int AbilityStrategy_HurryEgg::LegalTargetCount() const {
    return static_cast<int>(Legal(_eggSlotEntityPool->Entities(), IsWaitingEgg).size());
}

void AbilityStrategy_HurryEgg::MarkTargets() {
    // The slots are remembered as they are now. An egg that becomes ready while the player chooses
    // would no longer pass IsWaitingEgg, but it still has to be unmarked.
    _marked = Legal(_eggSlotEntityPool->Entities(), IsWaitingEgg);
    if (Loaded(_hudEggSlotViewController)) {
        _hudEggSlotViewController->ActivateHurryEggAbility(_marked);
        return;
    }
    for (const Ref<EggSlotEntity>& slot : _marked)
        slot->ActivateHurryEggAbility();
}

void AbilityStrategy_HurryEgg::UnmarkTargets() {
    // The same pattern as for gifts: take the list, clear the member, then unmark through the hub
    // or one by one.
    std::vector<Ref<EggSlotEntity>> marked = std::exchange(_marked, {});
    if (Loaded(_hudEggSlotViewController)) {
        _hudEggSlotViewController->DeactivateHurryEggAbilityEnd(marked);
        return;
    }
    for (const Ref<EggSlotEntity>& slot : marked)
        if (slot)
            slot->DeactivateHurryEggAbilityEnd();
}

void FishAbilityStrategy::ActivateAbility(Ref<DecorDisplay> decorDisplay, CancellationToken token) {
    // While a fish ability runs, two handlers of this object listen for AbilitySuccess:
    // OnFishTapped from here, and HandleAbilitySuccess from the base class.
    MessagePost::Listen(MessageIDs::AbilitySuccess, this, &FishAbilityStrategy::OnFishTapped);
    TargetedAbilityStrategy::ActivateAbility(decorDisplay, token);
}

void FishAbilityStrategy::DeactivateAbility() {
    // Each class removes the handler it added. Leaving this one out would keep OnFishTapped
    // answering taps after the ability is over.
    MessagePost::Unlisten(MessageIDs::AbilitySuccess, this, &FishAbilityStrategy::OnFishTapped);
    TargetedAbilityStrategy::DeactivateAbility();
}

int FishAbilityStrategy::LegalTargetCount() const {
    return static_cast<int>(Legal(_fishEntityPool->Entities(), IsLegal()).size());
}

// No list of marked fish is kept, unlike with gifts, eggs and pots. The hub is told which ability
// is on and receives no list either.
void FishAbilityStrategy::MarkTargets() {
    if (Loaded(_hudFishViewController)) {
        MarkThroughHub();
        return;
    }
    for (const Ref<FishEntity>& fish : Legal(_fishEntityPool->Entities(), IsLegal()))
        fish->ActivateFishAbility();
}

void FishAbilityStrategy::UnmarkTargets() {
    if (Loaded(_hudFishViewController)) {
        _hudFishViewController->DeactivateFishAbility();
        return;
    }
    // With no list to go by, every fish in the pool is told, marked or not, so
    // DeactivateFishAbility must accept a fish that was not marked.
    for (const Ref<FishEntity>& fish : _fishEntityPool->Entities())
        fish->DeactivateFishAbility();
}

bool AbilityStrategy_HurryFish::IsLegalTarget(const FishEntity& fish) const {
    // A hungry fish has no wait to cut short, and a mature one is left out as well. The data is
    // tested first because the other two tests read it.
    return fish.Data() && !fish.Data()->IsHungry() && !fish.Data()->Mature();
}

void AbilityStrategy_HurryFish::MarkThroughHub() {
    _hudFishViewController->ActivateHurryFishAbility();
}

void AbilityStrategy_HurryFish::HandleFishAbilitySuccess(const Ref<FishEntity>& fish) {
    // The fish is made hungry before the overlay closes and the targets are unmarked. Its data
    // must exist, which IsLegalTarget checked when the fish was marked.
    fish->Data()->ForceHungry();
    HandleAbilitySuccess();
}

bool AbilityStrategy_MatureFish::IsLegalTarget(const FishEntity& fish) const {
    // Hungry fish qualify here, unlike for HurryFish.
    return fish.Data() && !fish.Data()->Mature();
}

void AbilityStrategy_MatureFish::MarkThroughHub() {
    _hudFishViewController->ActivateMatureFishAbility();
}

void AbilityStrategy_MatureFish::HandleFishAbilitySuccess(const Ref<FishEntity>& fish) {
    // Deactivated before the fish changes, the reverse of HurryFish. If the fish cannot mature,
    // the overlay is not closed from here and the decoration's wait is not restarted.
    DeactivateAbility();
    if (fish->TryMatureFish())
        CloseAndRestart();
}

int AbilityStrategy_SpawnFood::LegalTargetCount() const {
    return static_cast<int>(Legal(_foodPotEntityPool->Entities(), IsFoodToSpawn).size());
}

void AbilityStrategy_SpawnFood::MarkTargets() {
    // Kept for the same reason as with eggs: a pot may stop being a legal target before it is
    // unmarked.
    _marked = Legal(_foodPotEntityPool->Entities(), IsFoodToSpawn);
    if (Loaded(_hudFoodPotViewController)) {
        _hudFoodPotViewController->ActivateSpawnFoodAbility(_marked);
        return;
    }
    for (const Ref<FoodPotEntity>& pot : _marked)
        pot->ActivateSpawnFoodAbility();
}

void AbilityStrategy_SpawnFood::UnmarkTargets() {
    std::vector<Ref<FoodPotEntity>> marked = std::exchange(_marked, {});
    if (Loaded(_hudFoodPotViewController)) {
        _hudFoodPotViewController->DeactivateSpawnFoodAbility(marked);
        return;
    }
    // A pot may have gone since it was marked, so each reference is checked.
    for (const Ref<FoodPotEntity>& pot : marked)
        if (pot)
            pot->DeactivateSpawnFoodAbility();
}

void TargetedAbilityStrategy::Inject(Injector& inject) {
    AbilityStrategy::Inject(inject);
    // All four pools are required in every targeted ability, though each ability works on one kind
    // of target. The hubs below are optional, and Loaded() therefore tests for null first.
    inject(_giftEntityPool, _eggSlotEntityPool, _fishEntityPool, _foodPotEntityPool);
    inject.Optional(_hudGiftViewController);
    inject.Optional(_hudEggSlotViewController);
    inject.Optional(_hudFishViewController);
    inject.Optional(_hudFoodPotViewController);
}

} // namespace game
