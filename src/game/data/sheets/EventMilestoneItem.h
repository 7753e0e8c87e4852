#pragma once

#include "game/data/sheets/TableRow.h"

namespace game {

/// One milestone of an event's track.
class EventMilestoneItem final : public NumberedTableRow {
public:
    static void Describe(Fields<EventMilestoneItem>& fields);

    Rarity RewardRarity() const { return _rewardRarity; }

    /// From the milestone before to this one.
    int incrementalXP = 0;
    int totalXP = 0;
    std::string rewardType;
    std::string rewardRarity;
    int targetHCValue = 0;
    std::string rewardForTest;

private:
    void OnAfterDeserialize();

    Rarity _rewardRarity = Rarity::Common;
};

} // namespace game
