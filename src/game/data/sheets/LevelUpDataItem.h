#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// One player level.
class LevelUpDataItem final : public TableRow<> {
public:
    static void Describe(Fields<LevelUpDataItem>& fields);

    const std::vector<ItemInfo>& Rewards() const { return _rewards; }

    int level = 0;
    /// From the level before to this one.
    int xpRequired = 0;
    std::vector<std::string> rewards;

private:
    void OnAfterDeserialize() { _rewards = ParseItems(rewards); }

    std::vector<ItemInfo> _rewards;
};

} // namespace game
