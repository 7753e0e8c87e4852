#pragma once

#include "server/http/Call.h"

namespace server {

/// The player's unread mail, oldest first. The welcome mail arrives once their level is high enough.
Document ListMail(const Call& call);

/// Takes one id or a list. An id that is unknown, or another player's, is passed over.
Document MarkMailRead(const Call& call);

/// Carries a gift or a message to a friend, under the sender's own name. Only the server may attach items.
/// A mailbox keeps only the newest mail of players, and a player sends only so many in a day.
Document SendMail(const Call& call);

/// Puts a mail from the game's makers, with whatever it attaches, in every player's mailbox.
void DeliverToEveryone(const Call& call, const Document& body);

/// Posts a coupon's gift to the player, once for each code.
Document RedeemCoupon(const Call& call);

} // namespace server
