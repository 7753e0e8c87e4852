#include "server/api/Feedback.h"

#include "server/api/EmailAccounts.h"
#include "server/api/Sessions.h"

namespace server {

namespace {

constexpr int64_t REPORTS_KEPT = 100;

// Anyone may send a report, so those without a player are kept small and few: a report sent before
// signing in holds no game.
constexpr int64_t ANONYMOUS_REPORTS_KEPT = 20;
constexpr size_t ANONYMOUS_REPORT_BYTES = 64 << 10;
constexpr int64_t REPORTS_KEPT_PER_PLAYER = 10;

} // namespace

Document StoreReport(const Call& call) {
    // A report may come before any login, but not under a token that is no longer good: it would
    // hold a player's data without being erased with them.
    const std::optional<std::string> player = Authenticate(call);
    Require(player || call.Header("authorization").empty(), ErrorCode::SessionUnknown);
    Require(player || call.body.size() <= ANONYMOUS_REPORT_BYTES);
    call.store.Run("INSERT INTO reports (player, created_on, body) VALUES (?, ?, ?)",
                   {Nullable(player), call.now, call.Body().dump()});
    call.store.Run("DELETE FROM reports WHERE id NOT IN (SELECT id FROM reports WHERE player IS ?1"
                   " ORDER BY id DESC LIMIT ?2) AND player IS ?1",
                   {Nullable(player), player ? REPORTS_KEPT_PER_PLAYER : ANONYMOUS_REPORTS_KEPT});
    call.store.Run("DELETE FROM reports WHERE id <= (SELECT max(id) FROM reports) - ?", {REPORTS_KEPT});
    return Document::object();
}

Document Subscribe(const Call& call) {
    const Document body = call.Body();
    const auto email = NormaliseEmail(OptionalTextOf(body, "email").value_or(""));
    if (!email) {
        return {{"success", false}, {"message", "Invalid address"}};
    }
    call.store.Run("INSERT OR REPLACE INTO subscriptions (player, list, email, language) VALUES (?, ?, ?, ?)",
                   {call.player, body.contains("list_id") ? NumberOf(body, "list_id") : 0, *email,
                    Nullable(OptionalTextOf(body, "lang"))});
    return {{"success", true}, {"message", ""}};
}

} // namespace server
