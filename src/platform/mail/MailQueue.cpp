#include "platform/mail/MailQueue.h"

namespace platform {

namespace {

InMailItem TakeFirst(std::deque<InMailItem>& queue) {
    InMailItem item = std::move(queue.front());
    queue.pop_front();
    return item;
}

} // namespace

void MailQueue::Inject(Injector& inject) {
    inject(_mailService);
}

void MailQueue::RegisterConsumer(const Ref<IMailConsumer>& consumer) {
    const MailTypes type = consumer->MailType();
    if (_mailConsumers.insert_or_assign(type, consumer).second) {
        Log::Info("Registering MailConsumer for {}", EnumName(type));
    } else {
        Log::Warning("Replacing MailConsumer for {}", EnumName(type));
    }
}

void MailQueue::RegisterConsumers(const std::vector<Ref<IMailConsumer>>& consumers) {
    for (const Ref<IMailConsumer>& consumer : consumers) {
        RegisterConsumer(consumer);
    }
}

Task<> MailQueue::ProcessMailItemsAsync(MailQueryResult result, CancellationToken token) {
    if (!result.mailData || result.mailData->mailItems.empty()) {
        co_return;
    }
    for (const InMailItem& item : result.mailData->mailItems) {
        EnqueueMailItem(item);
    }
    if (co_await RanToEnd(ProcessBatchedQueue(token))) {
        co_await RanToEnd(ProcessIndividualQueue(token));
    }
}

void MailQueue::EnqueueMailItem(InMailItem mailItem) {
    MailItemBody& body = mailItem.mailBody;
    if (body.oldMailType != MailItemBody::NO_OLD_MAIL_TYPE) {
        body.mailType = static_cast<MailTypes>(body.oldMailType);
    }
    const auto consumer = _mailConsumers.find(body.mailType);
    if (consumer == _mailConsumers.end()) {
        Log::Warning("No consumer registered for {}", EnumName(body.mailType));
        return;
    }
    auto& queue = consumer->second->IsBatchingSupported() ? _batchedQueue : _individualQueue;
    if (std::ranges::count(queue, mailItem.id, &InMailItem::id) == 0) {
        queue.push_back(std::move(mailItem));
    }
}

void MailQueue::Cleanup() {
    _batchedQueue.clear();
    _individualQueue.clear();
    _mailConsumers.clear();
}

Task<> MailQueue::ProcessBatchedQueue(CancellationToken token) {
    std::vector<int> handled;
    while (!_batchedQueue.empty()) {
        const InMailItem item = TakeFirst(_batchedQueue);
        if (co_await Consume(item, token)) {
            handled.push_back(item.id);
        }
    }
    token.ThrowIfCancelled();
    co_await _mailService->TagMailListReadAsync(handled, token);
}

Task<> MailQueue::ProcessIndividualQueue(CancellationToken token) {
    while (!_individualQueue.empty()) {
        const InMailItem item = TakeFirst(_individualQueue);
        if (co_await Consume(item, token)) {
            co_await _mailService->TagMailItemReadAsync(item.id, token);
        }
    }
}

Task<bool> MailQueue::Consume(InMailItem mailItem, CancellationToken token) {
    const int id = mailItem.id;
    if (!_handledIDs.contains(id) &&
        co_await _mailConsumers.at(mailItem.mailBody.mailType)->ProcessMailItemAsync(mailItem, token)) {
        _handledIDs.insert(id);
    }
    token.ThrowIfCancelled();
    co_return _handledIDs.contains(id);
}

void MailConsumerLoader::Inject(Injector& inject) {
    inject(_mailQueue);
    inject.All(_consumers);
}

void MailConsumerLoader::OnCreated() {
    _mailQueue->RegisterConsumers(_consumers);
}

} // namespace platform
