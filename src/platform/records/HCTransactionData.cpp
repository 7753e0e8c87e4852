#include "platform/records/HCTransactionData.h"

namespace platform {

void HCTransactionData::Describe(Fields<HCTransactionData>& fields) {
    fields.Add("hc_transaction_id", &HCTransactionData::hc_transaction_id);
    fields.Add("current_hc", &HCTransactionData::current_hc);
}

} // namespace platform
