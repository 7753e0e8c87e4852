#pragma once

#include "platform/records/MailboxData.h"

namespace platform {

class ServerCommandFactory;

/// What one look into the mailbox found.
struct MailQueryResult {
    bool success = true;
    /// Null when there was no answer.
    std::shared_ptr<MailboxData> mailData;
};

/// The mailbox's commands, as tasks.
class MailService final : public Object {
public:
    /// While another check is under way, ends at once with no data.
    Task<MailQueryResult> CheckMailBoxAsync(CancellationToken token);
    Task<> TagMailItemReadAsync(int mailID, CancellationToken token);
    Task<> TagMailListReadAsync(std::vector<int> mailIDList, CancellationToken token);
    Task<> CreateMail(OutMailItem outMailItem, CancellationToken token);
    Task<> SendGiftMail(std::string recipientUserGameID, std::string senderName, std::string senderPicUrl,
                        CancellationToken token);
    /// True when the code was good. Its gift then arrives as a mail.
    Task<bool> TryClaimCouponAsync(std::string couponCode, CancellationToken token);

protected:
    void Inject(Injector& inject) override;

private:
    Ref<ServerCommandFactory> _serverCommandFactory;
    bool _isQueryingForMail = false;
};

} // namespace platform
