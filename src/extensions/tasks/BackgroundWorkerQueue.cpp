/*
 * Runs queued work on another thread and hands each result back in a frame. Enqueue starts the
 * first item, and RunWorkerCompleted then polls the worker, completes the item and starts the
 * next.
 */
#include "extensions/tasks/BackgroundWorkerQueue.h"

#include "engine/task/Pace.h"

namespace extensions {

void BackgroundWorkerQueue::Enqueue(std::any argument, std::function<std::any(std::any)> doWork,
                                    std::function<void(std::any)> onComplete) {
    _items.push_back({std::move(argument), std::move(doWork), std::move(onComplete)});
    // The running item stays in the queue until it is completed, so a size of one means that
    // nothing was running. An item added from within onComplete just waits for its turn.
    if (_items.size() == 1) {
        Loop::Current().On(Phase::Input).AddUnique(this, &BackgroundWorkerQueue::RunWorkerCompleted);
        DoNextTask();
    }
}

void BackgroundWorkerQueue::DoNextTask() {
    if (_items.empty())
        return;
    _worker = std::async(std::launch::async,
                         [doWork = _items.front().doWork, argument = _items.front().doWorkArgument] {
                             return doWork ? doWork(argument) : std::any();
                         });
}

void BackgroundWorkerQueue::RunWorkerCompleted() {
    // get() empties the future, so an idle queue returns here in each frame.
    if (!_worker.valid())
        return;
    // A stepped frame takes no real time: the work is done by the next frame, however busy the machine.
    if (!Pace::IsReal())
        _worker.wait();
    else if (_worker.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // get() rethrows what the work threw. The guard keeps that from skipping the removal below,
    // without which the queue would stand still.
    Guarded([this] {
        std::any result = _worker.get();
        if (const auto& onComplete = _items.front().onComplete)
            onComplete(std::move(result));
    });
    _items.pop_front();
    DoNextTask();
}

} // namespace extensions
