/*
 * Turns an item with a signed amount into a change in whichever store keeps that kind, and answers
 * counts and prices from those stores. A change enters through `TryModifyAmount`, `Route` picks
 * the store by item type, and the message bus hears of it only if the route accepted it. Lists
 * take the same path one item at a time, after `HasEnough` has been asked when they are being
 * spent. Currencies, crafting items and species have routes of their own, because each needs a
 * check or an announcement before the change.
 */
#include "game/progression/InventoryManager.h"

#include "game/data/messages/MessagePost.h"
#include "game/data/save/CurrencyManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/data/sheets/EntityStatsItem.h"
#include "game/data/sheets/HurryCostItem.h"
#include "game/missions/XPController.h"
#include "game/progression/BuffManager.h"
#include "game/progression/HCCharacterManager.h"
#include "game/progression/PlayerLevelManager.h"
#include "game/progression/decor/DecorManager.h"
#include "game/shell/map/spawning/GlobalEntitySpawner.h"
#include "game/shell/map/spawning/SceneEntitySpawner.h"
#include "game/shop/ShopPurchaseHandler.h"
#include "game/world/eggs/EggSlotEntity.h"

namespace game {

void InventoryManager::Inject(Injector& inject) {
    inject(_gameData, _hurryCosts, _species, _currencyManager, _buffManager, _hcCharacterManager,
           _playerLevelManager);
    // These three may be absent, so the code tests each for null before using it. The shop's
    // handler is not injected at all but registered later.
    inject.Optional(_globalEntitySpawner);
    inject.Optional(_decorManager);
    inject.Optional(_xpController);
}

ItemBucket& InventoryManager::ItemData() const {
    return _gameData->itemData;
}

UserDataBucket& InventoryManager::UserData() const {
    return _gameData->userData;
}

bool InventoryManager::TryModifyAmount(const ItemInfo& item, const std::string& source, bool ignoreUpdate) {
    if (item.IsPlaceholder()) {
        Log::Error("Tried to modify inventory with placeholder item.");
        return false;
    }
    if (!Route(item, source, ignoreUpdate))
        return false;
    // The same message goes out twice, first bare and then with the item, so listeners that take
    // no argument and listeners that take the item are both served. Both follow the change, so a
    // listener that reads a count sees the new one.
    MessagePost::Broadcast(MessageIDs::OnInventoryModified);
    MessagePost::Broadcast(MessageIDs::OnInventoryModified, item);
    return true;
}

bool InventoryManager::TryModifyAmount(const std::string& id, std::optional<int> amount) {
    // Passes no source, so hard currency changed through this overload is logged as lacking a
    // reason.
    return TryModifyAmount(ItemInfo(id, amount));
}

bool InventoryManager::Route(const ItemInfo& item, const std::string& source, bool ignoreUpdate) {
    UserDataBucket& userData = UserData();
    switch (item.ItemType()) {
    case ItemType::None:
    case ItemType::Set:
    case ItemType::DecorSet:
    case ItemType::Egg:
        throw std::invalid_argument(
            fmt::format("Cannot store item: ({}), with type: ({}).", item.ID(), EnumName(item.ItemType())));
    case ItemType::Species: return ModifySpecies(item);
    case ItemType::Decor:
        // One, whatever the amount.
        if (!_decorManager) {
            Log::Error("InventoryManager: there is no decor inventory for {}", item.ID());
            return false;
        }
        _decorManager->AddNewDecor(item.ID());
        return true;
    case ItemType::HardCurrency:
    case ItemType::SoftCurrency: return ModifyCurrency(item, source, ignoreUpdate);
    case ItemType::CraftingItem:
    case ItemType::SummoningStone: return ModifyCraftingItem(item);
    // Ticket counters are added to as they stand, with no check of the balance here. A caller that
    // spends must ask `HasEnough` first, as `TryModifyAmounts` does.
    case ItemType::Ticket: userData.tickets += item.Amount(); return true;
    case ItemType::PremiumTicket: userData.ticketsPremium += item.Amount(); return true;
    case ItemType::EventTicket: userData.ticketsEvent += item.Amount(); return true;
    case ItemType::Buff: _buffManager->ApplyBuff(item.ID(), item.Amount()); return true;
    case ItemType::Hurry:
    case ItemType::Key:
    case ItemType::Food: return ItemData().TryModifyAmount(item);
    // These kinds have no store here. They are refused quietly with false, unlike the sets and
    // eggs above, which throw.
    case ItemType::SnapshotSticker:
    case ItemType::SnapshotFrame:
    case ItemType::SnapshotSpeech:
    case ItemType::EventXP: return false;
    // The amount is the length of the hire in days.
    case ItemType::HardCurrencyCharacter: _hcCharacterManager->HireHCCharacter(item.Amount()); return true;
    case ItemType::XP:
        // The bar counts the points up as the level manager takes them.
        if (_xpController)
            _xpController->AddXP(item.Amount());
        else
            _playerLevelManager->AddXp(item.Amount());
        return true;
    case ItemType::ShopPack:
        if (!_shopPurchaseHandler)
            return false;
        return _shopPurchaseHandler->GiftShopPack(item.ID());
    }
    // Reached only by a value that no case names, since every case returns or throws.
    return false;
}

bool InventoryManager::ModifyCurrency(const ItemInfo& item, const std::string& source, bool ignoreUpdate) {
    const bool hard = item.IsHardCurrency();
    if (hard && source.empty())
        Log::Error("Modifying hard currency without reason for analytics");
    // An amount of 0 takes the spending path below with a size of 0, so it passes the balance
    // check unless the balance is negative.
    if (item.Amount() >= 1) {
        if (hard)
            _currencyManager->AddHardCurrency(item.Amount(), source, ignoreUpdate);
        else
            _currencyManager->AddSoftCurrency(item.Amount(), ignoreUpdate);
        return true;
    }
    // The sign is turned in 64 bits because the lowest int has no positive counterpart in 32. The
    // result is then capped to fit the int that the purse takes.
    const int size = static_cast<int>(std::min<int64_t>(-int64_t{item.Amount()}, INT32_MAX));
    const int64_t held = hard ? _currencyManager->HardCurrency() : _currencyManager->SoftCurrency();
    // Nothing is deducted unless the whole price is covered: with 40 held, an amount of -50 gives
    // a size of 50 and is refused, while -40 passes and leaves 0.
    if (held < size)
        return false;
    if (hard)
        _currencyManager->DeductHardCurrency(size, source, ignoreUpdate);
    else
        _currencyManager->DeductSoftCurrency(size, ignoreUpdate);
    return true;
}

bool InventoryManager::ModifyCraftingItem(const ItemInfo& item) {
    // The key must be looked up before the store changes, or a first gain could no longer be told
    // from a later one. Listeners therefore hear of the discovery before the amount is stored.
    // Spending an unknown ingredient announces nothing.
    if (!ItemData().ContainsCraftingItemKey(item) && item.Amount() >= 1)
        MessagePost::Broadcast(MessageIDs::OnItemDiscovered, item.ID());
    return ItemData().TryModifyAmount(item);
}

bool InventoryManager::ModifySpecies(const ItemInfo& item) {
    // A mail may name a species that the tables do not know, and an egg of it could never hatch.
    if (!_species->GetItemSynchronous(item.ID())) {
        Log::Error("InventoryManager: there is no species {}, so no egg of it is laid", item.ID());
        return false;
    }
    return AddSpeciesAsEggs(item);
}

bool InventoryManager::AddSpeciesAsEggs(const ItemInfo& item) {
    // Counts the eggs that found no slot. The loop goes on after a failure, so with 5 eggs and 3
    // free slots, 3 are laid, 2 are counted here and the grant answers false.
    int unlaid = 0;
    try {
        const Ref<SceneEntitySpawner> spawner =
            _globalEntitySpawner ? _globalEntitySpawner->GetSceneEntitySpawner() : nullptr;
        for (int egg = 0; egg < item.Amount(); ++egg)
            unlaid += spawner->SpawnEgg(item.ID()) ? 0 : 1;
    } catch (const std::exception& error) {
        // An exception ends the laying, but eggs laid before it stay where they are.
        Log::Error("InventoryManager: laying an egg of {} failed: {}", item.ID(), error.what());
        return false;
    }
    // An egg that found no slot would be lost without a word, so the grant counts as refused.
    if (unlaid > 0) {
        Log::Error("InventoryManager: {} of {} eggs of {} found no free egg slot", unlaid, item.Amount(),
                   item.ID());
        return false;
    }
    return true;
}

bool InventoryManager::TryModifyAmounts(const std::vector<ItemInfo>& items, int factor,
                                        const std::string& source, bool crediting) {
    // A credit asks nothing: some of its kinds (buffs, species, packs) have no count to ask.
    if (!crediting && !HasEnough(items, factor))
        return false;
    for (const ItemInfo& item : items)
        TryModifyAmount(item * factor, source, false);
    return true;
}

bool InventoryManager::HasEnough(const ItemInfo& item) const {
    // Only the size counts, so a price may be asked about as 50 or as -50. Widening first keeps
    // `std::abs` defined for the lowest int.
    const int64_t size = std::abs(int64_t{item.Amount()});
    const UserDataBucket& userData = UserData();
    switch (item.ItemType()) {
    case ItemType::HardCurrency: return _currencyManager->HardCurrency() >= size;
    case ItemType::SoftCurrency: return _currencyManager->SoftCurrency() >= size;
    case ItemType::Ticket: return userData.tickets >= size;
    case ItemType::PremiumTicket: return userData.ticketsPremium >= size;
    case ItemType::EventTicket: return userData.ticketsEvent >= size;
    case ItemType::XP: return true;
    default: return ItemData().HasEnough(item);
    }
}

bool InventoryManager::HasEnough(const std::vector<ItemInfo>& items, int factor) const {
    return std::ranges::all_of(items, [&](const ItemInfo& item) { return HasEnough(item * factor); });
}

bool InventoryManager::HasEnough(const std::string& id, std::optional<int> amount) const {
    return ItemData().HasEnough(id, amount);
}

int InventoryManager::GetItemCount(const ItemInfo& item) const {
    const UserDataBucket& userData = UserData();
    switch (item.ItemType()) {
    case ItemType::Ticket: return userData.tickets;
    case ItemType::PremiumTicket: return userData.ticketsPremium;
    case ItemType::EventTicket: return userData.ticketsEvent;
    default: return ItemData().GetItemCount(item);
    }
}

int InventoryManager::GetKeyCount() const {
    return ItemData().GetKeyCount();
}

int InventoryManager::GetHurryItemCount() const {
    return ItemData().GetHurryItemCount();
}

int InventoryManager::GetSummoningStoneCountForSetID(const std::string& setID) const {
    // A set's stones are stored under a shared prefix followed by the set's id.
    return ItemData().craftingItemDict.ValueOr(ItemInfo::SUMMONING_STONE_PARTIAL_ID + setID);
}

bool InventoryManager::IsCraftingItemDiscovered(const ItemInfo& item) const {
    return ItemData().ContainsCraftingItemKey(item);
}

// Walks the price tiers in table order. Each tier sells steps of `seconds` for 1 apiece, up to
// `numberOfIterations` steps, and hands the remaining time to the next tier. With tiers of 60 s by
// 10 and 300 s by 100, a countdown of 1500 s needs 25 steps of the first, pays 10 and leaves 900
// s. The second tier covers that in 3 steps, so the price is 13.
int InventoryManager::GetCostToHurry(int countdownTime) const {
    double timeLeft = countdownTime;
    int price = 0;
    // Nothing starts this manager, so the first price reads the table.
    for (const auto& tier : _hurryCosts->GetAllItemsSynchronous(_hurryCosts->Count() == 0)) {
        // A step that has been started is paid in full: 61 s in steps of 60 s counts as 2.
        const double steps = std::ceil(timeLeft / tier->seconds);
        price += static_cast<int>(std::min<double>(steps, tier->numberOfIterations));
        // The tier covered all the remaining time, so later tiers must not be charged.
        if (steps < tier->numberOfIterations)
            break;
        // Uses the unrounded quotient, so that the rounding up above does not lengthen the time
        // passed on. At 601 s with 10 steps of 60 s, 1 s is left, not 60.
        timeLeft = (timeLeft / tier->seconds - tier->numberOfIterations) * tier->seconds;
    }
    return price;
}

} // namespace game
