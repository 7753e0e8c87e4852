#pragma once

#include "server/http/Document.h"

namespace server {

constexpr int64_t SECONDS_PER_DAY = 24 * 60 * 60;

/// The Unix time at which a day such as "2025-03-21" begins in UTC. Throws when it is not a date.
int64_t StartOfDay(const std::string& date);

/// The calendar as a client sees it at one moment. An entry with a "repeat" rule becomes its run in
/// progress, if there is one, and its next run, since a client asks only when it logs in. "{run}" in
/// its id becomes the run's number. Other entries are passed on as they are.
Document ExpandCalendar(const Document& entries, int64_t now);

} // namespace server
