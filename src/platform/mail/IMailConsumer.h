#pragma once

#include "platform/records/MailItem.h"

namespace platform {

/// The game's handler of one type of mail.
class IMailConsumer {
public:
    virtual ~IMailConsumer() = default;

    virtual MailTypes MailType() const = 0;
    /// Batched mails are handled before the others, and marked read together.
    virtual bool IsBatchingSupported() const = 0;
    /// True when the mail has been handled. Otherwise it stays unread, and comes back with the next check.
    virtual Task<bool> ProcessMailItemAsync(InMailItem mailItem, CancellationToken token) = 0;
};

} // namespace platform
