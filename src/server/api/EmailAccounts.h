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

/// Where tokens are granted.
constexpr std::string_view TOKEN_PATH = "/auth/oauth/token";

/// The platform's number for an account of the account server.
constexpr int64_t EMAIL_ACCOUNT_TYPE = 10;

/// Gives an address a password, making its account if there is none, and ends its earlier logins, on
/// the account server and on every device.
void SetPassword(const Call& call, const std::string& address, const std::string& password);

void EraseEmailAccount(const Call& call, const std::string& email);

/// Registers an address if it is new, and writes a link that signs it in to the outbox.
Answer SendLoginLink(const Call& call);

/// Opens a link. Each works once, and not for long.
Answer ConfirmLoginLink(const Call& call);

/// What the client polls: an authorisation code, once the link has been opened.
Answer GetLoginCode(const Call& call);

/// Whether the request asks for tokens in exchange for a password, which is checked outside the server's
/// lock: `PasswordToCheck` first, then `VerifyPassword` without the lock, then the grant.
bool IsPasswordGrant(std::string_view method, const Call& call);

/// The password to check and the hash that it must match. An address without a password gets a hash that
/// nothing matches, so that the time of an answer does not tell whether the address has an account.
CheckedPassword PasswordToCheck(const Call& call);

/// Exchanges an authorisation code, a password (see `IsPasswordGrant`) or a refresh token for tokens.
Answer GrantTokens(const Call& call);

Answer GetProfile(const Call& call);

} // namespace server
