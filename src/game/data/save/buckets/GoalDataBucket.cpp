/*
 * Maps the carried goal data to its saved keys, with each table entry described by
 * `GoalProgressItem`.
 */
#include "game/data/save/buckets/GoalDataBucket.h"

namespace game {

void GoalProgressItem::Describe(Fields<GoalProgressItem>& fields) {
    fields.Add("eventCount", &GoalProgressItem::eventCount);
    fields.Add("completed", &GoalProgressItem::completed);
}

void GoalDataBucket::Describe(Fields<GoalDataBucket>& fields) {
    fields.Add("consecutiveLastDaysCheck", &GoalDataBucket::consecutiveLastDaysCheck);
    fields.Add("consecutiveDaysStartTime", &GoalDataBucket::consecutiveDaysStartTime);
    // Entries are held by value, not by pointer, so no null-dropping step follows the read.
    fields.Add("goalProgressTable", &GoalDataBucket::goalProgressTable);
}

} // namespace game
