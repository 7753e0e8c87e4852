#include "server/api/Wallet.h"

namespace server {

namespace {

int64_t BalanceOf(const Call& call) {
    return call.store.First("SELECT coalesce(sum(amount), 0) FROM ledger WHERE player = ?", {call.player})
        .value()
        .Number(0);
}

Document Enter(const Call& call, const std::optional<std::string>& reason, int64_t amount) {
    const Row entry =
        call.store
            .First("INSERT INTO ledger (player, created_on, reason, amount) VALUES (?, ?, ?, ?) RETURNING id",
                   {call.player, call.now, Nullable(reason), amount})
            .value();
    return {{"hc_transaction_id", entry.Number(0)},
            {"current_hc", std::clamp<int64_t>(BalanceOf(call), INT32_MIN, INT32_MAX)}};
}

} // namespace

Document Earn(const Call& call) {
    const Document body = call.Body();
    return Enter(call, OptionalTextOf(body, "source"), NumberOf(body, "amount"));
}

Document Spend(const Call& call) {
    const Document body = call.Body();
    return Enter(call, OptionalTextOf(body, "item"), NumberOf(body, "cost"));
}

Document InitialiseBalance(const Call& call) {
    const Document body = call.Body();
    return Enter(call, OptionalTextOf(body, "source"), NumberOf(body, "amount") - BalanceOf(call));
}

} // namespace server
