#pragma once

#include "game/data/sheets/SetStatsItem.h"

namespace game {

/// What the item look-ups need to know of the player's progress.
class IItemCollection {
public:
    virtual ~IItemCollection() = default;

    virtual SpeciesList UnlockedSpecies() const = 0;
    virtual SpeciesList GetUnlockedSpeciesInSet(const std::string& setID) const = 0;
    virtual SpeciesList GetAllSpeciesInSet(const std::string& setID) const = 0;
    virtual bool IsSpeciesDiscovered(const std::string& speciesID) const = 0;
    virtual bool IsDecorDiscovered(const std::string& decorID) const = 0;
    virtual bool IsCraftingItemDiscovered(const ItemInfo& item) const = 0;
};

} // namespace game
