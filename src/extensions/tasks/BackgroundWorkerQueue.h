#pragma once

#include "extensions/Prelude.h"

#include <any>
#include <deque>
#include <future>

namespace extensions {

struct BackgroundWorkerQueueItem {
    std::any doWorkArgument;
    /// Runs on another thread, so it must not touch the game. Optional.
    std::function<std::any(std::any)> doWork;
    /// Runs in a frame, with the result. Optional.
    std::function<void(std::any)> onComplete;
};

/// Runs pieces of work in the background, strictly one after another: each is completed before the next
/// begins. Work that throws is logged in place of being completed. Freeing the queue waits for the piece
/// that is running, and drops the rest.
class BackgroundWorkerQueue final : public Object {
public:
    void Enqueue(std::any argument, std::function<std::any(std::any)> doWork,
                 std::function<void(std::any)> onComplete);

private:
    void DoNextTask();
    void RunWorkerCompleted();

    /// Only the main thread touches these; the worker is handed a copy of its item.
    std::deque<BackgroundWorkerQueueItem> _items;
    std::future<std::any> _worker;
};

} // namespace extensions
