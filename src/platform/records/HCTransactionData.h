#pragma once

#include "platform/records/ReturnedData.h"

namespace platform {

/// The answer to earning or spending hard currency.
struct HCTransactionData final : PopulatedData<HCTransactionData> {
    static void Describe(Fields<HCTransactionData>& fields);

    uint32_t hc_transaction_id = 0;
    /// The server's own tally. The game goes by the balance in its save.
    int current_hc = 0;
};

} // namespace platform
