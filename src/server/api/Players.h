#pragma once

#include "server/http/Call.h"

namespace server {

/// The player's "user" and "userGame" records. Given a device, the public profile names no other device.
Document DescribePlayer(const Call& call, const std::string& player, std::optional<std::string> device = {});

/// A public profile as someone else may see it: a device's id signs its guest in, so it names only the
/// given device, and none when that is empty.
Document PublicProfile(const std::string& stored, const std::string& device);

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
