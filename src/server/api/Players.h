#pragma once

#include "server/http/Call.h"

namespace server {

/// The player's "user" and "userGame" records.
Document DescribePlayer(const Call& call, const std::string& player);

Document LoadUser(const Call& call);

/// Keeps a save, unless its sequence is lower than the one already kept. Gaps are normal: the
/// client counts every attempt, and every spell offline.
Document SaveUser(const Call& call);

/// Gives a player a save that no client sent: its buckets, with the public profile under "public".
/// The player counts as having consented and as having been welcomed.
void PlantSave(const Call& call, const std::string& player, Document save, int64_t sequence);

Document SetDisplayDetails(const Call& call);

/// Removes the player and everything that is theirs.
Document ErasePlayer(const Call& call);

} // namespace server
