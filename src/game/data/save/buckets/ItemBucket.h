#pragma once

#include "game/data/items/ItemInfo.h"
#include "game/data/save/buckets/Records.h"

namespace game {

/// How many the player holds of each item that is simply counted. An entry stays, at 0, once spent.
/// Every operation throws for a kind of item that has no store.
class ItemBucket final : public IDataBucket {
public:
    static void Describe(Fields<ItemBucket>& fields);

    Counts& GetItemStore(ItemType type) { return this->*StoreOf(type); }
    const Counts& GetItemStore(ItemType type) const { return this->*StoreOf(type); }

    int GetItemCount(const ItemInfo& item) const;
    int GetItemCount(const std::string& id) const { return GetItemCount(ItemInfo(id)); }
    /// The sign of the amount does not matter.
    bool HasEnough(const ItemInfo& item) const;
    bool HasEnough(const std::string& id, std::optional<int> amount = {}) const {
        return HasEnough(ItemInfo(id, amount));
    }
    /// Adds the amount, which may be negative. False, with nothing changed, when too few are held.
    bool TryModifyAmount(const ItemInfo& item);
    bool TryModifyAmount(const std::string& id, std::optional<int> amount = {}) {
        return TryModifyAmount(ItemInfo(id, amount));
    }
    void RemoveItem(const ItemInfo& item);
    void RemoveItem(const std::string& id) { RemoveItem(ItemInfo(id)); }

    /// Whether the ingredient has ever been owned.
    bool ContainsCraftingItemKey(const ItemInfo& item) const;
    int GetKeyCount() const { return abilityDict.ValueOr(ItemInfo::KEY_FULL_ID); }
    int GetHurryItemCount() const { return abilityDict.ValueOr(ItemInfo::HURRY_FULL_ID); }

    void Clear() override { *this = {}; }

    /// Keys and hurries.
    Counts abilityDict;
    /// Ingredients and summoning stones.
    Counts craftingItemDict;
    Counts decorDict;
    Counts eggDict;
    Counts foodDict;

private:
    static Counts ItemBucket::* StoreOf(ItemType type);
};

} // namespace game
