#include "server/api/EmailAccounts.h"

#include "engine/io/Crypto.h"
#include "engine/io/Files.h"
#include "engine/io/Text.h"
#include "server/api/Calendar.h"
#include "server/api/Sessions.h"
#include "server/store/Secrets.h"

namespace server {

namespace {

constexpr const char* CLIENT_ID = "reedmere";
constexpr const char* REDIRECT_URI = "local";
constexpr size_t MAX_EMAIL_LENGTH = 254;
constexpr size_t ACCOUNT_ID_LENGTH = 32;

/// A kind of token and its life in seconds. A login by link passes through them in this order.
struct TokenKind {
    const char* name;
    int64_t life;
};

constexpr TokenKind LINK{"link", 15 * 60};
constexpr TokenKind CONFIRMATION{"confirmation", 15 * 60};
constexpr TokenKind CODE{"code", 5 * 60};
constexpr TokenKind ACCESS{"access", SECONDS_PER_DAY};
// Each use of a refresh token gives it this long again, so that only one left unused ends.
constexpr TokenKind REFRESH{"refresh", 30 * SECONDS_PER_DAY};

// A link and the confirmation that opening it makes carry the challenge of the request that asked for the
// link: the hash of a value that only the asking game holds, and shows again when it asks for the code.
std::string Issue(const Call& call, TokenKind kind, const std::string& email,
                  const std::optional<std::string>& challenge = std::nullopt) {
    std::string token = NewToken();
    call.store.Run("DELETE FROM email_tokens WHERE expires <= ?", {call.now});
    call.store.Run("INSERT INTO email_tokens (hash, kind, email, expires, challenge) VALUES (?, ?, ?, ?, ?)",
                   {HashToken(token), kind.name, email, call.now + kind.life, Nullable(challenge)});
    return token;
}

// The hash of the value, in hexadecimal, as the game sends it.
bool IsChallenge(const std::string& text) {
    return text.size() == 64 && std::ranges::all_of(text, [](char c) { return std::isxdigit(c) != 0; });
}

std::optional<std::string> HolderOf(const Call& call, TokenKind kind, const std::string& token) {
    const auto row =
        call.store.First("SELECT email FROM email_tokens WHERE hash = ? AND kind = ? AND expires > ?",
                         {HashToken(token), kind.name, call.now});
    return row ? row->OptionalText(0) : std::nullopt;
}

void Revoke(const Call& call, const std::string& email, std::initializer_list<TokenKind> kinds) {
    for (const TokenKind& kind : kinds) {
        call.store.Run("DELETE FROM email_tokens WHERE email = ? AND kind = ?", {email, kind.name});
    }
}

// The id follows from the address, so that the player's user id outlives a lost store.
void Register(const Call& call, const std::string& email) {
    call.store.Run("INSERT OR IGNORE INTO email_accounts (email, id) VALUES (?, ?)",
                   {email, HashToken("account:" + email).substr(0, ACCOUNT_ID_LENGTH)});
}

std::filesystem::path LetterFor(const Call& call, const std::string& email) {
    return call.options.dataFolder / "outbox" / (HashToken(email).substr(0, 16) + ".txt");
}

bool IsOurClient(const Call& call) {
    const std::string credentials = fmt::format("{}:{}", CLIENT_ID, call.options.keys.clientSecret);
    return SecretsMatch(call.Header("authorization"), "Basic " + engine::Crypto::Base64Encode(credentials));
}

Answer UnknownClient() {
    return Answer::Json({{"error", "invalid_client"}, {"error_description", "Unknown client"}}, 401);
}

Answer InvalidAddress() {
    return Answer::Json({{"error", "validation"}, {"msg", "Invalid address"}});
}

Answer TooManyTries() {
    return Answer::Json(
        {{"error", "invalid_request"},
         {"error_description", "Too many wrong passwords. Wait a few minutes and try again, or "
                               "ask for a link by e-mail."}},
        400);
}

std::optional<std::string> CheckPassword(const Call& call) {
    const std::optional<CheckedPassword>& checked = call.checkedPassword;
    if (checked && !checked->matches) {
        call.limits.wrongPasswordsByAddress.Count(call.address, call.now);
        call.limits.wrongPasswordsByAccount.Count(checked->email, call.now);
    }
    if (!checked || !checked->matches) {
        return std::nullopt;
    }
    const auto row =
        call.store.First("SELECT password_hash FROM email_accounts WHERE email = ?", {checked->email});
    if (row && row->OptionalText(0) == checked->storedHash) {
        call.limits.wrongPasswordsByAccount.Forget(checked->email);
        return checked->email;
    }
    return std::nullopt;
}

std::optional<std::string> SpendRefreshToken(const Call& call) {
    const std::string token = call.Field("refresh_token");
    auto email = HolderOf(call, REFRESH, token);
    if (email) {
        call.store.Run("UPDATE email_tokens SET expires = ? WHERE hash = ?",
                       {call.now + REFRESH.life, HashToken(token)});
    }
    return email;
}

std::optional<std::string> SpendCode(const Call& call) {
    auto email = HolderOf(call, CODE, call.Field("code"));
    if (email) {
        Revoke(call, *email, {CONFIRMATION, CODE});
    }
    return email;
}

} // namespace

std::optional<std::string> NormaliseEmail(const std::string& text) {
    const size_t at = text.find('@');
    const bool printable = std::ranges::none_of(text, [](unsigned char c) { return c <= ' ' || c == 0x7f; });
    if (!printable || text.size() > MAX_EMAIL_LENGTH || at == 0 || at == std::string::npos ||
        at != text.rfind('@') || text.find('.', at + 2) == std::string::npos || text.ends_with('.')) {
        return std::nullopt;
    }
    return engine::Text::ToLower(text);
}

std::optional<EmailAccount> FindEmailAccount(const Call& call, const std::string& accessToken) {
    const auto email = HolderOf(call, ACCESS, accessToken);
    if (!email) {
        return std::nullopt;
    }
    const Row row = call.store.First("SELECT id FROM email_accounts WHERE email = ?", {*email}).value();
    return EmailAccount{row.Text(0), *email};
}

void SetPassword(const Call& call, const std::string& address, const std::string& password) {
    const auto email = NormaliseEmail(address);
    if (!email) {
        throw std::invalid_argument(fmt::format("\"{}\" is not an e-mail address", address));
    }
    if (password.empty()) {
        throw std::invalid_argument("The password is empty");
    }
    Register(call, *email);
    Revoke(call, *email, {LINK, CONFIRMATION, CODE, ACCESS, REFRESH});
    const Row account = call.store
                            .First("UPDATE email_accounts SET password_hash = ? WHERE email = ? RETURNING id",
                                   {HashPassword(password), *email})
                            .value();
    EndSessions(call, EMAIL_ACCOUNT_TYPE, account.Text(0));
}

CheckedPassword PasswordToCheck(const Call& call) {
    // No password matches this, and checking one against it takes as long as against a real one, so
    // that the time of an answer does not tell whether an address has an account.
    static const std::string NO_PASSWORD = NewToken().substr(0, 32) + ":" + std::string(64, '0');
    CheckedPassword checked{.email = NormaliseEmail(call.Field("username")).value_or("")};
    const auto row = call.store.First(
        "SELECT password_hash FROM email_accounts WHERE email = ? AND password_hash IS NOT NULL",
        {checked.email});
    checked.storedHash = row ? row->Text(0) : NO_PASSWORD;
    // Guesses are slowed down for the address that sends them and for the account that they are for,
    // whether or not it exists.
    checked.throttled = !call.limits.wrongPasswordsByAddress.Allows(call.address, call.now) ||
                        !call.limits.wrongPasswordsByAccount.Allows(checked.email, call.now);
    return checked;
}

bool IsPasswordGrant(std::string_view method, const Call& call) {
    return method == "POST" && call.path == TOKEN_PATH && call.Field("grant_type") == "password";
}

void EraseEmailAccount(const Call& call, const std::string& email) {
    call.store.Run("DELETE FROM email_accounts WHERE email = ?", {email});
    std::filesystem::remove(LetterFor(call, email));
}

Answer SendLoginLink(const Call& call) {
    if (!IsOurClient(call)) {
        return UnknownClient();
    }
    const auto email = NormaliseEmail(call.Field("player_id"));
    if (!email) {
        return InvalidAddress();
    }
    const std::string challenge = engine::Text::ToLower(call.Header("code-challenge"));
    if (!IsChallenge(challenge)) {
        return Answer::Json({{"error", "invalid_request"}, {"msg", "The request has no challenge"}});
    }
    Register(call, *email);
    Revoke(call, *email, {LINK, CONFIRMATION, CODE});
    const std::string link =
        fmt::format("{}/auth/confirm?link={}", call.origin, Issue(call, LINK, *email, challenge));
    engine::Files::Write(LetterFor(call, *email),
                         fmt::format("To: {}\nSubject: Sign in to Reedmere\n\n"
                                     "Open this link within {} minutes to sign in:\n{}\n",
                                     *email, LINK.life / 60, link));
    call.options.announce(fmt::format("To sign in as {}, open {}", *email, link));
    return Answer::Json({{"client_id", CLIENT_ID}, {"player_id", *email}, {"email_sent", true}});
}

Answer ConfirmLoginLink(const Call& call) {
    const auto link = call.store.First(
        "SELECT email, challenge FROM email_tokens WHERE hash = ? AND kind = ? AND expires > ?",
        {HashToken(call.Field("link")), LINK.name, call.now});
    if (!link) {
        return Answer::Text("This link has expired or has been used. Ask the game for a new one.\n", 410);
    }
    const std::string email = link->Text(0);
    Revoke(call, email, {LINK});
    Issue(call, CONFIRMATION, email, link->OptionalText(1));
    return Answer::Text("You are signed in. You can close this page and go back to the pond.\n");
}

Answer GetLoginCode(const Call& call) {
    if (!IsOurClient(call)) {
        return UnknownClient();
    }
    const auto email = NormaliseEmail(call.Field("player_id"));
    if (!email) {
        return InvalidAddress();
    }
    Document answer = {{"client_id", CLIENT_ID}, {"player_id", *email}};

    // Only a code's hash is kept, so each poll gets a code of its own until one of them is spent. The code
    // goes only to the game that asked for the link, which alone has the value whose hash came with it;
    // anyone else who asks for the same address is answered as if the link were still unopened.
    const std::string verifier = call.Header("code-verifier");
    if (!verifier.empty() &&
        call.store.First(
            "SELECT 1 FROM email_tokens WHERE email = ? AND kind = ? AND expires > ? AND challenge = ?",
            {*email, CONFIRMATION.name, call.now, HashToken(verifier)})) {
        answer["code"] = Issue(call, CODE, *email);
        answer["redirect_uri"] = REDIRECT_URI;
    }
    return Answer::Json(answer);
}

Answer GrantTokens(const Call& call) {
    if (!IsOurClient(call)) {
        return UnknownClient();
    }
    const std::string grant = call.Field("grant_type");
    const bool refreshing = grant == "refresh_token";
    std::optional<std::string> email;
    if (refreshing) {
        email = SpendRefreshToken(call);
    } else if (grant == "authorization_code") {
        email = SpendCode(call);
    } else if (grant == "password") {
        if (call.checkedPassword && call.checkedPassword->throttled) {
            return TooManyTries();
        }
        email = CheckPassword(call);
    }
    if (!email) {
        return Answer::Json({{"error", "invalid_request"}, {"error_description", "Invalid credentials"}},
                            400);
    }

    // A refresh token stays good after use: one lost answer must not sign the player out.
    return Answer::Json(
        {{"access_token", Issue(call, ACCESS, *email)},
         {"token_type", "bearer"},
         {"refresh_token", refreshing ? call.Field("refresh_token") : Issue(call, REFRESH, *email)},
         {"expires_in", ACCESS.life}});
}

Answer GetProfile(const Call& call) {
    const auto account = FindEmailAccount(call, call.BearerToken());
    if (!account) {
        return Answer::Json({{"error", "invalid_token"}}, 401);
    }
    return Answer::Json({{"account_id", account->id}, {"language", "en"}});
}

} // namespace server
