#pragma once

#include "server/http/Call.h"

namespace server {

/// Signs a guest or an e-mail account in, making its player on the first visit, and gives a token.
Document LogIn(const Call& call);

/// The player that the request's token was given to, if it comes from the same device and the sign-in
/// has been used lately.
std::optional<std::string> Authenticate(const Call& call);

/// Signs out every device of the player that an account leads to.
void EndSessions(const Call& call, int64_t accountType, const std::string& accountID);

Document GetSession(const Call& call);

/// The guests that have played on the request's device, latest first. Of the devices that each has
/// played on, only the request's own is named.
Document FindByDevice(const Call& call);

/// The accounts that lead to the player.
Document ListAccounts(const Call& call);

/// Makes one more account lead to the player.
Document AddAccount(const Call& call);

/// The player of a guest account, made now if there is none.
std::string AdmitGuest(const Call& call, const std::string& accountID);

} // namespace server
