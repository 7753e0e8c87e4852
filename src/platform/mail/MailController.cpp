#include "platform/mail/MailController.h"

#include "foundation/data/FoundationConfiguration.h"
#include "platform/mail/MailQueue.h"

namespace platform {

void MailController::Inject(Injector& inject) {
    inject(_mailService, _mailQueue, _configuration);
}

void MailController::ManualStart() {
    Poll(_tokenSource.Token()).Forget();
}

void MailController::Cleanup() {
    _tokenSource.Renew();
    _mailQueue->Cleanup();
}

Task<> MailController::Poll(CancellationToken token) {
    const float period = std::trunc(_configuration->checkMailFrequency);
    while (!token.IsCancelled()) {
        if (_mailQueue->IsReady()) {
            const MailQueryResult result = co_await _mailService->CheckMailBoxAsync(token);
            if (result.success) {
                co_await _mailQueue->ProcessMailItemsAsync(result, token);
            }
        }
        co_await Delay(period, token);
    }
}

} // namespace platform
