/*
 * Stores the two read-news ids, either of which may be null.
 */
#include "game/data/save/buckets/NewsDataBucket.h"

namespace game {

void NewsDataBucket::Describe(Fields<NewsDataBucket>& fields) {
    fields.Add("lastNewsItemRead", &NewsDataBucket::lastNewsItemRead);
    fields.Add("SecondLastNewsItemRead", &NewsDataBucket::secondLastNewsItemRead);
}

} // namespace game
