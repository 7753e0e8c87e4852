/*
 * Counts items in five stores, with the item's type choosing the store and its ID the entry.
 * Lookups and changes reach the store through `StoreOf`.
 */
#include "game/data/save/buckets/ItemBucket.h"

namespace game {

void ItemBucket::Describe(Fields<ItemBucket>& fields) {
    fields.Add("ability", &ItemBucket::abilityDict);
    fields.Add("crafting", &ItemBucket::craftingItemDict);
    fields.Add("decor", &ItemBucket::decorDict);
    fields.Add("egg", &ItemBucket::eggDict);
    fields.Add("food", &ItemBucket::foodDict);
}

// Gives a pointer to member, so that the const and the mutable `GetItemStore` share this one
// switch.
Counts ItemBucket::* ItemBucket::StoreOf(ItemType type) {
    switch (type) {
    case ItemType::Decor: return &ItemBucket::decorDict;
    case ItemType::Egg: return &ItemBucket::eggDict;
    case ItemType::CraftingItem:
    case ItemType::SummoningStone: return &ItemBucket::craftingItemDict;
    case ItemType::Hurry:
    case ItemType::Key: return &ItemBucket::abilityDict;
    case ItemType::Food: return &ItemBucket::foodDict;
    default: throw std::invalid_argument("Unknown item type for GetItemStore: " + EnumName(type));
    }
}

int ItemBucket::GetItemCount(const ItemInfo& item) const {
    return GetItemStore(item.ItemType()).ValueOr(item.ID());
}

bool ItemBucket::HasEnough(const ItemInfo& item) const {
    // Widened first because the lowest int has no positive counterpart. An amount of -3 needs 3
    // held.
    return GetItemCount(item) >= std::abs(int64_t{item.Amount()});
}

bool ItemBucket::TryModifyAmount(const ItemInfo& item) {
    Counts& store = GetItemStore(item.ItemType());
    // A zero or negative amount needs an existing entry, so even a change of 0 fails for an item
    // never held. A positive amount skips the test and may create the entry.
    if (item.Amount() <= 0 && (!store.contains(item.ID()) || !HasEnough(item)))
        return false;
    int& count = store[item.ID()];
    // Summed in 64 bits and capped at the top, so a large gain cannot wrap round.
    count = static_cast<int>(std::min<int64_t>(int64_t{count} + item.Amount(), INT32_MAX));
    return true;
}

// Erases the entry itself, so an ingredient no longer counts as ever owned; spending down to 0
// keeps it.
void ItemBucket::RemoveItem(const ItemInfo& item) {
    GetItemStore(item.ItemType()).erase(item.ID());
}

bool ItemBucket::ContainsCraftingItemKey(const ItemInfo& item) const {
    return craftingItemDict.contains(item.ID());
}

} // namespace game
