#include "platform/mail/MailService.h"

#include "platform/commands/ServerCommandFactory.h"

namespace platform {

void MailService::Inject(Injector& inject) {
    inject(_serverCommandFactory);
}

Task<MailQueryResult> MailService::CheckMailBoxAsync(CancellationToken token) {
    if (_isQueryingForMail) {
        co_return MailQueryResult();
    }
    _isQueryingForMail = true;
    const ScopeExit done([this] { _isQueryingForMail = false; });
    const CommandPtr command = _serverCommandFactory->CheckMailbox();
    co_await command->ExecuteAsync(token);
    co_return MailQueryResult{command->Status() == ServerCommandStatus::Success,
                              command->DataAs<MailboxData>()};
}

Task<> MailService::TagMailItemReadAsync(int mailID, CancellationToken token) {
    return _serverCommandFactory
        ->MarkAsRead(
            mailID, [](const CommandPtr&) { Log::Info("MailItem marked as read"); },
            [mailID](const CommandPtr&) { Log::Warning("Unable to mark MailItems as Read:{}", mailID); })
        ->ExecuteAsync(token);
}

Task<> MailService::TagMailListReadAsync(std::vector<int> mailIDList, CancellationToken token) {
    if (mailIDList.empty()) {
        return {};
    }
    const auto warn = [mailIDList](const CommandPtr&) {
        Log::Warning("Unable to mark MailItems as Read:{}", fmt::to_string(fmt::join(mailIDList, ",")));
    };
    return _serverCommandFactory
        ->MarkListAsRead(
            mailIDList, [](const CommandPtr&) { Log::Info("MailItems marked as read."); }, warn)
        ->ExecuteAsync(token);
}

Task<> MailService::CreateMail(OutMailItem outMailItem, CancellationToken token) {
    return _serverCommandFactory
        ->CreateMail(
            WriteJson(outMailItem).Dump(true), [](const CommandPtr&) { Log::Info("Send mail Success"); },
            [](const CommandPtr&) { Log::Info("Send mail failure"); })
        ->ExecuteAsync(token);
}

Task<> MailService::SendGiftMail(std::string recipientUserGameID, std::string senderName,
                                 std::string senderPicUrl, CancellationToken token) {
    const MailItemBody gift{.mailType = MailTypes::Gift,
                            .senderName = std::move(senderName),
                            .senderPicUrl = std::move(senderPicUrl)};
    return CreateMail({std::move(recipientUserGameID), gift}, token);
}

Task<bool> MailService::TryClaimCouponAsync(std::string couponCode, CancellationToken token) {
    const CommandPtr command = _serverCommandFactory->CouponRedeem(couponCode);
    co_await command->ExecuteAsync(token);
    co_return command->Status() == ServerCommandStatus::Success && !command->Data()->HasErrors();
}

} // namespace platform
