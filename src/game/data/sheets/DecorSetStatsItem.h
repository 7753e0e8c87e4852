#pragma once

#include "game/data/sheets/DecorStatsItem.h"
#include "game/data/sheets/TableRow.h"

namespace game {

using DecorList = std::vector<std::shared_ptr<DecorStatsItem>>;

/// A set of decorations.
class DecorSetStatsItem final : public TableRow<IAquapediaSetData> {
public:
    static void Describe(Fields<DecorSetStatsItem>& fields);

    std::string SetNameKey() const { return id + "_NAME"; }
    /// In table order, without the event forms. `SpeciesReference` fills it.
    DecorList& DecorInSet() { return _decorInSet; }
    const DecorList& DecorInSet() const { return _decorInSet; }
    bool IsUnlocked() const { return _isUnlocked; }
    void SetIsUnlocked(bool isUnlocked) { _isUnlocked = isUnlocked; }

    std::string NameKey() const override { return SetNameKey(); }
    int DisplayOrder() const override { return displayOrder; }
    std::vector<std::shared_ptr<IAquapediaCardData>> ItemsInSet() const override;

    std::string setName;
    /// The player level from which its decorations can be found.
    float levelUnlocked = 0;
    /// Past this level the gacha stops offering those that have been found.
    float levelMaxGacha = 0;
    int displayOrder = 0;
    bool onlyShowIfDiscovered = false;
    std::string description;
    bool isLimited = false;

private:
    DecorList _decorInSet;
    bool _isUnlocked = false;
};

} // namespace game
