/*
 * Lets tasks run on with nobody awaiting them, or waits for one frame by frame. Forget and
 * CatchErrors each move the task into a coroutine that awaits it and catches its failure.
 */
#include "extensions/tasks/TaskExtensions.h"

namespace extensions {
namespace {

Task<> WarnOfFailure(Task<> task) {
    // This is read before the await, since afterwards the task is over in any case. A cancellation
    // that comes later is still warned of.
    const bool wasOver = task.IsDone();
    try {
        co_await task;
    } catch (const std::exception& error) {
        if (!wasOver || !dynamic_cast<const Cancelled*>(&error))
            Log::Warning("Fire and forget Task threw an exception: {} at {}", error.what(),
                         TypeName(typeid(error)));
    }
}

Task<> LogFailure(Task<> task) {
    try {
        co_await task;
    } catch (...) {
        Log::Exception(std::current_exception());
    }
}

} // namespace

void Forget(Task<> task) {
    WarnOfFailure(std::move(task)).Forget();
}

void CatchErrors(Task<> task) {
    LogFailure(std::move(task)).Forget();
}

Task<> AsEnumerator(Task<> task) {
    // Polling in place of awaiting keeps the task's failure from being rethrown here.
    while (!task.IsDone())
        co_await NextFrame();
}

} // namespace extensions
