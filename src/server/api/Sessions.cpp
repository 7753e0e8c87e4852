#include "server/api/Sessions.h"

#include "server/api/Bulletins.h"
#include "server/api/EmailAccounts.h"
#include "server/api/Players.h"
#include "server/store/Secrets.h"

namespace server {

namespace {

constexpr int64_t GUEST_ACCOUNT = 6;
constexpr int64_t EMAIL_ACCOUNT = 10;
constexpr int64_t SESSIONS_PER_PLAYER = 20;
constexpr int64_t RECOVERABLE_GUESTS = 20;
constexpr size_t MAX_DEVICE_ID_LENGTH = 256;
constexpr size_t USER_ID_LENGTH = 24;

/// An account whose owner has proved that it is theirs.
struct Account {
    int64_t type = 0;
    std::string id;
    std::optional<std::string> email;
};

// A guest's random id is its own proof. An e-mail account is known by the account server's token.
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
    call.store.Run("INSERT INTO sessions (token_hash, device, player) VALUES (?, ?, ?)",
                   {HashToken(token), device, player});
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
    const std::string player = Admit(call, account);
    return {{"access_token", OpenSession(call, player, device)},
            {"userAccount", Describe(player, account.type, account.id)}};
}

std::optional<std::string> Authenticate(const Call& call) {
    const auto row = call.store.First("SELECT player FROM sessions WHERE token_hash = ? AND device = ?",
                                      {HashToken(call.BearerToken()), call.Header("device-id")});
    return row ? row->OptionalText(0) : std::nullopt;
}

Document GetSession(const Call& call) {
    return {{"time", call.now}, {"version", DataVersion(call)}};
}

Document FindByDevice(const Call& call) {
    Document users = Document::array();
    for (const Row& row :
         call.store.Run("SELECT players.id, accounts.id FROM devices"
                        " JOIN players ON players.id = devices.player"
                        " JOIN accounts ON accounts.player = players.id AND accounts.type = ?"
                        " WHERE devices.id = ? ORDER BY updated_on DESC, game_id DESC LIMIT ?",
                        {GUEST_ACCOUNT, DeviceOf(call), RECOVERABLE_GUESTS})) {
        Document user = {{"userAccount", Describe(row.Text(0), GUEST_ACCOUNT, row.Text(1))}};
        user.update(DescribePlayer(call, row.Text(0)));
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
