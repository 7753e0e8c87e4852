#include "server/api/Wallet.h"

namespace server {

namespace {

// The most that one call earns or spends, far beyond any pack or prize of the game, and the most that a
// balance holds either way, so that a balance is always a number that the client can hold.
constexpr int64_t MAX_AMOUNT = 100'000;
constexpr int64_t MAX_BALANCE = 1'000'000'000;

int64_t BalanceOf(const Call& call) {
    return call.store.First("SELECT coalesce(sum(amount), 0) FROM ledger WHERE player = ?", {call.player})
        .value()
        .Number(0);
}

int64_t AmountOf(const Document& body, const char* key, int64_t least, int64_t most) {
    const int64_t amount = NumberOf(body, key);
    Require(amount >= least && amount <= most);
    return amount;
}

Document Enter(const Call& call, const std::optional<std::string>& reason, int64_t amount) {
    Require(std::abs(BalanceOf(call) + amount) <= MAX_BALANCE);
    const Row entry =
        call.store
            .First("INSERT INTO ledger (player, created_on, reason, amount) VALUES (?, ?, ?, ?) RETURNING id",
                   {call.player, call.now, Nullable(reason), amount})
            .value();
    // A ledger from before the bounds may hold more than the client can.
    return {{"hc_transaction_id", entry.Number(0)},
            {"current_hc", std::clamp<int64_t>(BalanceOf(call), INT32_MIN, INT32_MAX)}};
}

} // namespace

Document Earn(const Call& call) {
    const Document body = call.Body();
    return Enter(call, OptionalTextOf(body, "source"), AmountOf(body, "amount", 0, MAX_AMOUNT));
}

// A spending is sent as the amount that leaves the balance, below nothing.
Document Spend(const Call& call) {
    const Document body = call.Body();
    return Enter(call, OptionalTextOf(body, "item"), AmountOf(body, "cost", -MAX_AMOUNT, 0));
}

Document InitialiseBalance(const Call& call) {
    const Document body = call.Body();
    return Enter(call, OptionalTextOf(body, "source"),
                 AmountOf(body, "amount", 0, MAX_BALANCE) - BalanceOf(call));
}

} // namespace server
