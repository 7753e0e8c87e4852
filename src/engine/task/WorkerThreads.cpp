#include "engine/task/WorkerThreads.h"

namespace engine {

WorkerThreads::WorkerThreads(int threads) {
    for (int worker = 1; worker <= threads; ++worker)
        _threads.emplace_back([this, worker](const std::stop_token& stop) { Serve(worker, stop); });
}

WorkerThreads::~WorkerThreads() {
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
    {
        const std::scoped_lock lock(_mutex);
        _work = &work;
        _count = count;
        _next = 0;
        _error = nullptr;
        ++_round;
    }
    _wake.notify_all();
    Take(0);
    // A thread that has yet to wake is not waited for: once every index is taken, only those at work are.
    std::unique_lock lock(_mutex);
    _done.wait(lock, [this] { return _busy == 0; });
    _work = nullptr;
    _count = 0;
    _next = 0;
    if (_error)
        std::rethrow_exception(std::exchange(_error, nullptr));
}

void WorkerThreads::Serve(int worker, const std::stop_token& stop) {
    size_t seen = 0;
    while (true) {
        {
            std::unique_lock lock(_mutex);
            if (!_wake.wait(lock, stop, [&] { return _round != seen; }))
                return;
            seen = _round;
        }
        Take(worker);
    }
}

void WorkerThreads::Take(int worker) {
    std::unique_lock lock(_mutex);
    if (_next >= _count || _error)
        return;
    ++_busy;
    while (_next < _count && !_error) {
        const size_t index = _next++;
        lock.unlock();
        try {
            (*_work)(index, worker);
        } catch (...) {
            lock.lock();
            if (!_error)
                _error = std::current_exception();
            continue;
        }
        lock.lock();
    }
    if (--_busy == 0)
        _done.notify_one();
}

} // namespace engine
