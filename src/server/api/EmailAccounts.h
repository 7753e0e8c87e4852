#pragma once

#include "server/http/Call.h"

namespace server {

/// An account of the account server.
struct EmailAccount {
    std::string id;
    std::string email;
};

/// The address as it is stored, or nothing when the text is not one.
std::optional<std::string> NormaliseEmail(const std::string& text);

/// The account that an access token was given to, while the token lasts.
std::optional<EmailAccount> FindEmailAccount(const Call& call, const std::string& accessToken);

/// Gives an address a password, making its account if there is none, and ends its earlier logins.
void SetPassword(const Call& call, const std::string& address, const std::string& password);

void EraseEmailAccount(const Call& call, const std::string& email);

/// Registers an address if it is new, and writes a link that signs it in to the outbox.
Answer SendLoginLink(const Call& call);

/// Opens a link. Each works once, and not for long.
Answer ConfirmLoginLink(const Call& call);

/// What the client polls: an authorisation code, once the link has been opened.
Answer GetLoginCode(const Call& call);

/// Exchanges an authorisation code, a password or a refresh token for tokens.
Answer GrantTokens(const Call& call);

Answer GetProfile(const Call& call);

} // namespace server
