#pragma once

#include "server/http/Call.h"

namespace server {

/// Whether a player's display name would pass for the game itself, or for one who speaks for it, when shown
/// beside a mail: whatever its case, its spacing and its marks, and with letters that look alike taken for
/// one another.
bool PassesForTheGame(const Call& call, std::string_view name);

} // namespace server
