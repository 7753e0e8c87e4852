#pragma once

#include "game/Prelude.h"
#include "game/data/items/ItemType.h"
#include "game/data/items/Rarity.h"

namespace game {

/// An amount of something: a reward, a price, an ingredient. Tables, saves and the server all write one as
/// "ID" or "ID|amount"; docs/content.md lists the identifiers. A small value, to be copied.
class ItemInfo {
public:
    static constexpr char ID_SEPARATOR = '_';
    static constexpr char AMOUNT_SEPARATOR = '|';
    static constexpr char PLACEHOLDER_STRING[] = "-";
    /// Ends the identifier of an item that belongs to whichever set the running event has.
    static constexpr char PLACEHOLDER_ID[] = "S-";
    static constexpr char SET_CHAR_ID = 'S';
    static constexpr char DECOR_SET_CHAR_ID = 'D';

    // The first part of an identifier.
    static constexpr char HARD_CURRENCY_ID[] = "HC";
    static constexpr char SOFT_CURRENCY_ID[] = "SC";
    static constexpr char TICKET_ID[] = "T";
    static constexpr char PREMIUM_TICKET_ID[] = "PT";
    static constexpr char EVENT_TICKET_ID[] = "ET";
    static constexpr char XP_ID[] = "XP";
    static constexpr char EVENT_XP_ID[] = "XPEvent";
    static constexpr char HC_CHARACTER_ID[] = "HCCHAR";
    static constexpr char BUFF_ID[] = "B";
    static constexpr char SHOPPACK_ID[] = "O";
    static constexpr char ITEM_ID[] = "I";

    // The second part, after "I_".
    static constexpr char DECOR_ID[] = "D2";
    static constexpr char EVENT_DECOR_ID[] = "ED2";
    static constexpr char EGG_ID[] = "E";
    static constexpr char FOOD_ID[] = "F";
    static constexpr char EVENT_FOOD_ID[] = "EF";
    static constexpr char SET_ID[] = "S";
    static constexpr char RARITY_ID[] = "R";
    static constexpr char EVENT_CRAFTING_ITEM_ID[] = "EI";
    static constexpr char EVENT_RARITY_CRAFTING_ITEM_ID[] = "ER";
    static constexpr char ABILITY_ID[] = "A";
    static constexpr char SNAPSHOT_FRAME[] = "SF";
    static constexpr char SNAPSHOT_SPEECH[] = "SP";
    static constexpr char SNAPSHOT_STICKER[] = "ST";

    static constexpr char KEY_ID[] = "KEY";
    static constexpr char KEY_FULL_ID[] = "I_A_KEY";
    static constexpr char HURRY_ID[] = "HURRY";
    static constexpr char HURRY_FULL_ID[] = "I_A_HURRY";
    static constexpr char SUMMONING_STONE_PARTIAL_ID[] = "I_S_";
    static constexpr char FOOD_PARTIAL_ID[] = "I_F_";

    // What one ticket costs in hard currency.
    static constexpr int TICKET_HC_VALUE = 20;
    static constexpr int PREMIUM_TICKET_HC_VALUE = 100;
    static constexpr int EVENT_TICKET_HC_VALUE = 25;
    /// The hard currency that the hired character hands out each day.
    static constexpr int HC_CHARACTER_REWARD_VALUE = 12;
    /// In days.
    static constexpr int HC_CHARACTER_HIRE_DURATION = 30;

    static const ItemInfo PLACEHOLDER;

    ItemInfo() = default;
    /// The amount is the "|n" suffix, or else `quantity`, or else 1; "HC_2" then doubles it. Throws
    /// `ItemTypeException` when the identifier names no kind.
    explicit ItemInfo(std::string_view id, std::optional<int> quantity = {});

    static ItemInfo HardCurrency(int amount);
    static ItemInfo SoftCurrency(int amount);
    static ItemInfo Ticket(int amount);
    static ItemInfo PremiumTicket(int amount);
    static ItemInfo EventTicket(int amount);
    static ItemInfo XP(int amount);
    static ItemInfo EventXP(int amount);
    static ItemInfo Key(int amount);
    static ItemInfo SummoningStone(const std::string& setID, int amount);
    static ItemInfo Food(const std::string& setID, int amount);

    static bool IsItemPlaceholder(std::string_view id);
    /// A cheap look at the first part only, for names of sprites and assets. Refuses shop packs.
    static bool IsValidItemId(std::string_view id);
    static bool IsItemForGenericEventSet(std::string_view id);
    static std::string BuildItemIDPrefix(std::string_view code);
    static bool IsEventDecorItem(std::string_view id);
    static bool IsEventFoodItem(std::string_view id);
    /// "I_EF_S001" from "EF" to "F" is "I_F_S001". Throws when the identifier lacks `fromCode`.
    static std::string ConvertEventItemID(std::string_view id, std::string_view fromCode,
                                          std::string_view toCode);

    /// Without the amount or the multiplier.
    const std::string& ID() const { return _id; }
    game::ItemType ItemType() const { return _itemType; }
    /// May be negative. For a buff it is seconds, and for the hired character days.
    int Amount() const { return _amount; }
    /// Tickets count as currency.
    bool IsCurrency() const { return _isCurrency; }
    bool IsEventItem() const { return _isEventItem; }
    bool IsPlaceholder() const { return _isPlaceholder; }

    void SetID(std::string id) { _id = std::move(id); }
    void SetItemType(game::ItemType itemType) { _itemType = itemType; }
    void SetAmount(int amount) { _amount = amount; }
    void SetIsCurrency(bool isCurrency) { _isCurrency = isCurrency; }
    void SetIsEventItem(bool isEventItem) { _isEventItem = isEventItem; }
    void SetIsPlaceholder(bool isPlaceholder) { _isPlaceholder = isPlaceholder; }

    bool IsHardCurrency() const { return _itemType == game::ItemType::HardCurrency; }
    bool IsSoftCurrency() const { return _itemType == game::ItemType::SoftCurrency; }
    bool IsFood() const { return _itemType == game::ItemType::Food; }
    bool IsTicket() const;

    // These throw `ItemTypeException` for other kinds.
    /// The number of a species, an egg or a decoration.
    std::string Species() const;
    /// The set of a set, a food or a summoning stone.
    std::string Set() const;
    /// "XP" for "B_XP".
    const std::string& BuffType() const;

    ItemInfo Clone() const { return *this; }
    ItemInfo Single() const { return WithAmount(1); }
    /// Amounts stop at the limits of an `int`, here and in the operators.
    ItemInfo WithAmount(int64_t amount) const;

    ItemInfo operator+(int n) const { return WithAmount(int64_t{_amount} + n); }
    ItemInfo operator-(int n) const { return WithAmount(int64_t{_amount} - n); }
    ItemInfo operator-() const { return WithAmount(-int64_t{_amount}); }
    ItemInfo operator*(int n) const { return WithAmount(int64_t{_amount} * n); }
    /// Dividing by zero gives an amount of zero.
    ItemInfo operator/(int n) const { return WithAmount(n == 0 ? 0 : int64_t{_amount} / n); }

    /// The stored form. It leaves out amounts below 2, so those read back as 1.
    std::string ToString() const;

private:
    static ItemInfo Make(std::string id, game::ItemType itemType, int amount, bool isCurrency);

    void UnpackAmount(std::optional<int> quantity);
    void UnpackKind();
    std::string Ending(size_t length, std::initializer_list<game::ItemType> kinds, const char* what) const;

    std::string _id;
    std::string _buffType;
    game::ItemType _itemType = game::ItemType::None;
    int _amount = 0;
    bool _isCurrency = false;
    bool _isEventItem = false;
    bool _isPlaceholder = false;
};

/// Parses each of the identifiers.
std::vector<ItemInfo> ParseItems(const std::vector<std::string>& ids);

} // namespace game

/// An item is stored as its text.
template <>
struct engine::Codec<game::ItemInfo> {
    static void Read(const Json& json, game::ItemInfo& value, Reader& reader) {
        value = game::ItemInfo(reader.Text(json));
    }
    static Json Write(const game::ItemInfo& value) { return value.ToString(); }
};
