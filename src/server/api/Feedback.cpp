#include "server/api/Feedback.h"

#include "server/api/EmailAccounts.h"
#include "server/api/Sessions.h"

namespace server {

namespace {

constexpr int64_t REPORTS_KEPT = 100;

} // namespace

Document StoreReport(const Call& call) {
    // A report may come before any login, but not under a token that is no longer good: it would
    // hold a player's data without being erased with them.
    const std::optional<std::string> player = Authenticate(call);
    Require(player || call.Header("authorization").empty(), ErrorCode::SessionUnknown);
    call.store.Run("INSERT INTO reports (player, created_on, body) VALUES (?, ?, ?)",
                   {Nullable(player), call.now, call.Body().dump()});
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
