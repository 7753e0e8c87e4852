#pragma once

#include "server/http/Call.h"

namespace server {

// The game keeps its own balance of hard currency in the save and does not report what a player
// starts with. This is therefore only a ledger, and never refuses for lack of funds.

Document Earn(const Call& call);
Document Spend(const Call& call);

/// Enters whatever amount brings the ledger's total to the given balance.
Document InitialiseBalance(const Call& call);

} // namespace server
