#pragma once

#include "platform/mail/IMailConsumer.h"
#include "platform/mail/MailService.h"

namespace platform {

/// Hands each mail of a mailbox answer to the consumer of its type, one at a time, and marks it read.
class MailQueue final : public Object {
public:
    bool IsReady() const { return !_mailConsumers.empty(); }
    /// Of two consumers of one type, the later is kept.
    void RegisterConsumer(const Ref<IMailConsumer>& consumer);
    void RegisterConsumers(const std::vector<Ref<IMailConsumer>>& consumers);

    /// Ends quietly when it is cancelled.
    Task<> ProcessMailItemsAsync(MailQueryResult result, CancellationToken token);
    /// A mail that no consumer takes is skipped, and stays unread.
    void EnqueueMailItem(InMailItem mailItem);

    /// Forgets the queued mail and the consumers.
    void Cleanup();

protected:
    void Inject(Injector& inject) override;

private:
    Task<> ProcessBatchedQueue(CancellationToken token);
    Task<> ProcessIndividualQueue(CancellationToken token);
    Task<bool> Consume(InMailItem mailItem, CancellationToken token);

    Ref<MailService> _mailService;
    std::deque<InMailItem> _batchedQueue;
    std::deque<InMailItem> _individualQueue;
    std::map<MailTypes, Ref<IMailConsumer>> _mailConsumers;
    /// A mail comes back when marking it read has failed, and must not pay out twice.
    std::set<int> _handledIDs;
};

/// Registers every consumer of its context with the queue. Bind it eagerly, beside them.
class MailConsumerLoader final : public Object {
protected:
    void Inject(Injector& inject) override;
    void OnCreated() override;

private:
    Ref<MailQueue> _mailQueue;
    std::vector<Ref<IMailConsumer>> _consumers;
};

} // namespace platform
