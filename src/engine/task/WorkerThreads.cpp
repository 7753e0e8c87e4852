/*
 * Shares the indices of one loop between the calling thread and the workers. Start publishes the
 * loop under the mutex and raises `_round`; each worker that sees a new round runs Take, which
 * hands out indices through `_next`. Await and Finish let the caller make indices too, as worker
 * 0, so Start, Await and Finish belong to one calling thread. The mutex guards the bookkeeping but
 * is released while the work itself runs.
 */
#include "engine/task/WorkerThreads.h"

namespace engine {

WorkerThreads::WorkerThreads(int threads) {
    for (int worker = 1; worker <= threads; ++worker)
        _threads.emplace_back([this, worker](const std::stop_token& stop) { Serve(worker, stop); });
}

WorkerThreads::~WorkerThreads() {
    try {
        Finish();
    } catch (...) {
        // Nobody is left to hear of it.
    }
    // Every thread is asked to stop before the destructor of any `std::jthread` joins it.
    for (std::jthread& thread : _threads)
        thread.request_stop();
    _wake.notify_all();
}

void WorkerThreads::ForEach(size_t count, const std::function<void(size_t, int)>& work) {
    if (count == 0)
        return;
    if (_threads.empty()) {
        for (size_t i = 0; i < count; ++i)
            work(i, 0);
        return;
    }
    Start(count, work);
    Finish();
}

void WorkerThreads::Start(size_t count, const std::function<void(size_t, int)>& work) {
    // This rethrows an error left by the loop before, and then the new one is not started.
    Finish();
    {
        const std::scoped_lock lock(_mutex);
        _work = &work;
        _count = count;
        _next = 0;
        _states.assign(count, State::Waiting);
        _error = nullptr;
        ++_round;
    }
    // Without threads nothing runs yet: the indices are made in `Await` or `Finish`.
    if (count > 0 && !_threads.empty())
        _wake.notify_all();
}

void WorkerThreads::Await(size_t index) {
    std::unique_lock lock(_mutex);
    if (index >= _count)
        throw std::out_of_range("no such index in the loop");
    // `_next` stays where it is. If it is 1 and the caller makes index 2 here, `Take` later
    // reaches 2, finds it no longer waiting and passes over it.
    if (_states[index] == State::Waiting) {
        if (_error)
            _states[index] = State::Done;
        else
            Make(index, 0, lock);
        return;
    }
    _awaiting = true;
    _done.wait(lock, [&] { return _states[index] == State::Done; });
    _awaiting = false;
}

void WorkerThreads::Finish() {
    if (!_work)
        return;
    Take(0);
    // A thread that has yet to wake is not waited for: once every index is taken, only those at work are.
    std::unique_lock lock(_mutex);
    // A thread that wakes late finds `_next` at `_count` and leaves without touching `_work`.
    _done.wait(lock, [this] { return _busy == 0; });
    _work = nullptr;
    _count = 0;
    _next = 0;
    _states.clear();
    // The exchange clears the error, so it is thrown once.
    if (_error)
        std::rethrow_exception(std::exchange(_error, nullptr));
}

void WorkerThreads::Serve(int worker, const std::stop_token& stop) {
    size_t seen = 0;
    while (true) {
        {
            std::unique_lock lock(_mutex);
            // False only when a stop is asked for and no new round is there. A round raised before
            // this wait is still noticed, since the numbers are compared first.
            if (!_wake.wait(lock, stop, [&] { return _round != seen; }))
                return;
            seen = _round;
        }
        Take(worker);
    }
}

void WorkerThreads::Take(int worker) {
    std::unique_lock lock(_mutex);
    ++_busy;
    while (_next < _count && !_error) {
        const size_t index = _next++;
        // The caller may have made it already, awaiting it before any thread came to it.
        if (_states[index] == State::Waiting)
            Make(index, worker, lock);
    }
    if (--_busy == 0)
        _done.notify_all();
}

// Returns with the lock held on both paths, as `Take` goes straight on to read `_next`.
void WorkerThreads::Make(size_t index, int worker, std::unique_lock<std::mutex>& lock) {
    _states[index] = State::Begun;
    lock.unlock();
    try {
        (*_work)(index, worker);
    } catch (...) {
        lock.lock();
        if (!_error)
            _error = std::current_exception();
        _states[index] = State::Done;
        _done.notify_all();
        return;
    }
    lock.lock();
    _states[index] = State::Done;
    if (_awaiting)
        _done.notify_all();
}

} // namespace engine
