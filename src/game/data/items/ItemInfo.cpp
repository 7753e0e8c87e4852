/*
 * Turns item text such as "I_F_S001|3" into a typed amount and back. The constructor settles the
 * amount and strips the "|n" suffix first, then splits the rest at "_" and matches the parts
 * against the keyword tables to find the kind. That order matters, as a suffix left in place would
 * spoil the match on the last part. The named factories skip the parsing and fill in the fields
 * directly, while arithmetic goes through `WithAmount`, which returns a changed copy.
 */
#include "game/data/items/ItemInfo.h"

#include "engine/io/Text.h"

#include <span>

namespace game {
namespace {

/// What one part of an identifier says about the item.
struct Keyword {
    // Compared with a whole part, so "E" does not match "EF" and the order of the rows in a table
    // does not matter.
    std::string_view text;
    ItemType kind;
    bool isEventItem = false;
};

/// These are counted: a second part multiplies the amount, and is not kept in the identifier.
constexpr Keyword COUNTED[] = {
    {ItemInfo::HARD_CURRENCY_ID, ItemType::HardCurrency},
    {ItemInfo::SOFT_CURRENCY_ID, ItemType::SoftCurrency},
    {ItemInfo::TICKET_ID, ItemType::Ticket},
    {ItemInfo::PREMIUM_TICKET_ID, ItemType::PremiumTicket},
    {ItemInfo::EVENT_TICKET_ID, ItemType::EventTicket, true},
    {ItemInfo::XP_ID, ItemType::XP},
};

// Looked up with the second part of an "I_" identifier. Event variants share the kind of the plain
// code and differ in the flag: "F" and "EF" are both food.
constexpr Keyword ITEM_CODES[] = {
    {ItemInfo::DECOR_ID, ItemType::Decor},
    {ItemInfo::EVENT_DECOR_ID, ItemType::Decor, true},
    {ItemInfo::EGG_ID, ItemType::Egg},
    {ItemInfo::FOOD_ID, ItemType::Food},
    {ItemInfo::EVENT_FOOD_ID, ItemType::Food, true},
    {ItemInfo::ITEM_ID, ItemType::CraftingItem},
    {ItemInfo::RARITY_ID, ItemType::CraftingItem},
    {ItemInfo::EVENT_CRAFTING_ITEM_ID, ItemType::CraftingItem, true},
    {ItemInfo::EVENT_RARITY_CRAFTING_ITEM_ID, ItemType::CraftingItem, true},
    {ItemInfo::SET_ID, ItemType::SummoningStone},
    {ItemInfo::SNAPSHOT_FRAME, ItemType::SnapshotFrame},
    {ItemInfo::SNAPSHOT_SPEECH, ItemType::SnapshotSpeech},
    {ItemInfo::SNAPSHOT_STICKER, ItemType::SnapshotSticker},
};

// Looked up with the third part, once the second is "A": "I_A_KEY" is a key.
constexpr Keyword ABILITY_CODES[] = {
    {ItemInfo::KEY_ID, ItemType::Key},
    {ItemInfo::HURRY_ID, ItemType::Hurry},
};

/// Of kind `None` when the part is absent or unknown.
Keyword Match(std::span<const Keyword> keywords, const std::vector<std::string>& parts, size_t index) {
    for (const Keyword& keyword : keywords) {
        if (index < parts.size() && keyword.text == parts[index])
            return keyword;
    }
    return {"", ItemType::None};
}

/// Species, sets and decor sets are known by a number, and not by a keyword.
ItemType NumberedKind(std::string_view part) {
    // A digit at position 1 means at least two characters, so the checks below can read `part[0]`.
    // "S001" is a set, "D001" a decor set and "001" a species, while "S-" is none of them.
    const auto isDigitAt = [part](size_t i) { return i < part.size() && part[i] >= '0' && part[i] <= '9'; };
    if (isDigitAt(1) && part[0] == ItemInfo::SET_CHAR_ID)
        return ItemType::Set;
    if (isDigitAt(1) && part[0] == ItemInfo::DECOR_SET_CHAR_ID)
        return ItemType::DecorSet;
    return isDigitAt(0) ? ItemType::Species : ItemType::None;
}

} // namespace

const ItemInfo ItemInfo::PLACEHOLDER(PLACEHOLDER_STRING);

ItemInfo::ItemInfo(std::string_view id, std::optional<int> quantity)
    : _id(id), _isPlaceholder(IsItemPlaceholder(id)) {
    // A placeholder keeps kind `None` and amount 0, even when a `quantity` is given. The test sees
    // the raw text, so "-|5" does not count as one: it loses its suffix, matches no kind and
    // throws.
    if (_isPlaceholder)
        return;
    UnpackAmount(quantity);
    UnpackKind();
    if (_itemType == game::ItemType::None)
        throw ItemTypeException(fmt::format("Unable to unpack item string: {}", id));
}

void ItemInfo::UnpackAmount(std::optional<int> quantity) {
    _amount = quantity.value_or(1);
    // Only a single bar makes a suffix. "HC|5" gives "HC" and 5, whatever `quantity` says; "HC|x"
    // loses its suffix too, but keeps the amount set above.
    if (const auto pieces = Text::Split(_id, AMOUNT_SEPARATOR); pieces.size() == 2) {
        _id = pieces[0];
        _amount = Text::TryParseInt(pieces[1]).value_or(_amount);
    }
}

void ItemInfo::UnpackKind() {
    const auto parts = Text::Split(_id, ID_SEPARATOR);
    const std::string& first = parts[0];
    const bool hasSecond = parts.size() > 1;

    if (const Keyword counted = Match(COUNTED, parts, 0); counted.kind != game::ItemType::None) {
        _id = first;
        _itemType = counted.kind;
        _isCurrency = counted.kind != game::ItemType::XP;
        _isEventItem = counted.isEventItem;
        // The fields above must be set by now, because the product is a copy of the whole item
        // that then replaces it. "HC_2|5" arrives here with amount 5 and leaves as "HC" with
        // amount 10.
        if (hasSecond) {
            // A multiplier that is no number leaves the identifier naming nothing.
            const std::optional<int> multiplier = Text::TryParseInt(parts[1]);
            if (!multiplier)
                throw ItemTypeException(
                    fmt::format("Unable to unpack item string: {}", _id + "_" + parts[1]));
            *this = *this * *multiplier;
        }
    } else if (first == ITEM_ID && hasSecond) {
        // Unlike counted items, these keep the whole identifier, since `Species` and `Set` read
        // its ending later. An unknown code gives `None`, which the constructor turns into an
        // exception.
        const Keyword code =
            parts[1] == ABILITY_ID ? Match(ABILITY_CODES, parts, 2) : Match(ITEM_CODES, parts, 1);
        _itemType = code.kind;
        _isEventItem = code.isEventItem;
    } else if (first == BUFF_ID && hasSecond) {
        _itemType = game::ItemType::Buff;
        _buffType = parts[1];
    } else if (first == HC_CHARACTER_ID) {
        _itemType = game::ItemType::HardCurrencyCharacter;
    } else if (first == SHOPPACK_ID) {
        _itemType = game::ItemType::ShopPack;
    } else {
        // A bare "I" or "B" also ends up here and comes out as `None`.
        _itemType = NumberedKind(first);
    }
}

ItemInfo ItemInfo::Make(std::string id, game::ItemType itemType, int amount, bool isCurrency) {
    // Nothing checks that the identifier and the kind agree, so callers must pass a matching pair.
    ItemInfo item;
    item._id = std::move(id);
    item._itemType = itemType;
    item._amount = amount;
    item._isCurrency = isCurrency;
    return item;
}

ItemInfo ItemInfo::HardCurrency(int amount) {
    return Make(HARD_CURRENCY_ID, game::ItemType::HardCurrency, amount, true);
}

ItemInfo ItemInfo::SoftCurrency(int amount) {
    return Make(SOFT_CURRENCY_ID, game::ItemType::SoftCurrency, amount, true);
}

ItemInfo ItemInfo::Ticket(int amount) {
    return Make(TICKET_ID, game::ItemType::Ticket, amount, true);
}

ItemInfo ItemInfo::PremiumTicket(int amount) {
    return Make(PREMIUM_TICKET_ID, game::ItemType::PremiumTicket, amount, true);
}

ItemInfo ItemInfo::EventTicket(int amount) {
    return Make(EVENT_TICKET_ID, game::ItemType::EventTicket, amount, true);
}

ItemInfo ItemInfo::XP(int amount) {
    return Make(XP_ID, game::ItemType::XP, amount, false);
}

ItemInfo ItemInfo::EventXP(int amount) {
    return Make(EVENT_XP_ID, game::ItemType::EventXP, amount, false);
}

ItemInfo ItemInfo::Key(int amount) {
    return Make(KEY_FULL_ID, game::ItemType::Key, amount, false);
}

ItemInfo ItemInfo::SummoningStone(const std::string& setID, int amount) {
    // `setID` needs four characters, such as "S001", because `Set` later cuts the last four from
    // "I_S_S001".
    return Make(SUMMONING_STONE_PARTIAL_ID + setID, game::ItemType::SummoningStone, amount, false);
}

ItemInfo ItemInfo::Food(const std::string& setID, int amount) {
    return Make(FOOD_PARTIAL_ID + setID, game::ItemType::Food, amount, false);
}

bool ItemInfo::IsItemPlaceholder(std::string_view id) {
    return id.empty() || id == PLACEHOLDER_STRING;
}

bool ItemInfo::IsValidItemId(std::string_view id) {
    const auto parts = Text::Split(id, ID_SEPARATOR);
    const std::string& first = parts[0];
    // Passing here does not promise that the constructor accepts the text: "I_ZZ" passes but
    // throws there. The amount is not cut off either, so "HC_5" passes and "HC|5" does not.
    return IsItemPlaceholder(id) || NumberedKind(first) != game::ItemType::None ||
           Match(COUNTED, parts, 0).kind != game::ItemType::None || first == HC_CHARACTER_ID ||
           first == BUFF_ID || first == ITEM_ID;
}

bool ItemInfo::IsItemForGenericEventSet(std::string_view id) {
    return id.ends_with(PLACEHOLDER_ID);
}

std::string ItemInfo::BuildItemIDPrefix(std::string_view code) {
    return fmt::format("{}{}{}", ITEM_ID, ID_SEPARATOR, code);
}

bool ItemInfo::IsEventDecorItem(std::string_view id) {
    return Text::Contains(id, BuildItemIDPrefix(EVENT_DECOR_ID));
}

bool ItemInfo::IsEventFoodItem(std::string_view id) {
    return Text::Contains(id, BuildItemIDPrefix(EVENT_FOOD_ID));
}

std::string ItemInfo::ConvertEventItemID(std::string_view id, std::string_view fromCode,
                                         std::string_view toCode) {
    const std::string from = BuildItemIDPrefix(fromCode);
    // Checked first so that an identifier without the code is reported, and not handed back
    // unchanged.
    if (!Text::Contains(id, from))
        throw std::invalid_argument(
            fmt::format("Can't find {} prefix in item to convert, with ID: {}", from, id));
    return Text::Replace(id, from, BuildItemIDPrefix(toCode));
}

bool ItemInfo::IsTicket() const {
    return _itemType == game::ItemType::Ticket || _itemType == game::ItemType::PremiumTicket ||
           _itemType == game::ItemType::EventTicket;
}

std::string ItemInfo::Species() const {
    // The last three characters: "I_D2_001" gives "001".
    return Ending(3, {game::ItemType::Species, game::ItemType::Decor, game::ItemType::Egg}, "species");
}

std::string ItemInfo::Set() const {
    return Ending(4, {game::ItemType::Set, game::ItemType::Food, game::ItemType::SummoningStone}, "set");
}

std::string ItemInfo::Ending(size_t length, std::initializer_list<game::ItemType> kinds,
                             const char* what) const {
    // The length test keeps the unsigned subtraction below from wrapping around.
    if (std::ranges::count(kinds, _itemType) == 0 || _id.size() < length) {
        throw ItemTypeException(
            fmt::format("{}: Tried to access {} id for item of type: {}", _id, what, EnumName(_itemType)));
    }
    return _id.substr(_id.size() - length);
}

const std::string& ItemInfo::BuffType() const {
    // Only parsing a "B_" identifier fills this in, so `SetItemType` alone does not make the call
    // work.
    if (_buffType.empty())
        throw ItemTypeException(_id + ": Tried to access buff type for item that is not a buff");
    return _buffType;
}

ItemInfo ItemInfo::WithAmount(int64_t amount) const {
    using Limits = std::numeric_limits<int>;
    ItemInfo item = *this;
    // Clamped while still 64 bits wide, before the cast could cut bits off. 2147483647 plus 1
    // stays 2147483647, and negating the lowest `int` gives the highest.
    item._amount = static_cast<int>(std::clamp<int64_t>(amount, Limits::min(), Limits::max()));
    return item;
}

std::string ItemInfo::ToString() const {
    // A multiplier comes back as a suffix: "HC_2" is written as "HC|2", which reads back as the
    // same amount.
    return _amount < 2 ? _id : fmt::format("{}{}{}", _id, AMOUNT_SEPARATOR, _amount);
}

std::vector<ItemInfo> ParseItems(const std::vector<std::string>& ids) {
    // One bad identifier throws and loses the whole list. Empty strings stay in as placeholders,
    // so positions match the input.
    return {ids.begin(), ids.end()};
}

} // namespace game
