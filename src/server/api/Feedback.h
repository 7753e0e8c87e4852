#pragma once

#include "server/http/Call.h"

namespace server {

/// Keeps an error report, with its player if it has one. Only the latest reports are kept, and only a few
/// small ones of nobody's.
Document StoreReport(const Call& call);

/// Puts an address on a newsletter's list.
Document Subscribe(const Call& call);

} // namespace server
