#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace server {

/// A few threads that run tasks for callers. Each caller's tasks run in the order that they came, the
/// callers take turns, and no more than a few of one caller's run at once. So a caller that asks a lot
/// waits behind itself, and not the others behind it.
class FairWorkers {
public:
    struct Limits {
        size_t threads = 4;
        /// Tasks of one caller that run at once.
        size_t runningPerCaller = 2;
        /// Tasks that wait, of one caller and in all, and the bytes that they hold in all.
        size_t waitingPerCaller = 16;
        size_t waiting = 256;
        size_t waitingBytes = 64 << 20;
    };
    using Task = std::function<void()>;

    explicit FairWorkers(Limits limits);
    /// Runs the tasks that wait.
    ~FairWorkers();
    FairWorkers(const FairWorkers&) = delete;
    FairWorkers& operator=(const FairWorkers&) = delete;

    /// Takes a task that holds `bytes`. False, and the task is dropped unrun, when the caller has too many
    /// waiting already, or all the callers together have, or the workers have been shut down.
    bool Enqueue(const std::string& caller, size_t bytes, Task task);

    /// Runs the tasks that wait, and then ends the threads. Nothing more is taken.
    void Shutdown();

private:
    struct Job {
        Task task;
        size_t bytes = 0;
    };
    struct Caller {
        std::deque<Job> waiting;
        size_t running = 0;
    };

    void Work();
    /// The caller whose turn it is and who may run one more task, if any; the lock is held.
    std::list<std::string>::iterator NextTurn();

    Limits _limits;
    std::mutex _mutex;
    std::condition_variable _changed;
    std::unordered_map<std::string, Caller> _callers;
    /// The callers that have tasks waiting or running, the next to be served first.
    std::list<std::string> _turns;
    size_t _waiting = 0;
    size_t _waitingBytes = 0;
    bool _stopping = false;
    std::vector<std::thread> _threads;
};

} // namespace server
