#pragma once

#include "game/data/save/buckets/DatedCounts.h"

namespace game {

/// The counters behind the `ForcedItemManager`'s rules. A reset of the save leaves them alone.
class ForcedItemDataBucket final : public IDataBucket {
public:
    static void Describe(Fields<ForcedItemDataBucket>& fields);

    /// Ordinary rewards since the last forced one.
    int ConsecutiveNormalChests() const { return _consecutiveNormalChests; }
    void IncrementConsecutiveNormalChestCount() { ++_consecutiveNormalChests; }
    void ResetConsecutiveNormalChestCount() { _consecutiveNormalChests = 0; }

    void IncrementHCItemsForcedToday(DateTime date) { IncrementDatedItemCount(_hcItemsForced, date); }
    void IncrementEventTicketsForcedToday(DateTime date) {
        IncrementDatedItemCount(_eventTicketItemsForced, date);
    }
    int GetHCItemsForcedToday(DateTime date) const { return GetDatedItemCount(_hcItemsForced, date); }

    void Clear() override { _randomTracking = std::exchange(*this, {})._randomTracking; }

private:
    int _consecutiveNormalChests = 0;
    Counts _hcItemsForced;
    Counts _eventTicketItemsForced;

    // Only carried.
    Counts _stickerItemsForced;
    Counts _ticketItemsForced;
    Counts _upgradeItemsForced;
    Counts _randomTracking;
};

} // namespace game
