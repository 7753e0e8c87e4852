#pragma once

#include "game/data/save/entities/EntityGachaData.h"
#include "game/data/sheets/GachaStatsItem.h"

namespace game {

class DecorStatsItem;
class ItemManager;
class PlayerEventLoader;
class PlayerLevelManager;
class SetStatsItem;
class SpeciesReference;

/// Deals the crab's boards: one prize for each row of a kind of list, under "p1", "p2", ... A row is a
/// weighted list of chances; a chance of a kind and a rarity is settled against what the player has
/// unlocked and discovered at the moment the board is dealt.
class GachaItemRandomizer final : public Object {
public:
    static constexpr int MAX_UNDISCOVERED = 3;
    /// The fixed first board offers nothing the player has not seen.
    static constexpr int MAX_UNDISCOVERED_BURNT_IN = 0;
    static constexpr char KEY_PREFIX[] = "p";
    /// What a chance gives when nothing fits it.
    static const ItemInfo& DEFAULT_ITEM();

    /// Reads the rows of each kind of list. A failing table fails the start.
    Task<> ManualStart(CancellationToken token);
    /// No board can be dealt until the next start.
    void CleanUp();

    /// The rows of the ordinary and premium lists land in random cells; the others keep the table's order.
    GachaItemList GenerateItemList(GachaItemListType listType);

private:
    void Inject(Injector& inject) override;
    void RebuildDecorPools();
    ItemInfo InflateItem(const ItemChance& chance, GachaItemListType listType);
    ItemInfo CraftingItemPrize(const ItemChance& chance) const;
    ItemInfo EventCraftingItemPrize(const ItemChance& chance) const;
    ItemInfo DecorPrize(const ItemChance& chance);
    ItemInfo EventDecorPrize(const ItemChance& chance) const;
    std::vector<std::shared_ptr<DecorStatsItem>> GetPossibleEventDecor(const ItemChance& chance) const;
    /// Empty while no player event runs.
    std::string EventSpeciesSetID() const;

    Ref<IDatabaseTable<GachaStatsItem>> _gachaTable;
    Ref<ItemManager> _itemManager;
    Ref<SpeciesReference> _speciesReference;
    Ref<PlayerEventLoader> _playerEventLoader;
    Ref<PlayerLevelManager> _playerLevelManager;
    Ref<IDatabaseTable<SetStatsItem>> _sets;
    Ref<IDatabaseTable<DecorStatsItem>> _decor;

    std::map<GachaItemListType, std::vector<std::shared_ptr<GachaStatsItem>>> _itemChancesList;
    std::map<Rarity, std::vector<std::shared_ptr<DecorStatsItem>>> _rarityIndexedDecor;
    std::map<Rarity, std::vector<std::shared_ptr<DecorStatsItem>>> _rarityIndexedDiscoveredDecor;
    int _undiscoveredCount = 0;
    int _maxUndiscoveredDecor = MAX_UNDISCOVERED;
};

} // namespace game
