#pragma once

#include "server/http/Call.h"

namespace server {

/// The counter that the body names, or all of them when it names none. Counters are shared by everyone.
Document ReadCounters(const Call& call);

Document IncrementCounter(const Call& call);

} // namespace server
