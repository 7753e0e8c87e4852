#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace game {

/// The kinds of item. Saves hold these numbers.
enum class ItemType {
    None,
    Species,
    Set,
    Decor,
    DecorSet,
    Egg,
    HardCurrency,
    SoftCurrency,
    CraftingItem,
    Ticket,
    PremiumTicket,
    EventTicket,
    Buff,
    Hurry,
    Food,
    SummoningStone,
    SnapshotSticker,
    SnapshotFrame,
    SnapshotSpeech,
    HardCurrencyCharacter,
    XP,
    EventXP,
    Key,
    ShopPack,
};

/// An identifier names no kind of item, or an item was asked what only another kind knows. Thrown while
/// another error is being handled, it keeps that one as its cause.
class ItemTypeException final : public std::runtime_error, public std::nested_exception {
public:
    explicit ItemTypeException(const std::string& message = {}) : runtime_error(message) {}
};

} // namespace game
