#pragma once

#include "platform/records/ReturnedData.h"

namespace platform {

/// A named number that all players share.
struct PublicCounter {
    static void Describe(Fields<PublicCounter>& fields);

    std::string counter_key;
    int counter_value = 0;
    int64_t created_on = 0;
    int id = 0;
};

/// The answer about one counter, which the server may file under any key.
struct PublicCounterData final : ReturnedData {
    PublicCounter counter;

protected:
    void Read(const Json& document) override;
};

struct PublicCountersListData final : PopulatedData<PublicCountersListData> {
    static void Describe(Fields<PublicCountersListData>& fields);

    /// 0 for a counter that does not exist.
    int GetCounterValue(const std::string& counterKey) const;

    bool success = false;
    std::string message;
    std::map<std::string, PublicCounter> counters;
};

} // namespace platform
