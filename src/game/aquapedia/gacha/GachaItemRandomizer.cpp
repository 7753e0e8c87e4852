/*
 * Turns the gacha table's weighted rows into a board of concrete prizes. ManualStart loads the
 * rows by list type, and GenerateItemList then sorts the decorations on offer into pools by
 * rarity, draws one chance from each row and lets InflateItem settle it into an item. Ordinary
 * decorations come from those pools, under a limit on undiscovered ones that is counted across the
 * whole board. Event prizes are looked up from the running event's species set instead and ignore
 * both pools and limit.
 */
#include "game/aquapedia/gacha/GachaItemRandomizer.h"

#include "extensions/collections/ListExtensions.h"
#include "game/data/items/ItemManager.h"
#include "game/data/items/SpeciesReference.h"
#include "game/data/sheets/DecorSetStatsItem.h"
#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/SetStatsItem.h"
#include "game/events/PlayerEventDataHelper.h"
#include "game/events/PlayerEventLoader.h"
#include "game/progression/PlayerLevelManager.h"

namespace game {
namespace {

constexpr GachaItemListType LIST_TYPES[] = {GachaItemListType::Normal, GachaItemListType::Premium,
                                            GachaItemListType::Event, GachaItemListType::BurntIn};
constexpr Rarity RARITIES[] = {Rarity::Common, Rarity::Uncommon, Rarity::Rare, Rarity::Epic};

template <class T>
const T& PickOne(const std::vector<T>& list) {
    return list[Random::Index(list.size())];
}

} // namespace

const ItemInfo& GachaItemRandomizer::DEFAULT_ITEM() {
    static const ItemInfo item("I_R_U1");
    return item;
}

void GachaItemRandomizer::Inject(Injector& inject) {
    inject(_gachaTable, _itemManager, _speciesReference, _playerLevelManager, _sets, _decor);
    inject.Optional(_playerEventLoader);
    // Gives each rarity an empty list in both maps from the outset. Rebuilding later empties the
    // lists but keeps these entries.
    for (Rarity rarity : RARITIES) {
        _rarityIndexedDecor[rarity];
        _rarityIndexedDiscoveredDecor[rarity];
    }
}

Task<> GachaItemRandomizer::ManualStart(CancellationToken token) {
    _itemChancesList.clear();
    for (GachaItemListType listType : LIST_TYPES)
        _itemChancesList[listType] = co_await _gachaTable->GetItemsWhere(
            [listType](const GachaStatsItem& row) { return row.ListType() == listType; }, token);
}

void GachaItemRandomizer::CleanUp() {
    _itemChancesList.clear();
}

GachaItemList GachaItemRandomizer::GenerateItemList(GachaItemListType listType) {
    // The pools depend on the player's level and discoveries, both of which may have changed since
    // the last board, so they are rebuilt for each deal.
    RebuildDecorPools();
    // The count belongs to one board. Carried over, it would use up the next board's allowance of
    // undiscovered decorations.
    _undiscoveredCount = 0;
    _maxUndiscoveredDecor =
        listType == GachaItemListType::BurntIn ? MAX_UNDISCOVERED_BURNT_IN : MAX_UNDISCOVERED;

    const auto found = _itemChancesList.find(listType);
    if (found == _itemChancesList.end())
        throw std::logic_error("GachaItemRandomizer: no board can be dealt before the start");
    const bool shuffled = listType == GachaItemListType::Normal || listType == GachaItemListType::Premium;
    const auto rows = shuffled ? Shuffle(found->second) : found->second;

    GachaItemList board;
    // Keys follow the dealt order, not the table's: after a shuffle, whichever row comes first
    // lands under "p1".
    for (size_t i = 0; i < rows.size(); ++i)
        board[fmt::format("{}{}", KEY_PREFIX, i + 1)] =
            InflateItem(rows[i]->GetWeightedRandomItem(), rows[i]->ListType());
    return board;
}

// Sorts the decorations on offer into two pools by rarity, the discovered pool being a subset of
// the full one. For a set with levelUnlocked 5 and levelMaxGacha 10, level 4 gets nothing, levels
// 5 to 10 get the whole set, and level 11 gets just the undiscovered pieces, which leaves that set
// out of the discovered pool.
void GachaItemRandomizer::RebuildDecorPools() {
    for (auto& [rarity, list] : _rarityIndexedDecor)
        list.clear();
    for (auto& [rarity, list] : _rarityIndexedDiscoveredDecor)
        list.clear();

    const auto level = static_cast<float>(_playerLevelManager->PlayerLevel());
    for (const auto& decor : _speciesReference->DisplayOrderedDecor()) {
        const auto set = decor->SetDetails();
        if (!set || set->onlyShowIfDiscovered || set->isLimited)
            continue;
        if (level < set->levelUnlocked)
            continue;
        // A set the player has outgrown still offers what they have not found yet.
        if (level > set->levelMaxGacha && decor->IsDiscovered())
            continue;
        _rarityIndexedDecor[decor->Rarity()].push_back(decor);
        if (decor->IsDiscovered())
            _rarityIndexedDiscoveredDecor[decor->Rarity()].push_back(decor);
    }
}

// A chance that names a fixed item wins over its type and rarity. One with neither item nor type,
// or with a type other than the two handled here, becomes the placeholder, not DEFAULT_ITEM, which
// stands in when a handled type finds no match.
ItemInfo GachaItemRandomizer::InflateItem(const ItemChance& chance, GachaItemListType listType) {
    if (chance.HasItem())
        return *chance.Item();
    if (!chance.ItemType())
        return ItemInfo::PLACEHOLDER;
    const bool event = listType == GachaItemListType::Event;
    switch (*chance.ItemType()) {
    case ItemType::CraftingItem: return event ? EventCraftingItemPrize(chance) : CraftingItemPrize(chance);
    case ItemType::Decor: return event ? EventDecorPrize(chance) : DecorPrize(chance);
    default: return ItemInfo::PLACEHOLDER;
    }
}

ItemInfo GachaItemRandomizer::CraftingItemPrize(const ItemChance& chance) const {
    // What the open species cost holds their sets' stones too, as on the event's board.
    std::vector<ItemInfo> items;
    for (const auto& [id, item] :
         _itemManager->GetCraftingItemsForUnlockedSpecies({}, chance.Rarity(), false))
        if (item.ItemType() == ItemType::CraftingItem)
            items.push_back(item);
    return items.empty() ? DEFAULT_ITEM() : PickOne(items);
}

ItemInfo GachaItemRandomizer::EventCraftingItemPrize(const ItemChance& chance) const {
    const std::string setID = EventSpeciesSetID();
    if (setID.empty())
        return DEFAULT_ITEM();
    // The event species' costs hold their summoning stones too, which are no crafting items and have no
    // picture on the board.
    auto items = _itemManager->GetCraftingItemsForSet(setID, chance.Rarity());
    std::erase_if(items, [](const ItemInfo& item) { return item.ItemType() != ItemType::CraftingItem; });
    return items.empty() ? DEFAULT_ITEM() : PickOne(items);
}

ItemInfo GachaItemRandomizer::DecorPrize(const ItemChance& chance) {
    if (!chance.Rarity())
        throw std::invalid_argument("GachaItemRandomizer: a decoration's chance names no rarity");
    const auto& all = _rarityIndexedDecor[*chance.Rarity()];
    const auto& discovered = _rarityIndexedDiscoveredDecor[*chance.Rarity()];
    // With a limit of 3, full-pool draws go on until three undiscovered picks have been made, and
    // later draws use the discovered pool. A limit of 0 uses the discovered pool from the first
    // draw. If that pool is empty for the rarity, the full pool is used whatever the count.
    const auto& candidates =
        _undiscoveredCount < _maxUndiscoveredDecor || discovered.empty() ? all : discovered;
    // Once every set of a rarity is found and outgrown, nothing of it is left to offer.
    if (candidates.empty())
        return DEFAULT_ITEM();
    const auto& decor = PickOne(candidates);
    // Picks are counted, not distinct pieces: the same undiscovered decoration drawn twice counts
    // as two.
    if (!decor->IsDiscovered())
        ++_undiscoveredCount;
    return ItemInfo(decor->ID());
}

ItemInfo GachaItemRandomizer::EventDecorPrize(const ItemChance& chance) const {
    const auto candidates = GetPossibleEventDecor(chance);
    return candidates.empty() ? DEFAULT_ITEM() : ItemInfo(PickOne(candidates)->ID());
}

// Matches decorations by what they yield: the event form of the set's food and, if the chance asks
// for one, an exact amount. A food of 20 keeps yields of exactly 20, while 0 accepts any amount.
// The chance's rarity plays no part. Without an event, a set or a valid food the list is empty,
// and EventDecorPrize falls back to DEFAULT_ITEM.
std::vector<std::shared_ptr<DecorStatsItem>>
GachaItemRandomizer::GetPossibleEventDecor(const ItemChance& chance) const {
    const std::string setID = EventSpeciesSetID();
    if (setID.empty())
        return {};
    const auto set = _sets->GetItemSynchronous(setID);
    if (!set || set->validFood.empty())
        return {};
    const std::string eventFood =
        ItemInfo::ConvertEventItemID(set->validFood, ItemInfo::FOOD_ID, ItemInfo::EVENT_FOOD_ID);
    std::vector<std::shared_ptr<DecorStatsItem>> kept;
    for (const auto& decor : _decor->GetAllItemsSynchronous())
        if (decor->Yield().ID() == eventFood && (chance.food < 1 || decor->Yield().Amount() == chance.food))
            kept.push_back(decor);
    return kept;
}

// The loader is an optional dependency, so its absence is treated just like having no current
// event.
std::string GachaItemRandomizer::EventSpeciesSetID() const {
    const auto data = _playerEventLoader ? _playerEventLoader->GetCurrentEventData() : nullptr;
    return data ? data->EventSpeciesSetID() : std::string();
}

} // namespace game
