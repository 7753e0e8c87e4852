#include "server/api/Sessions.h"

#include "server/api/Bulletins.h"
#include "server/api/Calendar.h"
#include "server/api/EmailAccounts.h"
#include "server/api/Players.h"
#include "server/store/Secrets.h"

namespace server {

namespace {

constexpr int64_t GUEST_ACCOUNT = 6;
constexpr int64_t EMAIL_ACCOUNT = EMAIL_ACCOUNT_TYPE;
constexpr int64_t SESSIONS_PER_PLAYER = 20;
constexpr int64_t RECOVERABLE_GUESTS = 20;
constexpr size_t MAX_DEVICE_ID_LENGTH = 256;
constexpr size_t USER_ID_LENGTH = 24;

// A sign-in that goes unused this long ends; the client then signs in again, as it does after any
// lost session. Its last use is written down at most this often, so that reading costs no write.
constexpr int64_t SESSION_LIFE = 30 * SECONDS_PER_DAY;
constexpr int64_t SESSION_TOUCH_INTERVAL = 60 * 60;

/// An account whose owner has proved that it is theirs.
struct Account {
    int64_t type = 0;
    std::string id;
    std::optional<std::string> email;
};

// A guest is proved by its random id together with a device that it has signed in from. An e-mail
// account is known by the account server's token.
Account Prove(const Call& call, int64_t type, const Document& body, const char* guestIDKey) {
    if (type == GUEST_ACCOUNT) {
        return {type, TextOf(body, guestIDKey)};
    }
    Require(type == EMAIL_ACCOUNT, ErrorCode::ExternalLoginFailed);
    const auto account = FindEmailAccount(call, OptionalTextOf(body, "access_token").value_or(""));
    Require(account.has_value(), ErrorCode::EmailLoginFailed);
    return {type, account->id, account->email};
}

std::string DeviceOf(const Call& call) {
    std::string device = call.Header("device-id");
    Require(!device.empty() && device.size() <= MAX_DEVICE_ID_LENGTH);
    return device;
}

std::optional<std::string> OwnerOf(const Call& call, const Account& account) {
    const auto row =
        call.store.First("SELECT player FROM accounts WHERE type = ? AND id = ?", {account.type, account.id});
    return row ? row->OptionalText(0) : std::nullopt;
}

void Link(const Call& call, const Account& account, const std::string& player) {
    call.store.Run("INSERT INTO accounts (type, id, player) VALUES (?, ?, ?)",
                   {account.type, account.id, player});
    call.store.Run("UPDATE players SET email = coalesce(?, email) WHERE id = ?",
                   {Nullable(account.email), player});
}

// A device id is not a secret that the player chose, so it stands for a guest only together with the
// guest's id. A guest that the server was given whole, and that has never signed in, has no device yet.
bool HasPlayedOn(const Call& call, const std::string& player, const std::string& device) {
    return call.store
        .First("SELECT 1 WHERE EXISTS (SELECT 1 FROM devices WHERE player = ?1 AND id = ?2)"
               " OR NOT EXISTS (SELECT 1 FROM devices WHERE player = ?1)",
               {player, device})
        .has_value();
}

std::string Admit(const Call& call, const Account& account) {
    if (auto owner = OwnerOf(call, account)) {
        return *owner;
    }

    // A client drops its own save when its user id changes, so the id must outlive a lost store.
    std::string player =
        HashToken(fmt::format("user:{}:{}", account.type, account.id)).substr(0, USER_ID_LENGTH);
    call.store.Run("INSERT INTO players (id, created_on, updated_on) VALUES (?1, ?2, ?2)",
                   {player, call.now});
    Link(call, account, player);
    return player;
}

std::string OpenSession(const Call& call, const std::string& player, const std::string& device) {
    std::string token = NewToken();
    call.store.Run("INSERT OR IGNORE INTO devices (id, player) VALUES (?, ?)", {device, player});
    call.store.Run("INSERT INTO sessions (token_hash, device, player, last_used) VALUES (?, ?, ?, ?)",
                   {HashToken(token), device, player, call.now});
    call.store.Run("DELETE FROM sessions WHERE last_used <= ?", {call.now - SESSION_LIFE});
    call.store.Run("DELETE FROM sessions WHERE player = ?1 AND id NOT IN"
                   " (SELECT id FROM sessions WHERE player = ?1 ORDER BY id DESC LIMIT ?2)",
                   {player, SESSIONS_PER_PLAYER});
    return token;
}

Document Describe(const std::string& player, int64_t type, const std::string& accountID) {
    return {{"user_id", player}, {"account_type", type}, {"account_id", accountID}};
}

} // namespace

Document LogIn(const Call& call) {
    const std::string device = DeviceOf(call);
    const Document body = call.Body();
    const Account account = Prove(call, NumberOf(body, "socialType"), body, "userId");
    if (account.type == GUEST_ACCOUNT) {
        if (const auto owner = OwnerOf(call, account)) {
            Require(HasPlayedOn(call, *owner, device), ErrorCode::ExternalLoginFailed);
        } else {
            // A new guest needs no credentials, so each caller makes only so many, by its address and by the
            // device that it names. Either may be forged, but a caller that floods holds up only itself.
            Throttle& byAddress = call.limits.newGuestsByAddress;
            Throttle& byDevice = call.limits.newGuestsByDevice;
            Require(byAddress.Allows(call.address, call.now) && byDevice.Allows(device, call.now),
                    ErrorCode::ExternalLoginFailed);
            byAddress.Count(call.address, call.now);
            byDevice.Count(device, call.now);
        }
    }
    const std::string player = Admit(call, account);
    return {{"access_token", OpenSession(call, player, device)},
            {"userAccount", Describe(player, account.type, account.id)}};
}

std::optional<std::string> Authenticate(const Call& call) {
    const std::string hash = HashToken(call.BearerToken());
    const auto row = call.store.First(
        "SELECT player, last_used FROM sessions WHERE token_hash = ? AND device = ? AND last_used > ?",
        {hash, call.Header("device-id"), call.now - SESSION_LIFE});
    if (!row) {
        return std::nullopt;
    }
    if (row->Number(1) < call.now - SESSION_TOUCH_INTERVAL) {
        call.store.Run("UPDATE sessions SET last_used = ? WHERE token_hash = ?", {call.now, hash});
    }
    return row->OptionalText(0);
}

void EndSessions(const Call& call, int64_t accountType, const std::string& accountID) {
    call.store.Run(
        "DELETE FROM sessions WHERE player IN (SELECT player FROM accounts WHERE type = ? AND id = ?)",
        {accountType, accountID});
}

Document GetSession(const Call& call) {
    return {{"time", call.now}, {"version", DataVersion(call)}};
}

Document FindByDevice(const Call& call) {
    // A device id stands for its guests, so it must not be guessed at speed.
    Require(call.limits.recoveriesByAddress.Take(call.address, call.now), ErrorCode::ExternalLoginFailed);
    Document users = Document::array();
    for (const Row& row :
         call.store.Run("SELECT players.id, accounts.id FROM devices"
                        " JOIN players ON players.id = devices.player"
                        " JOIN accounts ON accounts.player = players.id AND accounts.type = ?"
                        " WHERE devices.id = ? ORDER BY updated_on DESC, game_id DESC LIMIT ?",
                        {GUEST_ACCOUNT, DeviceOf(call), RECOVERABLE_GUESTS})) {
        Document user = {{"userAccount", Describe(row.Text(0), GUEST_ACCOUNT, row.Text(1))}};
        user.update(DescribePlayer(call, row.Text(0), DeviceOf(call)));
        users.push_back(std::move(user));
    }
    return {{"users", std::move(users)}};
}

Document ListAccounts(const Call& call) {
    Document accounts = Document::array();
    for (const Row& row :
         call.store.Run("SELECT type, id FROM accounts WHERE player = ? ORDER BY rowid", {call.player})) {
        accounts.push_back(Describe(call.player, row.Number(0), row.Text(1)));
    }
    return {{"userAccount", std::move(accounts)}};
}

Document AddAccount(const Call& call) {
    const Document body = call.Body();
    const Account account = Prove(call, NumberOf(body, "account_type"), body, "account_id");
    if (const auto owner = OwnerOf(call, account)) {
        Require(*owner == call.player, ErrorCode::AccountBelongsToAnother);
    } else {
        Require(!call.store.First("SELECT 1 FROM accounts WHERE player = ? AND type = ?",
                                  {call.player, account.type}),
                ErrorCode::DuplicateAccountType);
        Link(call, account, call.player);
    }
    return Document::object();
}

std::string AdmitGuest(const Call& call, const std::string& accountID) {
    return Admit(call, {GUEST_ACCOUNT, accountID});
}

} // namespace server
