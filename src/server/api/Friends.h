#pragma once

#include "server/http/Call.h"

namespace server {

Document ListFriends(const Call& call);

/// The code that makes others the player's friends. A new one replaces it when it has run out.
Document GetFriendCode(const Call& call);

/// Makes the player and the owner of each code friends of each other.
Document LinkFriends(const Call& call);

/// Ends a friendship on both sides.
Document RemoveFriend(const Call& call);

} // namespace server
