/*
 * Keeps a tally for one day at a time, keyed by the formatted date.
 */
#include "game/data/save/buckets/DatedCounts.h"

namespace game {

int IncrementDatedItemCount(Counts& counts, DateTime date) {
    // Read before the assignment below discards the old map: 2 today becomes 3, while a new day
    // starts at 1.
    const int count = GetDatedItemCount(counts, date) + 1;
    counts = {{date.ToString(DATE_FORMAT), count}};
    return count;
}

int GetDatedItemCount(const Counts& counts, DateTime date) {
    return counts.ValueOr(date.ToString(DATE_FORMAT));
}

} // namespace game
