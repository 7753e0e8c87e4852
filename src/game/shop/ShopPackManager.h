#pragma once

#include "game/data/save/buckets/ShopBucket.h"
#include "game/data/sheets/ShopListItem.h"
#include "game/data/sheets/ShopPackItem.h"

namespace foundation {
class AnalyticsManager;
class TimeManager;
} // namespace foundation

namespace game {

class BuffManager;
class CollectionManager;
class CraftingItem;
class HCCharacterManager;
class IMasterCancellation;
class ItemManager;
class LTOController;
class PeloraGameData;
class PlayerEventConfig;
class PlayerEventDataHelper;
class PlayerEventLoader;
class PlayerLevelManager;
class ShopPackPopupController;
class ShopPurchaseHandler;

/// A view that sells one pack, and is told whether it can still be bought.
class IShopPackView {
public:
    virtual ~IShopPackView() = default;
    virtual void SetAvailable(bool available) = 0;
};

/// The shop's catalogue. Once a day, at midnight UTC, it deals one pack into every slot of the shop; it keeps
/// today's deals and the running limited-time offers, and keeps the limits per day, per offer and for ever.
class ShopPackManager final : public Object {
public:
    static constexpr int SHOP_VERSION = 1;
    static constexpr char FIRST_FREE_PACK_ID[] = "O_FIRST_FREE_001";
    static constexpr char DOUBLE_XP_PACK_ID[] = "O_BASIC_022";
    static constexpr char PRICE_SEPARATOR = '_';

    /// One pack on offer as the screens see it. The members are shared with the tables and the save, so a
    /// change made through a copy lands in the save.
    struct ShopPackContent {
        /// Empty for an offer made up by a look-up.
        std::shared_ptr<ShopListItem> ListItem;
        std::shared_ptr<ShopPackItem> PackDetail;
        std::shared_ptr<ShopOffer> PlayerDetail;
    };

    /// Reads a price code such as "HC_25" or "SC_1200" into the pack: its currency, amount and price text.
    static void BuildInGamePriceString(const std::string& priceSku, ShopPackItem& pack);
    /// The struck-out old price, always in hard currency.
    static void BuildHCPriceSavingsString(ShopPackItem& pack);

    /// Starts the catalogue and returns at once.
    void InitialiseAsync(CancellationToken token);
    Task<> WaitForInitialised(CancellationToken token);
    bool IsInitialised() const { return _initialised; }
    /// Empties the lists; the slots keep their packs.
    void Cleanup();

    /// Deals again if the day has changed; else fills the hard-currency character's slot if it is empty.
    Task<> CheckToResetShopListForToday(CancellationToken token, bool runningStartup, bool registerAsRefresh);
    bool DoesShopNeedReset() const;
    /// "dd-MM-yyyy" of the server's day, in UTC.
    std::string BuildTodaysDateStamp() const;
    Task<> ResetShopItems(CancellationToken token, bool midSessionReset, bool registerAsRefresh);
    Task<> ReloadListItemByID(std::string listID, bool ignoreIfPopulated, CancellationToken token,
                              bool registerAsRefresh);
    /// Today's deals again, as the save holds them.
    void ReloadShopItems(CancellationToken token);
    /// The running limited-time offers again, as the save holds them. An offer that the tables no longer
    /// match is dropped from the save.
    void ReloadLimitedTimeShopOffers();
    /// Adds the packs that a sale names, each in the slot of its type. A pack of an earlier sale stays there.
    void SetupLimitedTimeShopPack(const std::string& ltoID, const PlayerEventConfig& eventConfig);
    /// After the save has forgotten the sale.
    void RemoveLimitedTimeShopPack(const std::string& ltoID);

    // The event shop: while it is set up, the event slots are dealt at the event's level.
    Task<> SetupEventShopAsync(CancellationToken token);
    void CleanupEventShop();
    bool DoesShopEventNeedReset() const;
    void ReloadEventListItems(CancellationToken token);
    /// Rewrites an event pack's contents, in place, to the running event's items.
    std::shared_ptr<ShopPackItem> ConvertPackToCurrentEvent(std::shared_ptr<ShopPackItem> pack);
    /// Puts the event's own crafting item of the same rarity, its food and its stone in place of the pack's.
    /// Throws `ContentError`, and leaves the pack as it was, when the event has no crafting item of a rarity
    /// that the pack holds: the tables must match.
    static void ConvertRewardsToEvent(ShopPackItem& pack, const PlayerEventDataHelper& data,
                                      const Ref<IDatabaseTable<CraftingItem>>& craftingTable);
    void MakeEventPackItemsRelevant();
    std::shared_ptr<ShopPackItem> GetValidShopPack(const ShopListItem& listItem);
    bool CanGenerateShopPack(const ShopPackItem& pack) const;
    void DebugResetDailyShopItems();

    const std::vector<ShopPackContent>& TodaysDeals() const { return _todaysDeals; }
    const std::vector<ShopPackContent>& ActiveLTOs() const { return _activeLTOs; }
    bool HasPurchasesRemaining(const ShopPackItem& pack) const;
    bool OfferHasPurchasesRemaining(const ShopPackContent& content) const;
    bool IsFreePackAvailable() const;
    bool HaveRegularShopPacksChanged() const;
    bool HaveEventShopPacksChanged() const;
    bool ShopPacksViewedThisSession() const;
    void CheckOffersFirstViewing();
    static bool IsHCCharacterPack(const std::string& type) { return type == "HCCHAR"; }
    static bool IsEventPack(const std::string& type) { return type == "EVENT"; }
    static bool IsDoubleXPPack(const std::string& id) { return id == DOUBLE_XP_PACK_ID; }
    std::shared_ptr<ShopPackItem> GetPackItemByShortSku(const std::string& id) const;
    /// None for a missing or invalid pack; the offer it makes up is stored nowhere.
    std::optional<ShopPackContent> GetPackContentByShortSku(const std::string& id) const;
    std::optional<ShopPackContent> GetHCCharacterPack() const {
        return GetPackContentByShortSku("O_HCCHAR_001");
    }
    std::optional<ShopPackContent> GetHCCharacterDiscountPack() const {
        return GetPackContentByShortSku("O_HCCHAR_002");
    }
    std::optional<ShopPackContent> GetStarterPack() const {
        return GetPackContentByShortSku("O_STARTER_001");
    }

    // The starter pack, on offer for a day from a start kept in the save, and the packs of a level.
    static constexpr int64_t STARTER_PACK_SECONDS = 86400;
    static constexpr char STARTER_PACK_ID[] = "O_STARTER_001";
    static constexpr float LEVEL_UP_PACK_DELAY = 5;
    void StartStarterPack();
    /// 1 marks the pack bought through its popup, 2 a window that ran out and was shown out.
    void StartSetStarterPackTimestamp(int32_t timestamp);
    int64_t GetStarterPackTimestamp() const;
    /// None while the window has never started.
    std::optional<int64_t> GetStarterPackTimeRemaining() const;
    /// Whether the starter pack is on offer now; starts its window the first time the level allows.
    bool CheckShouldShowStarterPack();
    void MarkStarterPackViewed();
    bool StarterPackViewed() const;
    /// Opens the starter offer's popup if it is due and has never been opened; `delay` in milliseconds.
    Task<> TryShowStarterPackPopupAsync(int delay, bool forcedPopup);
    bool StarterPackPopupWaitingToShow() const { return _starterPackPopupWaitingToShow; }
    /// Offers the packs of a level that was just reached, a few seconds later.
    void HandlePlayerLevelReached(int newLevel);

    /// A pack view's buy button. Returns at once; the purchase runs on.
    void HandleOnPurchaseRequested(ShopPackContent content, Ref<IShopPackView> packView);
    /// Counts a purchase for ever, and marks today's offer as bought.
    void MarkPurchased(const ShopPackItem& pack);

    bool ShowEventPacks = false;
    bool StarterPackActiveThisSession = false;
    Event<> OnShopPacksRefreshed;

private:
    void Inject(Injector& inject) override {
        inject(_playerLevelManager, _gameData, _timeManager, _listTable, _packTable, _collectionManager,
               _itemManager, _analyticsManager, _hcCharacterManager, _purchaseHandler, _masterCancellation,
               _buffManager, _ltoController, _shopPackPopupController);
        inject.Optional(_craftingTable);
        inject.Optional(_playerEventLoader);
    }

    Task<> Initialise(CancellationToken token);
    Task<> OfferLevelUpPacks(int newLevel);
    Task<> PurchaseRequested(ShopPackContent content, Ref<IShopPackView> packView);
    void IncrementPurchaseCount(const ShopPackItem& pack);
    void MarkAsUnavailableAfterPurchase(const ShopPackItem& pack);
    void DealInto(const std::shared_ptr<ShopListItem>& slot);
    void SanityCheck() const;
    std::shared_ptr<ShopListItem> FirstSlotOfKind(const std::string& kind) const;
    ShopBucket& Bucket() const;

    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<PeloraGameData> _gameData;
    Ref<TimeManager> _timeManager;
    Ref<IDatabaseTable<ShopListItem>> _listTable;
    Ref<IDatabaseTable<ShopPackItem>> _packTable;
    Ref<CollectionManager> _collectionManager;
    Ref<ItemManager> _itemManager;
    Ref<AnalyticsManager> _analyticsManager;
    Ref<HCCharacterManager> _hcCharacterManager;
    Ref<ShopPurchaseHandler> _purchaseHandler;
    Ref<IMasterCancellation> _masterCancellation;
    Ref<BuffManager> _buffManager;
    Ref<LTOController> _ltoController;
    Ref<ShopPackPopupController> _shopPackPopupController;
    /// Both none where the shop runs without the game's events.
    Ref<IDatabaseTable<CraftingItem>> _craftingTable;
    Ref<PlayerEventLoader> _playerEventLoader;

    std::vector<ShopPackContent> _todaysDeals;
    std::vector<ShopPackContent> _previousDeals;
    std::vector<ShopPackContent> _activeLTOs;
    bool _initialised = false;
    bool _databaseStructureUpdated = false;
    bool _starterPackPopupWaitingToShow = false;
};

} // namespace game
