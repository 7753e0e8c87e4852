#include "game/data/save/buckets/ForcedItemDataBucket.h"

namespace game {

// Binds the forced-item counters to their saved keys. The members filled through
// `IncrementDatedItemCount` hold one day at most, because each increment replaces the whole map.
// The keys are the saved format, so renaming one orphans its stored value.
void ForcedItemDataBucket::Describe(Fields<ForcedItemDataBucket>& fields) {
    fields.Add("consecutiveNormalChests", &ForcedItemDataBucket::_consecutiveNormalChests);
    fields.Add("hcItemsForced", &ForcedItemDataBucket::_hcItemsForced);
    fields.Add("eventTicketItemsForced", &ForcedItemDataBucket::_eventTicketItemsForced);
    fields.Add("stickerItemsForced", &ForcedItemDataBucket::_stickerItemsForced);
    fields.Add("ticketItemsForced", &ForcedItemDataBucket::_ticketItemsForced);
    fields.Add("upgradeItemsForced", &ForcedItemDataBucket::_upgradeItemsForced);
    fields.Add("randomTracking", &ForcedItemDataBucket::_randomTracking);
}

} // namespace game
