#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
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

    /// As `ForEach`, but returns at once, while the threads take the indices in order: the caller goes
    /// on with what needs them one at a time, through `Await`. `work` must last until `Finish`, which
    /// must come before the next loop.
    void Start(size_t count, const std::function<void(size_t index, int worker)>& work);
    /// Returns once the call for `index` of the loop started has returned. One that no thread has begun
    /// is made here, unless a call has failed: then it is left out, and `Finish` throws.
    void Await(size_t index);
    /// Makes here what no thread has begun, and returns once every call has, as `ForEach` does. Nothing
    /// when no loop is started.
    void Finish();

private:
    enum class State : uint8_t { Waiting, Begun, Done };

    void Serve(int worker, const std::stop_token& stop);
    /// Takes indices until none are left.
    void Take(int worker);
    /// With the lock held and `index` waiting: makes it, and marks it done.
    void Make(size_t index, int worker, std::unique_lock<std::mutex>& lock);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::condition_variable _done;
    /// Raised for each loop, which wakes the threads.
    size_t _round = 0;
    const std::function<void(size_t, int)>* _work = nullptr;
    size_t _count = 0;
    size_t _next = 0;
    /// By index of the present loop.
    std::vector<State> _states;
    /// Whether the caller waits in `Await` for a call to end.
    bool _awaiting = false;
    /// Threads at work on the present loop.
    int _busy = 0;
    std::exception_ptr _error;
    /// Last, so that the threads stop before what they use is gone.
    std::vector<std::jthread> _threads;
};

} // namespace engine
