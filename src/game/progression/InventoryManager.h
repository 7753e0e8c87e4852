#pragma once

#include "foundation/data/IDatabaseTable.h"
#include "game/data/items/ItemInfo.h"

namespace game {

class BuffManager;
class CurrencyManager;
class DecorManager;
class EntityStatsItem;
class GlobalEntitySpawner;
class HCCharacterManager;
class ItemBucket;
class PeloraGameData;
class PlayerLevelManager;
class ShopPurchaseHandler;
class UserDataBucket;
class XPController;
struct HurryCostItem;

/// The one way in which what the player owns changes. Every reward, price, pack and gift is an item with
/// a signed amount, and each kind goes where that kind is kept: the item store of the save, the ticket
/// counters, the purse, the decorations, the buffs, the hired character, the player's level, the egg
/// slots or the shop. A change that was made is announced on the message bus.
///
/// It keeps nothing of its own: every count is read from the save when it is asked for.
class InventoryManager final : public Object {
public:
    ItemBucket& ItemData() const;
    UserDataBucket& UserData() const;

    /// False, with nothing announced, when the change was refused. `source` is the reason that the server
    /// is given for a change of hard currency; `ignoreUpdate` keeps the purse from announcing the change.
    /// Kinds that cannot be owned at all (sets, eggs) are a programming error, and throw.
    bool TryModifyAmount(const ItemInfo& item, const std::string& source = {}, bool ignoreUpdate = false);
    bool TryModifyAmount(const std::string& id, std::optional<int> amount = {});
    /// Each item's amount times `factor`, in order. Spending changes nothing unless every item is held;
    /// crediting asks nothing and always answers true.
    bool TryModifyAmounts(const std::vector<ItemInfo>& items, int factor, const std::string& source = {},
                          bool crediting = false);

    /// Whether at least the size of the amount is held. Experience is always enough. Kinds that are not
    /// counted throw.
    bool HasEnough(const ItemInfo& item) const;
    /// An empty list is enough.
    bool HasEnough(const std::vector<ItemInfo>& items, int factor) const;
    /// Asks the item store only.
    bool HasEnough(const std::string& id, std::optional<int> amount = {}) const;

    int GetItemCount(const ItemInfo& item) const;
    int GetKeyCount() const;
    int GetHurryItemCount() const;
    int GetSummoningStoneCountForSetID(const std::string& setID) const;
    /// Once gained, an ingredient stays discovered, also when none is left.
    bool IsCraftingItemDiscovered(const ItemInfo& item) const;

    /// Lays `Amount` eggs of the species in free egg slots. False when any of them found no slot; those
    /// laid already stay.
    bool AddSpeciesAsEggs(const ItemInfo& item);
    /// The hard currency that finishing a countdown of that many seconds costs.
    int GetCostToHurry(int countdownTime) const;

    /// Until the shop has registered, packs cannot be granted.
    void RegisterShopPurchaseHandler(const Ref<ShopPurchaseHandler>& handler) {
        _shopPurchaseHandler = handler;
    }

private:
    void Inject(Injector& inject) override;

    /// What a route answers: whether the change was made.
    bool Route(const ItemInfo& item, const std::string& source, bool ignoreUpdate);
    bool ModifyCurrency(const ItemInfo& item, const std::string& source, bool ignoreUpdate);
    bool ModifyCraftingItem(const ItemInfo& item);
    bool ModifySpecies(const ItemInfo& item);

    Ref<PeloraGameData> _gameData;
    Ref<IDatabaseTable<HurryCostItem>> _hurryCosts;
    Ref<IDatabaseTable<EntityStatsItem>> _species;
    Ref<CurrencyManager> _currencyManager;
    Ref<BuffManager> _buffManager;
    Ref<HCCharacterManager> _hcCharacterManager;
    Ref<PlayerLevelManager> _playerLevelManager;
    /// Empty outside a game's HUD; the points then go straight to the level.
    Ref<XPController> _xpController;
    Ref<DecorManager> _decorManager;
    /// Absent where there is no pond, and then no egg can be laid.
    Ref<GlobalEntitySpawner> _globalEntitySpawner;
    Ref<ShopPurchaseHandler> _shopPurchaseHandler;
};

} // namespace game
