/*
 * Deals the day's packs into the shop's slots, saves them as offers and answers what can still be
 * bought. Start-up loads both tables, prices the packs, then deals anew or rebuilds the lists from
 * the save; slot reloads and event set-up wait until that is over. Each list entry joins a slot, a
 * pack and an offer. The offer is the same object the save bucket holds, so marks made on it land
 * in the save, and pack rows are shared, so changes to one show wherever it is used. Listeners
 * hear of new contents through OnShopPacksRefreshed.
 */
#include "game/shop/ShopPackManager.h"

#include "engine/io/Text.h"
#include "engine/task/Waits.h"
#include "extensions/collections/ListExtensions.h"
#include "foundation/TimeManager.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "game/data/items/ItemManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/save/PlayerEventConfig.h"
#include "game/data/sheets/CraftingItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/events/PlayerEventStrategy.h"
#include "game/progression/BuffManager.h"
#include "game/progression/CollectionManager.h"
#include "game/progression/HCCharacterManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/shell/MasterCancellation.h"
#include "game/shop/ShopPopups.h"
#include "game/shop/ShopPurchaseHandler.h"

namespace game {
namespace {

bool HasPackID(const std::vector<ShopPackManager::ShopPackContent>& deals, const std::string& packID) {
    return std::ranges::any_of(deals, [&](const ShopPackManager::ShopPackContent& deal) {
        return deal.PackDetail && deal.PackDetail->id == packID;
    });
}

// Compares the row's id field, which several rows may share, and not the ID() that offers are
// saved under.
bool IsOfSlot(const ShopPackManager::ShopPackContent& deal, const std::string& listID) {
    return deal.ListItem && deal.ListItem->id == listID;
}

} // namespace

// Splits a price into currency and amount and fills the pack's price fields. With parts "HC" and
// "50" the text is 50 followed by the HC sprite, the currency HC and PriceHC 50. An amount of 0
// turns the currency to Free. A malformed price is logged and marks the pack invalid, which keeps
// CanGenerateShopPack from dealing it.
void ShopPackManager::BuildInGamePriceString(const std::string& priceSku, ShopPackItem& pack) {
    pack.priceDisplayString.clear();
    pack.IsInvalid = false;
    const auto invalid = [&](std::string_view message) {
        pack.IsInvalid = true;
        Log::Error("{}{}", message, priceSku);
    };
    const std::vector<std::string> parts = Text::Split(priceSku, PRICE_SEPARATOR);
    if (parts.size() != 2)
        return invalid("Invalid price SKU format: ");
    pack.priceDisplayString = parts[1] + " <sprite name=\"" + parts[0] + "\">";
    // The currency is matched without regard to case, while the sprite name above keeps the
    // spelling of the table.
    const std::string currency = Text::ToUpper(parts[0]);
    if (currency == "HC") {
        pack.PriceCurrency = ShopPackItem::PriceCurrencyType::HC;
        const std::optional<int> amount = Text::TryParseInt(parts[1]);
        if (!amount)
            return invalid("Invalid price SKU format (HC amount non-integer): ");
        pack.PriceHC = *amount;
        if (pack.PriceHC == 0)
            pack.PriceCurrency = ShopPackItem::PriceCurrencyType::Free;
    } else if (currency == "SC") {
        pack.PriceCurrency = ShopPackItem::PriceCurrencyType::SC;
        const std::optional<int> amount = Text::TryParseInt(parts[1]);
        if (!amount)
            return invalid("Invalid price SKU format (SC amount non-integer): ");
        pack.PriceSC = *amount;
        if (pack.PriceSC == 0) {
            pack.PriceCurrency = ShopPackItem::PriceCurrencyType::Free;
            pack.priceDisplayString.clear();
        }
    } else {
        invalid("Invalid price SKU format: ");
    }
}

// Reads the currency and PriceHC, so BuildInGamePriceString has to run first. A pack worth 120
// that costs 100 shows 120 struck out; worth 100 at a cost of 100 it shows nothing.
void ShopPackManager::BuildHCPriceSavingsString(ShopPackItem& pack) {
    pack.oldPriceDisplayString.clear();
    // The worth of a pack is counted in hard currency. Struck out over a price in soft currency it would read
    // as a price that went from diamonds to coins, and one no higher than the price saves nothing: only a
    // hard-currency pack worth more than it costs shows what it would have cost.
    if (pack.PriceCurrency == ShopPackItem::PriceCurrencyType::HC && pack.totalValue > pack.PriceHC)
        pack.oldPriceDisplayString = fmt::format("{0} <sprite name=\"HC\">", pack.totalValue);
}

ShopBucket& ShopPackManager::Bucket() const {
    return _gameData->shopData;
}

void ShopPackManager::InitialiseAsync(CancellationToken token) {
    Initialise(token).Forget();
}

Task<> ShopPackManager::Initialise(CancellationToken token) {
    // A failed step must not keep the shop shut for good: whatever the lists hold by then is shown.
    try {
        // The tables are read synchronously from here on.
        co_await WhenAll({_listTable->PreloadData(token), _packTable->PreloadData(token)});
        // Saved shop data of another version is thrown away before anything below reads it.
        if (Bucket().shopVersion != SHOP_VERSION) {
            Log::Info("[ShopManager] old shop version {0}, new shop version {1}. Resetting shop data...",
                      Bucket().shopVersion, SHOP_VERSION);
            Bucket().Clear();
            Bucket().shopVersion = SHOP_VERSION;
        }
        const auto& packs = _packTable->GetAllItemsSynchronous();
        for (const auto& pack : packs)
            pack->CleanupGameFlags();
        // The links from slots to packs are built once. The flag is set only after the last slot,
        // so a cancelled run is repeated from the start, and clearing each list keeps the repeat
        // from adding packs twice.
        if (!_databaseStructureUpdated) {
            for (const auto& slot : _listTable->GetAllItemsSynchronous()) {
                slot->ValidPacks.clear();
                for (const auto& pack : packs) {
                    if (std::ranges::find(slot->packs, pack->id) != slot->packs.end())
                        slot->ValidPacks.push_back(pack);
                }
                token.ThrowIfCancelled();
            }
            _databaseStructureUpdated = true;
        }
        // Has to come before any dealing: the draw reads the invalid mark, the purchase limit and
        // the currency set here. The limit mark is worked out again from the saved counts, so with
        // maxBuys 3 and three purchases saved the pack starts out exhausted.
        for (const auto& pack : packs) {
            pack->fullSKU = pack->price;
            pack->IsOverMaxPurchases = false;
            BuildInGamePriceString(pack->fullSKU, *pack);
            BuildHCPriceSavingsString(*pack);
            if (pack->maxBuys >= 1 &&
                _gameData->userData.shopDealTimesBought.ValueOr(pack->id, 0) >= pack->maxBuys)
                pack->IsOverMaxPurchases = true;
        }
        if (DoesShopNeedReset())
            co_await ResetShopItems(token, false, true);
        else
            ReloadShopItems(token);
        // Comes after the prices and the daily lists, and raises a refresh of its own at the end.
        ReloadLimitedTimeShopOffers();
        SanityCheck();
        _playerLevelManager->OnLevelReached.AddUnique(this, &ShopPackManager::HandlePlayerLevelReached);
    } catch (const Cancelled&) {
        // Cancellation is passed on before the general handler can swallow it, and leaves the
        // initialised flag unset.
        throw;
    } catch (const std::exception& error) {
        Log::Error("[ShopManager] the shop could not start: {}", error.what());
    }
    // Reached after a failure too, so that tasks held in WaitForInitialised are let go.
    _initialised = true;
}

Task<> ShopPackManager::WaitForInitialised(CancellationToken token) {
    co_await WaitUntil([this] { return _initialised; }, token);
}

// Empties the lists in memory only; the saved offers stay in the bucket for the next start.
void ShopPackManager::Cleanup() {
    _todaysDeals.clear();
    _activeLTOs.clear();
    _playerLevelManager->OnLevelReached.Remove(this, &ShopPackManager::HandlePlayerLevelReached);
}

std::string ShopPackManager::BuildTodaysDateStamp() const {
    return _timeManager->GetCurrentTime().Date().ToString("dd-MM-yyyy");
}

// A new deal is due when no date is saved, when no offers are saved, or when the saved stamp is
// not today's.
bool ShopPackManager::DoesShopNeedReset() const {
    const ShopBucket& bucket = Bucket();
    return bucket.shopRefreshDate.empty() || bucket.shopOffersToday.empty() ||
           Text::ToLower(bucket.shopRefreshDate) != Text::ToLower(BuildTodaysDateStamp());
}

Task<> ShopPackManager::CheckToResetShopListForToday(CancellationToken token, bool runningStartup,
                                                     bool registerAsRefresh) {
    // On a day already dealt, only the HCCHAR slots are looked at, and they are dealt only if none
    // of them holds a deal yet. The start-up flag is turned round, because ResetShopItems asks
    // whether the reset happens mid-session.
    if (DoesShopNeedReset())
        co_await ResetShopItems(token, !runningStartup, registerAsRefresh);
    else
        co_await ReloadListItemByID("HCCHAR", true, token, registerAsRefresh);
}

// Draws a pack for one slot and records it in the save and in today's list with one shared offer.
// Offers are keyed by pack ID, so a pack can stand for one slot at a time; the draw leaves out
// packs already dealt. A slot without a valid pack gets no entry.
void ShopPackManager::DealInto(const std::shared_ptr<ShopListItem>& slot) {
    if (const auto pack = GetValidShopPack(*slot)) {
        auto offer = std::make_shared<ShopOffer>(pack->id, slot->ID());
        Bucket().shopOffersToday[pack->id] = offer;
        _todaysDeals.push_back({slot, pack, offer});
    }
}

Task<> ShopPackManager::ResetShopItems(CancellationToken token, bool midSessionReset,
                                       bool registerAsRefresh) {
    token.ThrowIfCancelled();
    // Kept for the comparison below, which tells whether any regular pack is new.
    _previousDeals = _todaysDeals;
    // Both must be empty before dealing. Packs in today's list are left out of the draw, and an
    // old offer marked as purchased would make its pack count as sold out.
    _todaysDeals.clear();
    Bucket().shopOffersToday.clear();
    Bucket().shopRefreshDate = BuildTodaysDateStamp();
    Log::Info("Rebuilding shop for {}", Bucket().shopRefreshDate);
    for (const auto& slot : _listTable->GetAllItemsSynchronous())
        DealInto(slot);
    // A reset during play replaces the event slots' packs as well, so a started event sets its
    // shop up again. This is not awaited, and the refresh below does not wait for it.
    if (midSessionReset && _playerEventLoader && _playerEventLoader->HasPlayerStartedActiveEvent() &&
        DoesShopEventNeedReset())
        SetupEventShopAsync(token).Forget();
    if (HaveRegularShopPacksChanged())
        _gameData->userData.shopPacksViewed = false;
    if (registerAsRefresh)
        OnShopPacksRefreshed.Raise();
    co_return;
}

// The ID is taken by value because the coroutine outlives the call: callers pass a temporary
// string and let the task run on, and a reference would dangle after the first suspension.
Task<> ShopPackManager::ReloadListItemByID(std::string listID, bool ignoreIfPopulated,
                                           CancellationToken token, bool registerAsRefresh) {
    co_await WaitForInitialised(token);
    _previousDeals = _todaysDeals;
    Log::Info("Shop pack manager ReloadListItemByID {}", listID);
    const auto ofSlot = [&](const ShopPackContent& deal) { return IsOfSlot(deal, listID); };
    // A populated slot kind ends the call here, with nothing dealt and no refresh raised.
    if (ignoreIfPopulated && std::ranges::any_of(_todaysDeals, ofSlot))
        co_return;
    if (!ignoreIfPopulated) {
        auto& offers = Bucket().shopOffersToday;
        // The saved offer knows its slot by ID(), so the row is looked up first and its id then
        // compared. Removing the old offers also takes away their purchased marks before the new
        // draw.
        for (const std::string& packID : offers.Keys()) {
            const auto slot = _listTable->GetItemSynchronous(offers.at(packID)->listID);
            if (slot && slot->id == listID)
                offers.erase(packID);
        }
        std::erase_if(_previousDeals, ofSlot);
        std::ranges::copy(_todaysDeals, std::back_inserter(_previousDeals));
        std::erase_if(_todaysDeals, ofSlot);
    }
    // Deals every row with this id, so a kind with two rows gets two draws, the second leaving out
    // the pack of the first.
    for (const auto& slot : _listTable->GetAllItemsSynchronous()) {
        if (slot->id == listID)
            DealInto(slot);
    }
    if (HaveRegularShopPacksChanged())
        _gameData->userData.shopPacksViewed = false;
    if (registerAsRefresh)
        OnShopPacksRefreshed.Raise();
}

// Rebuilds today's list from the saved offers without drawing packs. It appends, so the list is
// expected to be empty.
void ShopPackManager::ReloadShopItems(CancellationToken token) {
    auto& offers = Bucket().shopOffersToday;
    for (const std::string& packID : offers.Keys()) {
        const auto& offer = offers.at(packID);
        auto slot = _listTable->GetItemSynchronous(offer->listID);
        auto pack = _packTable->GetItemSynchronous(packID);
        // A table update may have taken the row away: the offer goes, and the slot is dealt again tomorrow.
        if (!slot || !pack) {
            Log::Warning("Dropping the saved shop offer {} of slot {}: the tables no longer have it", packID,
                         offer->listID);
            offers.erase(packID);
            continue;
        }
        // Until two free packs have been drawn, a saved free offer is shown as the fixed first
        // free pack, provided the table has it.
        if (pack->PriceCurrency == ShopPackItem::PriceCurrencyType::Free &&
            _gameData->userData.shopFirstFreePackShown != 2) {
            if (auto firstFree = _packTable->GetItemSynchronous(FIRST_FREE_PACK_ID))
                pack = firstFree;
        }
        _todaysDeals.push_back({slot, pack, offer});
    }
    // Must not be awaited: the reload waits for the initialised flag, which Initialise sets only
    // after this method has returned. It fills the event slots if they hold no deal.
    ReloadListItemByID("EVENT", true, token, true).Forget();
}

// Limited-time offers find their slot by kind: the pack's type has to equal a row's id, and the
// first such row is taken.
std::shared_ptr<ShopListItem> ShopPackManager::FirstSlotOfKind(const std::string& kind) const {
    for (const auto& row : _listTable->GetAllItemsSynchronous()) {
        if (row->id == kind)
            return row;
    }
    return nullptr;
}

void ShopPackManager::ReloadLimitedTimeShopOffers() {
    _activeLTOs.clear();
    auto& specials = Bucket().shopActiveSpecials;
    for (const std::string& packID : specials.Keys()) {
        const auto& offer = specials.at(packID);
        const auto pack = _packTable->GetItemSynchronous(packID);
        // A missing pack and a missing slot both end up as a null slot, so one check covers the
        // two.
        const auto slot = pack ? FirstSlotOfKind(pack->type) : nullptr;
        if (!slot) {
            Log::Warning("Dropping the saved limited-time offer of pack {}: the tables no longer have it",
                         packID);
            specials.erase(packID);
            continue;
        }
        _activeLTOs.push_back({slot, pack, offer});
    }
    OnShopPacksRefreshed.Raise();
}

// Adds the sale's packs that the pack table has. A config without a calendar part or without packs
// adds nothing.
void ShopPackManager::SetupLimitedTimeShopPack(const std::string& ltoID,
                                               const PlayerEventConfig& eventConfig) {
    if (!eventConfig.calendarConfig || eventConfig.calendarConfig->shopPacks.empty())
        return;
    const auto& listed = eventConfig.calendarConfig->shopPacks;
    auto& specials = Bucket().shopActiveSpecials;
    for (const auto& pack : _packTable->GetAllItemsSynchronous()) {
        if (std::ranges::find(listed, pack->id) == listed.end())
            continue;
        const auto slot = FirstSlotOfKind(pack->type);
        if (!slot) {
            Log::Error("The sale {} names pack {}, for which the shop has no slot {}", ltoID, pack->id,
                       pack->type);
            continue;
        }
        auto offer = std::make_shared<ShopOffer>(pack->id, slot->ID());
        offer->ltoID = ltoID;
        // A pack that already has a special offer keeps it, with its purchase count and viewed
        // mark; the fresh offer is dropped.
        if (specials.contains(pack->id))
            continue;
        _activeLTOs.push_back({slot, pack, offer});
        specials[pack->id] = offer;
    }
}

void ShopPackManager::RemoveLimitedTimeShopPack(const std::string& ltoID) {
    std::erase_if(_activeLTOs, [&](const ShopPackContent& content) {
        return content.PlayerDetail && content.PlayerDetail->ltoID == ltoID;
    });
    ReloadLimitedTimeShopOffers();
}

Task<> ShopPackManager::SetupEventShopAsync(CancellationToken token) {
    // Set before the draw, because CanGenerateShopPack takes the event's own level into account
    // only while event packs are shown.
    ShowEventPacks = true;
    co_await WaitForInitialised(token);
    // Event slots are dealt at most once per date stamp. Taking over the shop's refresh date makes
    // a second call on the same day skip the draw.
    if (DoesShopEventNeedReset()) {
        co_await ReloadListItemByID("EVENT", false, token, true);
        Bucket().shopEventRefreshDate = Bucket().shopRefreshDate;
    }
    // Also needed when nothing was dealt: deals rebuilt from the save still point at rows that may
    // not have been converted to the event's items.
    MakeEventPackItemsRelevant();
}

// The event deals stay in today's list. The refresh makes the view draw again, and it skips them
// while the switch is off.
void ShopPackManager::CleanupEventShop() {
    ShowEventPacks = false;
    OnShopPacksRefreshed.Raise();
}

bool ShopPackManager::DoesShopEventNeedReset() const {
    const std::string& date = Bucket().shopEventRefreshDate;
    return date.empty() || Text::ToLower(date) != Text::ToLower(BuildTodaysDateStamp());
}

// Passes false, so event slots that already hold a deal are emptied and drawn again.
void ShopPackManager::ReloadEventListItems(CancellationToken token) {
    ReloadListItemByID("EVENT", false, token, true).Forget();
}

std::shared_ptr<ShopPackItem> ShopPackManager::ConvertPackToCurrentEvent(std::shared_ptr<ShopPackItem> pack) {
    const auto data = _playerEventLoader ? _playerEventLoader->GetCurrentEventData() : nullptr;
    if (!data)
        return pack;
    // The row itself changes, so that the views, the purchase and its gifts all see the event's items.
    ConvertRewardsToEvent(*pack, *data, _craftingTable);
    return pack;
}

// Swaps rewards for the running event's own and keeps the amounts: 3 of a crafting item become 3
// of the event's first crafting item of the same rarity. Food and summoning stones are swapped by
// type, and other rewards pass through unchanged.
void ShopPackManager::ConvertRewardsToEvent(ShopPackItem& pack, const PlayerEventDataHelper& data,
                                            const Ref<IDatabaseTable<CraftingItem>>& craftingTable) {
    std::vector<ItemInfo> rewards;
    for (const ItemInfo& reward : pack.Rewards()) {
        std::string id = reward.ID();
        if (reward.ItemType() == ItemType::CraftingItem) {
            const auto row = craftingTable ? craftingTable->GetItemSynchronous(id) : nullptr;
            const auto& items = data.EventCraftingItems();
            const auto same =
                row ? std::ranges::find_if(items,
                                           [&](const auto& item) { return item->Rarity() == row->Rarity(); })
                    : items.end();
            // No table, an unknown item and a rarity the event lacks all end here.
            if (same == items.end())
                throw ContentError(fmt::format(
                    "Pack {} holds {}, but the event of set {} has no crafting item of its rarity", pack.id,
                    id, data.EventSpeciesSetID()));
            id = (*same)->id;
        } else if (reward.ItemType() == ItemType::Food) {
            id = data.EventFood();
        } else if (reward.ItemType() == ItemType::SummoningStone) {
            id = data.CraftingStone().ID();
        }
        rewards.emplace_back(id + ItemInfo::AMOUNT_SEPARATOR + std::to_string(reward.Amount()));
    }
    // Stored only once the whole list is built, so a throw above leaves the pack's rewards as they
    // were.
    pack.Rewards() = std::move(rewards);
}

void ShopPackManager::MakeEventPackItemsRelevant() {
    for (ShopPackContent& deal : _todaysDeals) {
        if (deal.PackDetail && IsEventPack(deal.PackDetail->type))
            deal.PackDetail = ConvertPackToCurrentEvent(deal.PackDetail);
    }
}

// Only logs. An incomplete deal stays in the list, which is why other methods test the parts
// before using them.
void ShopPackManager::SanityCheck() const {
    for (const ShopPackContent& deal : _todaysDeals) {
        if (!deal.ListItem || !deal.PackDetail || !deal.PlayerDetail)
            Log::Error("Sanity check failed for shop item {} - {}",
                       deal.ListItem ? std::to_string(deal.ListItem->displayOrder) : "",
                       deal.PackDetail ? deal.PackDetail->id : "");
    }
}

// Draws a random pack for a slot from those not dealt today that pass CanGenerateShopPack; null if
// there are none. This is more than a query: it can convert the pack to the event and moves the
// saved count of free packs on, so call it once per deal.
std::shared_ptr<ShopPackItem> ShopPackManager::GetValidShopPack(const ShopListItem& listItem) {
    std::vector<std::shared_ptr<ShopPackItem>> candidates;
    for (const auto& pack : listItem.ValidPacks) {
        const bool dealt = std::ranges::any_of(
            _todaysDeals, [&](const ShopPackContent& deal) { return deal.PackDetail == pack; });
        if (!dealt && CanGenerateShopPack(*pack) && std::ranges::find(candidates, pack) == candidates.end())
            candidates.push_back(pack);
    }
    if (candidates.empty()) {
        Log::Info("No valid packs found for ShopListItem {}", listItem.ID());
        return nullptr;
    }
    auto pack = RandomItem(candidates);
    if (pack->isEvent)
        pack = ConvertPackToCurrentEvent(pack);
    if (pack->PriceCurrency == ShopPackItem::PriceCurrencyType::Free) {
        uint8_t& shown = _gameData->userData.shopFirstFreePackShown;
        // The count goes from 0 to 1 on the first free draw, which is answered with the fixed pack
        // from the table whatever was drawn. The second free draw takes it to 2 and keeps its own
        // pack, and from then on the count stands still.
        if (shown < 2) {
            const uint8_t before = shown++;
            if (before == 0)
                return _packTable->GetItemSynchronous(FIRST_FREE_PACK_ID);
        }
    }
    return pack;
}

// Decides whether a pack may enter the draw at all. The tests are independent, and the first that
// fails ends it.
bool ShopPackManager::CanGenerateShopPack(const ShopPackItem& pack) const {
    float level = _playerLevelManager->FractionalLevel();
    // Event packs are measured against the event's level and not the player's. Without a shown,
    // started event that has progress, the level counts as 10, so a pack with minLevel 11 is
    // refused.
    if (pack.isEvent) {
        level = 10;
        const auto strategy =
            _playerEventLoader ? _playerEventLoader->GetCurrentActivePlayerEventStrategy() : nullptr;
        if (ShowEventPacks && strategy && strategy->HasPlayerStartedEvent() &&
            strategy->EventConfig()->progress)
            level = static_cast<float>(strategy->EventConfig()->progress->eventLevel);
    }
    if (!HasPurchasesRemaining(pack) || pack.IsInvalid || !pack.isActive)
        return false;
    // Every crafting item in the pack must be usable for the species unlocked so far. With nothing
    // usable the pack is refused, even if it holds no crafting item.
    if (pack.onlyIfUsable) {
        std::set<std::string> usable;
        for (const auto& [id, item] :
             _itemManager->GetCraftingItemsForUnlockedSpecies({}, std::nullopt, true))
            usable.insert(id);
        if (usable.empty())
            return false;
        for (const ItemInfo& reward : pack.Rewards()) {
            if (reward.ItemType() == ItemType::CraftingItem && !usable.contains(reward.ID()))
                return false;
        }
    }
    // One discovered species out of the list is enough, and an empty list sets no condition.
    if (!pack.relatedSpecies.empty() &&
        std::ranges::none_of(pack.relatedSpecies, [&](const std::string& species) {
            return _collectionManager->IsSpeciesDiscovered(species);
        }))
        return false;
    // Of the character packs, just the one the character manager names at the moment can be dealt.
    if (IsHCCharacterPack(pack.type)) {
        const std::string valid = _hcCharacterManager->GetValidShopPackID();
        if (valid.empty() || valid != pack.id)
            return false;
    }
    // A negative limit means no limit. The player's level is compared with its fraction, so at 5.5
    // a pack with maxLevel 5 is already out of range.
    if (pack.minLevel >= 0 && level < static_cast<float>(pack.minLevel))
        return false;
    if (pack.maxLevel >= 0 && level > static_cast<float>(pack.maxLevel))
        return false;
    // Not dealt while an XP multiplier above 1 is running.
    if (IsDoubleXPPack(pack.id) && _buffManager->GetMultiplier(BuffTypes::XP) > 1)
        return false;
    // Packs of this type are kept out of the slot draw; SetupLimitedTimeShopPack adds packs
    // without asking this method.
    return pack.type != "LIMITED";
}

void ShopPackManager::DebugResetDailyShopItems() {
    ResetShopItems({}, true, true).Forget();
}

// The lifetime limit comes first and overrules everything else. A pack that may be bought
// repeatedly then passes; any other passes until today's saved offer for it is marked as
// purchased.
bool ShopPackManager::HasPurchasesRemaining(const ShopPackItem& pack) const {
    if (pack.IsOverMaxPurchases)
        return false;
    if (pack.multiplePurchasesPerDay)
        return true;
    const auto& offers = Bucket().shopOffersToday;
    return !offers.contains(pack.id) || !offers.at(pack.id)->isPurchasedToday;
}

// Adds the limit per offer, where a value below 1 means none. With maxBuysPerOffer 2, an offer
// with purchaseCount 2 is used up. The content must have a pack detail.
bool ShopPackManager::OfferHasPurchasesRemaining(const ShopPackContent& content) const {
    const int limit = content.PackDetail->maxBuysPerOffer;
    return HasPurchasesRemaining(*content.PackDetail) &&
           (limit < 1 || !content.PlayerDetail || content.PlayerDetail->purchaseCount < limit);
}

bool ShopPackManager::IsFreePackAvailable() const {
    return std::ranges::any_of(_todaysDeals, [](const ShopPackContent& deal) {
        return deal.PackDetail && deal.PackDetail->PriceCurrency == ShopPackItem::PriceCurrencyType::Free &&
               deal.PlayerDetail && !deal.PlayerDetail->isPurchasedToday;
    });
}

// With no earlier deals to compare against, every regular pack would count as new; if the player
// has already viewed the shop, that case is answered with no.
bool ShopPackManager::HaveRegularShopPacksChanged() const {
    if (_previousDeals.empty() && _gameData->userData.shopPacksViewed)
        return false;
    return std::ranges::any_of(_todaysDeals, [&](const ShopPackContent& deal) {
        return deal.PackDetail && !IsEventPack(deal.PackDetail->type) &&
               !HasPackID(_previousDeals, deal.PackDetail->id);
    });
}

bool ShopPackManager::HaveEventShopPacksChanged() const {
    return std::ranges::any_of(_todaysDeals, [&](const ShopPackContent& deal) {
        return deal.PackDetail && IsEventPack(deal.PackDetail->type) &&
               !HasPackID(_previousDeals, deal.PackDetail->id);
    });
}

bool ShopPackManager::ShopPacksViewedThisSession() const {
    return _gameData->userData.shopPacksViewed;
}

void ShopPackManager::CheckOffersFirstViewing() {
    const auto view = [this](const ShopPackContent& content) {
        if (!content.PackDetail || !content.PlayerDetail)
            return;
        // Event packs that are not on show stay unviewed, so they are logged once the event shop
        // displays them. The viewed mark on the offer keeps an event from being sent twice for it.
        if ((IsEventPack(content.PackDetail->type) && !ShowEventPacks) || content.PlayerDetail->hasBeenViewed)
            return;
        _analyticsManager->LogEvent("ShopPackViewed", {{"SKU", content.PackDetail->fullSKU}});
        content.PlayerDetail->hasBeenViewed = true;
    };
    std::ranges::for_each(_todaysDeals, view);
    std::ranges::for_each(_activeLTOs, view);
    _gameData->userData.shopPacksViewed = true;
}

std::shared_ptr<ShopPackItem> ShopPackManager::GetPackItemByShortSku(const std::string& id) const {
    return _packTable->GetItemSynchronous(id);
}

std::optional<ShopPackManager::ShopPackContent>
ShopPackManager::GetPackContentByShortSku(const std::string& id) const {
    auto pack = GetPackItemByShortSku(id);
    if (!pack || pack->IsInvalid)
        return std::nullopt;
    // Content for a pack outside the slots: it has no slot row, and its new offer is not put in
    // the save bucket. Users must cope with the null ListItem.
    return ShopPackContent{nullptr, pack, std::make_shared<ShopOffer>(id, "")};
}

void ShopPackManager::HandleOnPurchaseRequested(ShopPackContent content, Ref<IShopPackView> packView) {
    PurchaseRequested(std::move(content), std::move(packView)).Forget();
}

Task<> ShopPackManager::PurchaseRequested(ShopPackContent content, Ref<IShopPackView> packView) {
    // The reference stays valid across the await because the coroutine's own copy of the content
    // holds the row.
    ShopPackItem& pack = *content.PackDetail;
    Log::Info("Purchase Requested for {}", pack.id);
    // A second tap while the first purchase runs, or after the last one allowed, buys nothing.
    if (pack.IsPurchasing || !OfferHasPurchasesRemaining(content))
        co_return;
    // The flag sits on the shared pack row, so a request from another card for the same pack is
    // refused as well.
    pack.IsPurchasing = true;
    if (packView)
        packView->SetAvailable(true);
    const CancellationToken token = _masterCancellation->Token();
    bool success = false;
    try {
        success =
            co_await _purchaseHandler->TryPurchaseItemAsync(content.PackDetail, token, content.PlayerDetail);
    } catch (...) {
        pack.IsPurchasing = false;
        throw;
    }
    pack.IsPurchasing = false;
    // After cancellation the card is left alone. A failed purchase leaves it available for another
    // try; a successful one asks the limits again.
    if (!token.IsCancelled() && packView)
        packView->SetAvailable(success ? OfferHasPurchasesRemaining(content) : true);
}

void ShopPackManager::StartStarterPack() {
    _gameData->userData.shopStarterTimestamp = _timeManager->GetCurrentTimestamp();
}

void ShopPackManager::StartSetStarterPackTimestamp(int32_t timestamp) {
    _gameData->userData.shopStarterTimestamp = timestamp;
}

int64_t ShopPackManager::GetStarterPackTimestamp() const {
    return _gameData->userData.shopStarterTimestamp;
}

std::optional<int64_t> ShopPackManager::GetStarterPackTimeRemaining() const {
    const int64_t start = GetStarterPackTimestamp();
    // A timestamp below 1 means the offer's clock has not been started. Once the time has run out
    // the result goes to 0 and below, so callers have to compare it and not just test that it is
    // there.
    if (start < 1)
        return std::nullopt;
    return start + STARTER_PACK_SECONDS - _timeManager->GetCurrentTimestamp();
}

// Asking has an effect: if the pack is there, the level fits and no clock is running, the call
// starts the clock.
bool ShopPackManager::CheckShouldShowStarterPack() {
    const auto starter = GetStarterPack();
    if (!starter)
        return false;
    const ShopPackItem& pack = *starter->PackDetail;
    const int level = _playerLevelManager->PlayerLevel();
    if ((pack.minLevel >= 0 && level < pack.minLevel) || (pack.maxLevel >= 0 && level > pack.maxLevel))
        return false;
    const std::optional<int64_t> left = GetStarterPackTimeRemaining();
    bool shows = true;
    if (!left)
        StartStarterPack();
    else if (*left <= 0 && GetStarterPackTimestamp() == 2)
        shows = StarterPackActiveThisSession;
    return shows && !pack.IsOverMaxPurchases;
}

void ShopPackManager::MarkStarterPackViewed() {
    _gameData->userData.shopStarterViewed = true;
}

bool ShopPackManager::StarterPackViewed() const {
    return _gameData->userData.shopStarterViewed;
}

Task<> ShopPackManager::TryShowStarterPackPopupAsync(int delay, bool forcedPopup) {
    // The check on the left runs first, so it can start the clock even for a player who has
    // already viewed the pack.
    if (!CheckShouldShowStarterPack() || StarterPackViewed())
        co_return;
    _starterPackPopupWaitingToShow = true;
    try {
        // The delay comes in milliseconds and is waited in seconds: 1500 becomes 1.5. If the wait
        // is cancelled, the waiting flag is taken back before the exception goes on.
        co_await Delay(static_cast<float>(delay) / 1000, _masterCancellation->Token());
    } catch (const Cancelled&) {
        _starterPackPopupWaitingToShow = false;
        throw;
    }
    _ltoController->OpenLTO(_masterCancellation->Token(), forcedPopup).Forget();
    _starterPackPopupWaitingToShow = false;
}

void ShopPackManager::HandlePlayerLevelReached(int newLevel) {
    OfferLevelUpPacks(newLevel).Forget();
}

Task<> ShopPackManager::OfferLevelUpPacks(int newLevel) {
    co_await Delay(LEVEL_UP_PACK_DELAY);
    // The wait above takes no token, so cancellation is checked once it is over and before any
    // popup opens.
    const CancellationToken token = _masterCancellation->Token();
    token.ThrowIfCancelled();
    const auto packs = _packTable->GetItemsWhereSynchronous(
        [newLevel](const ShopPackItem& pack) { return pack.levelToPopUp == newLevel; });
    for (const auto& pack : packs) {
        const auto content = GetPackContentByShortSku(pack->id);
        if (!content) {
            Log::Error("Couldn't get pack for SKU {}", pack->fullSKU);
            continue;
        }
        if (!HasPurchasesRemaining(*pack)) {
            Log::Info("Not showing pack for SKU {} because it has no purchases remaining", pack->fullSKU);
            continue;
        }
        // Packs of this type only get the starter clock started here; the others open their popup
        // at once and are not waited for, so several may be launched for one level.
        if (pack->type == "SPECIAL")
            StartStarterPack();
        else {
            _shopPackPopupController->ShowShopPackPopupAsync(*content, token).Forget();
        }
    }
}

// Counts the purchase towards the lifetime limit, then marks the matching offer as bought today.
void ShopPackManager::MarkPurchased(const ShopPackItem& pack) {
    IncrementPurchaseCount(pack);
    MarkAsUnavailableAfterPurchase(pack);
}

void ShopPackManager::IncrementPurchaseCount(const ShopPackItem& pack) {
    // A first purchase creates the entry. With maxBuys 3 the third one brings the count to 3 and
    // closes the pack; a maxBuys of 0 never does.
    int& count = _gameData->userData.shopDealTimesBought[pack.id];
    ++count;
    if (pack.maxBuys > 0 && count >= pack.maxBuys) {
        // The pack passed in is const, so the mark is set on the table's row, where later checks
        // find it.
        if (auto row = _packTable->GetItemSynchronous(pack.id))
            row->IsOverMaxPurchases = true;
    }
}

void ShopPackManager::MarkAsUnavailableAfterPurchase(const ShopPackItem& pack) {
    for (const auto* deals : {&_todaysDeals, &_activeLTOs}) {
        for (const ShopPackContent& deal : *deals) {
            // Matches by address, so the pack must be the very row the deal holds; a copy would
            // mark nothing. The first match ends the search, with today's deals looked at before
            // the limited-time offers.
            if (deal.PackDetail.get() == &pack) {
                if (deal.PlayerDetail)
                    deal.PlayerDetail->isPurchasedToday = true;
                return;
            }
        }
    }
}

} // namespace game
