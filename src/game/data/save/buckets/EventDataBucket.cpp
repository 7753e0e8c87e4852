/*
 * Ties the event bucket to its saved keys and clears out null records after each read.
 */
#include "game/data/save/buckets/EventDataBucket.h"

namespace game {

void EventDataBucket::Describe(Fields<EventDataBucket>& fields) {
    fields.Add("previousEvents", &EventDataBucket::previousEvents);
    fields.Add("ActiveEvents", &EventDataBucket::activeEvents);
    // Both members hold shared pointers, but only the active list is filtered here.
    fields.AfterRead([](EventDataBucket& bucket) { DropNulls(bucket.activeEvents); });
}

} // namespace game
