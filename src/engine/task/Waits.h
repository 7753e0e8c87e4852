#pragma once

#include "engine/task/Task.h"

namespace engine {

// Every wait here really waits, even for no time or for what is true already. One whose token is
// cancelled throws `Cancelled` when the loop next comes to it.

/// Resumes early in the next frame, before delays and conditions are looked at.
Task<> NextFrame(CancellationToken token = {});
Task<> DelayFrames(int frames, CancellationToken token = {});
/// Resumes after the late updates and layout, before destroyed objects are removed.
Task<> EndOfFrame(CancellationToken token = {});
/// Waits for seconds of scaled frame time, and at least until the next frame.
Task<> Delay(float seconds, CancellationToken token = {});
Task<> DelayUnscaled(float seconds, CancellationToken token = {});
/// Tests the condition once a frame, for as long as someone holds the task and the token stands. It
/// may therefore capture the awaiting task's locals by reference.
Task<> WaitUntil(std::function<bool()> condition, CancellationToken token = {});
Task<> WaitWhile(std::function<bool()> condition, CancellationToken token = {});

/// Ends when all have, or with the first error. The results can then be read from the tasks.
Task<> WhenAll(std::vector<Task<>> tasks);
/// Ends as the first to end does, and gives its index.
Task<int> WhenAny(std::vector<Task<>> tasks);

/// Awaits a task that takes no token. Cancelling ends the wait, and leaves the task running.
template <class T>
Task<T> WithCancellation(Task<T> task, CancellationToken token) {
    co_await WhenAny({task, WaitUntil([] { return false; }, token)});
    co_return task.Result();
}

/// False when the task was cancelled, in place of the exception.
Task<bool> RanToEnd(Task<> task);

/// Runs `cleanUp`, which may wait too, however `task` ends; then passes on what `task` threw.
Task<> Finally(Task<> task, std::function<Task<>()> cleanUp);

/// Runs a closure on every way out of a scope, cancellation included.
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(std::function<void()> action) : _action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit();

    void Dismiss() { _action = nullptr; }

private:
    std::function<void()> _action;
};

} // namespace engine
