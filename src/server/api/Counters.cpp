/*
 * Keeps shared integer counters, one row per key with no player attached, so that callers who use
 * the same key add to the same value. An increment writes the row and then answers through
 * ReadOne, so its reply has the same form as reading that one counter.
 */
#include "server/api/Counters.h"

namespace server {

namespace {

Document Describe(const Row& row) {
    return {{"id", row.Number(0)},
            {"counter_key", row.Text(1)},
            {"counter_value", row.Number(2)},
            {"created_on", row.Number(3)}};
}

Document ReadOne(const Call& call, const std::string& key) {
    const auto row = call.store.First("SELECT id, key, value, created_on FROM counters WHERE key = ?", {key});
    // A key without a row reads as zero, with no id or creation time, and reading it does not
    // create the row.
    return {{"counter", row ? Describe(*row) : Document{{"counter_key", key}, {"counter_value", 0}}}};
}

} // namespace

Document ReadCounters(const Call& call) {
    if (const auto key = OptionalTextOf(call.Body(), "counter_key")) {
        return ReadOne(call, *key);
    }
    Document counters = Document::object();
    for (const Row& row : call.store.Run("SELECT id, key, value, created_on FROM counters ORDER BY id")) {
        counters[row.Text(1)] = Describe(row);
    }
    return {{"success", true}, {"counters", std::move(counters)}};
}

Document IncrementCounter(const Call& call) {
    const Document body = call.Body();
    const std::string key = TextOf(body, "counter_key");
    // The first increment becomes the value of a new row. Later ones add to it and leave
    // created_on alone, so 5 and then 3 give 8.
    const auto counter = call.store.First("INSERT INTO counters (key, value, created_on) VALUES (?1, ?2, ?3)"
                                          " ON CONFLICT DO UPDATE SET value = value + ?2 RETURNING value",
                                          {key, NumberOf(body, "increment"), call.now});
    // The limit is on the new total, not the increment: 2147483647 passes and one more does not.
    Require(std::in_range<int32_t>(counter.value().Number(0)));
    return ReadOne(call, key);
}

} // namespace server
