#pragma once

#include "platform/Prelude.h"

namespace foundation {
struct FoundationConfiguration;
}

namespace platform {

class MailQueue;
class MailService;

/// Looks into the mailbox at once and then at intervals, for as long as the game runs.
class MailController final : public Object {
public:
    void ManualStart();
    /// Stops looking, and has the queue forget its mail and its consumers.
    void Cleanup();

protected:
    void Inject(Injector& inject) override;

private:
    Task<> Poll(CancellationToken token);

    Ref<MailService> _mailService;
    Ref<MailQueue> _mailQueue;
    std::shared_ptr<FoundationConfiguration> _configuration;
    CancellationSource _tokenSource;
};

} // namespace platform
