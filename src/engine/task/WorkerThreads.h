#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A few threads that share out one loop at a time with the thread that asks, for work that a frame waits
/// for. With no threads of its own the asking thread does all of it, in order.
class WorkerThreads {
public:
    /// `threads` besides the one that calls `ForEach`; none is allowed.
    explicit WorkerThreads(int threads);
    /// Waits for the loop that is running, if one is.
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    /// Threads besides the caller.
    int Count() const { return static_cast<int>(_threads.size()); }
    /// Calls `work(index, worker)` once for each index below `count`, on any of the threads, and returns
    /// once every call has. `worker` is 0 on the calling thread and from 1 on the others, so that each
    /// can keep what it makes apart. What a call throws is thrown here, once the others have ended; the
    /// indices not yet begun are then left out.
    void ForEach(size_t count, const std::function<void(size_t index, int worker)>& work);

private:
    void Serve(int worker, const std::stop_token& stop);
    /// Takes indices until none are left.
    void Take(int worker);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::condition_variable _done;
    /// Raised for each loop, which wakes the threads.
    size_t _round = 0;
    const std::function<void(size_t, int)>* _work = nullptr;
    size_t _count = 0;
    size_t _next = 0;
    /// Threads at work on the present loop.
    int _busy = 0;
    std::exception_ptr _error;
    /// Last, so that the threads stop before what they use is gone.
    std::vector<std::jthread> _threads;
};

} // namespace engine
