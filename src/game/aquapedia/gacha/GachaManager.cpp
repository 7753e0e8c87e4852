/*
 * Deals the boards, picks the cell a dig opens and pays its prize, with boards, flags and refresh
 * times kept in the saved data behind `Data()`. A dig runs through `GiveItemForTicketType`: it
 * gathers the undug keys, lets `GetRewardIndex` propose one, adds the item to the inventory, turns
 * the cell into a placeholder and, after the last prize, deals the next board.
 * `GenerateItemListForTicketType` does the dealing: it settles the kind of list, gets the cells
 * from the randomizer and stamps the time the board is due. The ticket has to be taken before the
 * dig.
 */
#include "game/aquapedia/gacha/GachaManager.h"

#include "foundation/TimeManager.h"
#include "game/aquapedia/gacha/GachaItemRandomizer.h"
#include "game/data/items/ItemManager.h"
#include "game/data/save/PeloraGameData.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/progression/InventoryManager.h"

namespace game {
namespace {

constexpr int64_t SECONDS_PER_DAY = 86'400;
constexpr GachaTicketType TABS[] = {GachaTicketType::Normal, GachaTicketType::Premium,
                                    GachaTicketType::Event};

} // namespace

// The static is built on the first call, not at program start, so it does not depend on the order
// in which other global objects are set up. The reference stays good until the program exits. The
// three tickets below work the same way.
const ItemInfo& GachaManager::RESET_PURCHASE_COST() {
    static const ItemInfo item = ItemInfo::HardCurrency(1);
    return item;
}

const ItemInfo& GachaManager::TICKET() {
    static const ItemInfo item = ItemInfo::Ticket(1);
    return item;
}

const ItemInfo& GachaManager::PREMIUM_TICKET() {
    static const ItemInfo item = ItemInfo::PremiumTicket(1);
    return item;
}

const ItemInfo& GachaManager::EVENT_TICKET() {
    static const ItemInfo item = ItemInfo::EventTicket(1);
    return item;
}

void GachaManager::Inject(Injector& inject) {
    inject(_gameData, _inventoryManager, _randomizer, _timeManager, _itemManager);
    // Stays unset where no loader is bound, which is why `NextEventForcedRoll` tests it before
    // use.
    inject.Optional(_playerEventLoader);
}

Task<> GachaManager::ManualStart(CancellationToken token) {
    co_await _randomizer->ManualStart(token);
}

void GachaManager::CleanUp() {
    _randomizer->CleanUp();
}

// Gives a writable reference even from const methods, so the setters below change the save's data
// directly.
EntityGachaData& GachaManager::Data() const {
    return _gameData->entityData.gachaData;
}

GachaTicketType GachaManager::CurrentSelectedTab() const {
    return Data().currentTab;
}
void GachaManager::SetCurrentSelectedTab(GachaTicketType tab) {
    Data().currentTab = tab;
}
bool GachaManager::ShownBurntInList() const {
    return Data().shownBurntInList;
}
void GachaManager::SetShownBurntInList(bool shown) {
    Data().shownBurntInList = shown;
}
bool GachaManager::ShowingBurntInList() const {
    return Data().burntInBox;
}
void GachaManager::SetShowingBurntInList(bool showing) {
    Data().burntInBox = showing;
}

// A value that is no tab falls back to the ordinary ticket, whereas `GetTicketCount` answers 0 for
// it.
const ItemInfo& GachaManager::GetTicketForType(GachaTicketType tab) {
    switch (tab) {
    case GachaTicketType::Premium: return PREMIUM_TICKET();
    case GachaTicketType::Event: return EVENT_TICKET();
    default: return TICKET();
    }
}

ItemInfo GachaManager::GetTicketPurchaseCost(GachaTicketType tab) const {
    const ItemInfo& ticket = GetTicketForType(tab);
    const auto cost = _itemManager->GetBuyCostForSingleItem(ticket);
    if (!cost)
        throw std::runtime_error(fmt::format("Unable to get cost for item: {}", ticket.ID()));
    return *cost;
}

int GachaManager::GetTicketCount(GachaTicketType tab) const {
    const UserDataBucket& user = _gameData->userData;
    switch (tab) {
    case GachaTicketType::Normal: return user.tickets;
    case GachaTicketType::Premium: return user.ticketsPremium;
    case GachaTicketType::Event: return user.ticketsEvent;
    }
    return 0;
}

void GachaManager::AddTicketForCurrentTab() {
    _inventoryManager->TryModifyAmount(CurrentTabTicket());
}

bool GachaManager::DeductTicketForCurrentTab() {
    // The ticket carries an amount of 1, so its negation is a change of -1 to the inventory.
    return _inventoryManager->TryModifyAmount(-CurrentTabTicket());
}

bool GachaManager::IsAnyEarnedTickets() const {
    const UserDataBucket& user = _gameData->userData;
    return user.ticketsPremium > 0 || user.tickets > 0 || user.ticketsEvent > 0;
}

int GachaManager::GetTicketSum() const {
    const UserDataBucket& user = _gameData->userData;
    return user.tickets + user.ticketsPremium + user.ticketsEvent;
}

GachaItemList* GachaManager::GetGachaItemList(GachaTicketType tab) {
    return Data().GetGachaItemList(tab);
}

void GachaManager::SetGachaItemList(GachaTicketType tab, GachaItemList board) {
    Data().SetGachaItemList(tab, std::move(board));
}

bool GachaManager::IsItemListEmpty(GachaTicketType tab) const {
    return Data().IsGachaItemListEmpty(tab);
}

int64_t GachaManager::GetGachaRefreshTimeForCurrentTab() const {
    return Data().GetGachaListRefreshTime(CurrentSelectedTab());
}

GachaItemListType GachaManager::GetItemListTypeForTicketType(GachaTicketType tab) const {
    switch (tab) {
    case GachaTicketType::Premium: return GachaItemListType::Premium;
    case GachaTicketType::Event: return GachaItemListType::Event;
    default: return ShouldUseBurntInList() ? GachaItemListType::BurntIn : GachaItemListType::Normal;
    }
}

void GachaManager::GenerateItemListForTicketType(GachaTicketType tab) {
    // Has to be read before the flags below change: once the fixed board is marked as shown,
    // `ShouldUseBurntInList` turns false and the first deal would come out as an ordinary list.
    const GachaItemListType listType = GetItemListTypeForTicketType(tab);
    if (tab == GachaTicketType::Normal) {
        // The first ordinary board is the fixed one, and only the first.
        SetShowingBurntInList(ShouldUseBurntInList());
        // On the first deal both flags end up true. On the second, `ShouldUseBurntInList` is
        // false, so the showing flag drops and `GetRewardIndex` goes back to random cells.
        if (ShowingBurntInList())
            SetShownBurntInList(true);
    }
    SetGachaItemList(tab, _randomizer->GenerateItemList(listType));
    // One day is 1 * 86,400 seconds: a board dealt at 1,000,000 is due at 1,086,400.
    Data().SetGachaListRefreshTime(tab, _timeManager->GetCurrentTimestamp() +
                                            GACHA_LIST_EXPIRY_DAYS * SECONDS_PER_DAY);
}

void GachaManager::RegenerateEmptyItemLists() {
    for (GachaTicketType tab : TABS)
        if (tab != GachaTicketType::Event && IsItemListEmpty(tab))
            GenerateItemListForTicketType(tab);
}

std::pair<std::string, ItemInfo> GachaManager::GiveItemForTicketType(GachaTicketType tab) {
    const auto remainingKeys = [&] {
        std::vector<std::string> keys;
        if (const GachaItemList* board = GetGachaItemList(tab))
            for (const auto& [key, item] : *board)
                if (!item.IsPlaceholder())
                    keys.push_back(key);
        return keys;
    };
    // A ticket is already spent, so a board with nothing left to dig (an event board never dealt) is
    // dealt now rather than refusing the dig.
    std::vector<std::string> keys = remainingKeys();
    if (keys.empty()) {
        GenerateItemListForTicketType(tab);
        keys = remainingKeys();
        if (keys.empty())
            throw std::runtime_error("GachaManager: a new board holds no prize");
    }
    // Bound only after the possible deal above, so that it refers to the board now in the save.
    const GachaItemList& board = *GetGachaItemList(tab);
    // Looks the key up with `find`, which adds nothing to the board when the key is unknown.
    const auto usable = [&](const std::string& key) {
        const auto found = board.find(key);
        return found != board.end() && !found->second.IsPlaceholder();
    };

    std::string key;
    // A random pick comes from `keys` and passes at once, so the repeats serve the event's forced
    // rolls, which are asked for anew on each draw. The fixed order names the same cell every
    // time, because `keys` does not change here.
    for (int draw = 0; draw < 9; ++draw) {
        key = GetRewardIndex(tab, keys);
        if (usable(key))
            break;
    }
    // A forced roll may name a cell the board lacks, or only dug ones.
    if (!usable(key))
        key = keys[Random::Index(keys.size())];

    // Copied, because marking the cell overwrites the entry and a new deal replaces the whole
    // board. The payment comes before the marking, so a refused one throws while the cell still
    // holds its prize.
    const ItemInfo item = board.find(key)->second;
    if (!_inventoryManager->TryModifyAmount(item))
        throw std::runtime_error(fmt::format("Can't add item {} at index {} to inventory", item.ID(), key));
    MarkGachaItemConsumed(tab, key);
    // `keys` was gathered before this dig, so a size of 1 means that the cell just marked held the
    // last prize.
    if (keys.size() == 1)
        GenerateItemListForTicketType(tab);
    return {key, item};
}

std::string GachaManager::GetRewardIndex(GachaTicketType tab, const std::vector<std::string>& keys) {
    if (tab == GachaTicketType::Event) {
        const int roll = NextEventForcedRoll();
        if (roll != -1)
            return fmt::format("{}{}", GachaItemRandomizer::KEY_PREFIX, roll);
    } else if (tab == GachaTicketType::Normal && ShowingBurntInList()) {
        // The number of cells already dug is the position in the fixed order: 9 keys left give 9 -
        // 9 = 0, "p5"; 8 left give 1, "p8"; the last one gives 8, "p3". With more than nine keys
        // the result is negative after the cast, and the random pick below takes over.
        const auto index = static_cast<std::ptrdiff_t>(BURNT_IN_ITEM_REWARD_ORDER.size() - keys.size());
        if (index >= 0 && index < std::ssize(BURNT_IN_ITEM_REWARD_ORDER))
            return BURNT_IN_ITEM_REWARD_ORDER[static_cast<size_t>(index)];
    }
    return keys[Random::Index(keys.size())];
}

int GachaManager::NextEventForcedRoll() {
    const auto data = _playerEventLoader ? _playerEventLoader->GetCurrentEventData() : nullptr;
    return data ? data->GetNextEventGachaForcedRoll() : -1;
}

void GachaManager::MarkGachaItemConsumed(GachaTicketType tab, const std::string& key) {
    // Assigning through `[]` would add a key the board lacks, so pass one that is on it, as
    // `GiveItemForTicketType` does after its check.
    if (GachaItemList* board = GetGachaItemList(tab))
        (*board)[key] = ItemInfo::PLACEHOLDER;
}

void GachaManager::CleanupEventGacha() {
    // Due at once, but not removed: the event's saved board stays in place until it is replaced.
    Data().SetGachaListRefreshTime(GachaTicketType::Event, _timeManager->GetCurrentTimestamp());
    const int held = _inventoryManager->GetItemCount(EVENT_TICKET());
    // Takes away the whole count: 3 tickets held become a change of -3.
    _inventoryManager->TryModifyAmount(EVENT_TICKET().WithAmount(-held));
    if (CurrentSelectedTab() == GachaTicketType::Event)
        SetCurrentSelectedTab(GachaTicketType::Normal);
}

void GachaManager::ApplyExtendGachaAbility(int64_t extensionAmount) {
    // The cap is measured from now, not from the deal. With now at 1,000,000 and an extension of
    // 3,600, a board due at 1,050,000 moves to 1,053,600, while one due at 1,085,000 would reach
    // 1,088,600 and stops at 1,086,400.
    const int64_t cap = _timeManager->GetCurrentTimestamp() + GACHA_LIST_EXPIRY_DAYS * SECONDS_PER_DAY;
    for (GachaTicketType tab : TABS)
        Data().SetGachaListRefreshTime(tab,
                                       std::min(Data().GetGachaListRefreshTime(tab) + extensionAmount, cap));
}

} // namespace game
