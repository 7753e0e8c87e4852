/*
 * Ties the clock offset, in seconds, to its save key.
 */
#include "game/data/save/buckets/TimeBucket.h"

namespace game {

void TimeBucket::Describe(Fields<TimeBucket>& fields) {
    fields.Add("timeCheated", &TimeBucket::timeCheated);
}

} // namespace game
