#pragma once

#include "game/data/save/entities/EntityGachaData.h"
#include "game/data/sheets/GachaStatsItem.h"

namespace foundation {
class TimeManager;
} // namespace foundation

namespace game {

class GachaItemRandomizer;
class InventoryManager;
class ItemManager;
class PeloraGameData;
class PlayerEventLoader;

/// The rules of the crab's gacha: the three tabs and their tickets, the saved boards of nine hidden prizes,
/// when a board is dealt again, which cell a dig opens and what it pays. All of its state is in the save.
class GachaManager final : public Object {
public:
    static const ItemInfo& RESET_PURCHASE_COST();
    static const ItemInfo& TICKET();
    static const ItemInfo& PREMIUM_TICKET();
    static const ItemInfo& EVENT_TICKET();
    /// The cells of the fixed first board, in the order in which they are dug.
    static constexpr std::array<const char*, 9> BURNT_IN_ITEM_REWARD_ORDER = {"p5", "p8", "p4", "p2", "p6",
                                                                              "p1", "p7", "p9", "p3"};
    static constexpr int GACHA_LIST_EXPIRY_DAYS = 1;

    Task<> ManualStart(CancellationToken token);
    void CleanUp();

    GachaTicketType CurrentSelectedTab() const;
    void SetCurrentSelectedTab(GachaTicketType tab);
    GachaTicketType GetCurrentTab() const { return CurrentSelectedTab(); }
    bool ShouldUseBurntInList() const { return !ShownBurntInList(); }
    bool ShownBurntInList() const;
    void SetShownBurntInList(bool shown);
    bool ShowingBurntInList() const;
    void SetShowingBurntInList(bool showing);
    const ItemInfo& ResetPurchaseCost() const { return RESET_PURCHASE_COST(); }
    ItemInfo TicketPurchaseCostCurrentTab() const { return GetTicketPurchaseCost(CurrentSelectedTab()); }
    const ItemInfo& CurrentTabTicket() const { return GetTicketForType(CurrentSelectedTab()); }

    static const ItemInfo& GetTicketForType(GachaTicketType tab);
    /// In hard currency. Throws for a ticket that has no price.
    ItemInfo GetTicketPurchaseCost(GachaTicketType tab) const;
    int GetTicketCount(GachaTicketType tab) const;
    int GetTicketCountForCurrentTab() const { return GetTicketCount(CurrentSelectedTab()); }
    bool HasTicketsForCurrentTab() const { return GetTicketCountForCurrentTab() > 0; }
    void AddTicketForCurrentTab();
    /// Refuses no count: the caller asks `HasTicketsForCurrentTab` first.
    bool DeductTicketForCurrentTab();
    bool IsAnyEarnedTickets() const;
    int GetTicketSum() const;

    /// The saved board itself; null for a value that is no tab.
    GachaItemList* GetGachaItemList(GachaTicketType tab);
    void SetGachaItemList(GachaTicketType tab, GachaItemList board);
    /// A board of dug cells is not empty.
    bool IsItemListEmpty(GachaTicketType tab) const;
    int64_t GetGachaRefreshTimeForCurrentTab() const;
    GachaItemListType GetItemListTypeForTicketType(GachaTicketType tab) const;
    /// Deals the tab a new board, due to be dealt again in a day.
    void GenerateItemListForTicketType(GachaTicketType tab);
    /// The event's board is dealt only when it is shown.
    void RegenerateEmptyItemLists();
    /// One dig, for a ticket the caller has taken: the cell it opens and the prize, now in the inventory.
    /// A board with no prize left is dealt first; the dig of the last prize deals the next one.
    std::pair<std::string, ItemInfo> GiveItemForTicketType(GachaTicketType tab);
    void MarkGachaItemConsumed(GachaTicketType tab, const std::string& key);
    /// At the end of a player event: its tickets go, and its board is due.
    void CleanupEventGacha();
    /// Keeps each board longer, but never past a day from now.
    void ApplyExtendGachaAbility(int64_t extensionAmount);

private:
    void Inject(Injector& inject) override;
    EntityGachaData& Data() const;
    std::string GetRewardIndex(GachaTicketType tab, const std::vector<std::string>& keys);
    /// -1 once the running event has no forced roll left, or while none runs.
    int NextEventForcedRoll();

    Ref<PeloraGameData> _gameData;
    Ref<InventoryManager> _inventoryManager;
    Ref<GachaItemRandomizer> _randomizer;
    Ref<TimeManager> _timeManager;
    Ref<ItemManager> _itemManager;
    Ref<PlayerEventLoader> _playerEventLoader;
};

} // namespace game
