/*
 * Queues tasks by caller and lets a fixed set of threads take them in rotation, with one mutex
 * over all the shared state. Enqueue adds to a caller's queue, and Work takes the first caller in
 * line that NextTurn finds fit to run. If A queues three tasks and then B one, they are taken as
 * A, B, A, A.
 */
#include "server/http/FairWorkers.h"

#include <algorithm>

namespace server {

FairWorkers::FairWorkers(Limits limits) : _limits(limits) {
    for (size_t thread = 0; thread < _limits.threads; ++thread) {
        _threads.emplace_back([this] { Work(); });
    }
}

FairWorkers::~FairWorkers() {
    Shutdown();
}

bool FairWorkers::Enqueue(const std::string& caller, size_t bytes, Task task) {
    {
        const std::scoped_lock lock(_mutex);
        // Only waiting tasks count here; a task's bytes leave the total when a thread takes it.
        if (_stopping || _waiting >= _limits.waiting || _waitingBytes + bytes > _limits.waitingBytes) {
            return false;
        }
        const auto [found, added] = _callers.try_emplace(caller);
        if (found->second.waiting.size() >= _limits.waitingPerCaller) {
            return false;
        }
        if (added) {
            _turns.push_back(caller);
        }
        found->second.waiting.push_back({std::move(task), bytes});
        ++_waiting;
        _waitingBytes += bytes;
    }
    _changed.notify_one();
    return true;
}

void FairWorkers::Shutdown() {
    {
        const std::scoped_lock lock(_mutex);
        _stopping = true;
    }
    _changed.notify_all();
    for (std::thread& thread : _threads) {
        // Lets the destructor call this again after an explicit shutdown.
        if (thread.joinable()) {
            thread.join();
        }
    }
}

std::list<std::string>::iterator FairWorkers::NextTurn() {
    return std::ranges::find_if(_turns, [this](const std::string& name) {
        const Caller& caller = _callers.at(name);
        return !caller.waiting.empty() && caller.running < _limits.runningPerCaller;
    });
}

void FairWorkers::Work() {
    std::unique_lock lock(_mutex);
    while (true) {
        _changed.wait(lock, [this] { return (_stopping && _waiting == 0) || NextTurn() != _turns.end(); });
        const auto turn = NextTurn();
        // The wait ended with no turn to take, so the workers are stopping and nothing waits.
        if (turn == _turns.end()) {
            return;
        }
        const std::string name = *turn;
        // The caller goes to the back of the line.
        _turns.splice(_turns.end(), _turns, turn);
        Caller& caller = _callers.at(name);
        Job job = std::move(caller.waiting.front());
        caller.waiting.pop_front();
        ++caller.running;
        --_waiting;
        _waitingBytes -= job.bytes;

        lock.unlock();
        job.task();
        // Whatever the task captured is destroyed here, while the lock is not held.
        job = {};
        lock.lock();

        // The entry is still there, because a caller is erased only when none of its tasks runs.
        Caller& done = _callers.at(name);
        if (--done.running == 0 && done.waiting.empty()) {
            _callers.erase(name);
            _turns.remove(name);
        }
        // This may free a turn for the caller, or let every idle thread see that the work is over.
        _changed.notify_all();
    }
}

} // namespace server
