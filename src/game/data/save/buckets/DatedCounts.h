#pragma once

#include "engine/io/DateTime.h"
#include "game/data/save/buckets/Records.h"

namespace game {

/// How a day is written where it is a key.
inline constexpr char DATE_FORMAT[] = "MM/dd/yy";

/// Counts one more for that day, forgets every other day, and gives the new count.
int IncrementDatedItemCount(Counts& counts, DateTime date);
int GetDatedItemCount(const Counts& counts, DateTime date);

} // namespace game
