#pragma once

#include "platform/records/MailItem.h"
#include "platform/records/ReturnedData.h"

namespace platform {

/// The player's unread mail.
struct MailboxData final : ReturnedData {
    /// Reads a mail in the present format or in either legacy one. Throws `JsonError` when it is in none.
    static InMailItem DeserializeInMailItem(const Json& mailItem);

    std::vector<InMailItem> mailItems;

protected:
    void Read(const Json& document) override;
    Errors UnreadableCode() const override { return Errors::ERROR_MAILITEM_NOT_FOUND; }
};

} // namespace platform
