#include "platform/records/CounterData.h"

namespace platform {

void PublicCounter::Describe(Fields<PublicCounter>& fields) {
    fields.Add("counter_key", &PublicCounter::counter_key);
    fields.Add("counter_value", &PublicCounter::counter_value);
    fields.Add("created_on", &PublicCounter::created_on);
    fields.Add("id", &PublicCounter::id);
}

void PublicCounterData::Read(const Json& document) {
    ReadRequiredErrors(document);
    for (const auto& [key, value] : document.Entries()) {
        if (key != "errors") {
            counter = ReadJson<PublicCounter>(value);
            return;
        }
    }
}

void PublicCountersListData::Describe(Fields<PublicCountersListData>& fields) {
    fields.Add("success", &PublicCountersListData::success);
    fields.Add("message", &PublicCountersListData::message);
    fields.Add("counters", &PublicCountersListData::counters);
}

int PublicCountersListData::GetCounterValue(const std::string& counterKey) const {
    const auto found = counters.find(counterKey);
    return found == counters.end() ? 0 : found->second.counter_value;
}

} // namespace platform
