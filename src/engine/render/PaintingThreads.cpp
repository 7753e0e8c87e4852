/*
 * Runs submitted work on a fixed set of threads and queues the results for collection. Submit
 * fills one of two queues and wakes a thread; Serve takes a job, runs it without the lock and
 * appends a Finished, which TakeFinished hands out. One mutex guards the queues, the running count
 * and the last id.
 */
#include "engine/render/PaintingThreads.h"

namespace engine {

PaintingThreads::PaintingThreads(int threads) {
    for (int i = 0; i < std::max(threads, 1); ++i) {
        _threads.emplace_back([this](const std::stop_token& stop) { Serve(stop); });
    }
}

PaintingThreads::~PaintingThreads() {
    {
        // The queues must be emptied first: a stopped wait still returns true while there is a
        // job, so the threads would otherwise work through all that is left.
        const std::lock_guard lock(_mutex);
        _urgent.clear();
        _later.clear();
    }
    // All are told to stop before the first is joined, so they wind down together; clearing the
    // vector joins them.
    for (std::jthread& thread : _threads) {
        thread.request_stop();
    }
    _wake.notify_all();
    _threads.clear();
}

uint64_t PaintingThreads::Submit(std::weak_ptr<const void> owner, Work work, bool urgent) {
    uint64_t id = 0;
    {
        const std::lock_guard lock(_mutex);
        id = ++_lastID;
        (urgent ? _urgent : _later).push_back({id, std::move(owner), std::move(work)});
    }
    _wake.notify_one();
    return id;
}

std::optional<PaintingThreads::Finished> PaintingThreads::TakeFinished() {
    const std::lock_guard lock(_mutex);
    if (_finished.empty()) {
        return std::nullopt;
    }
    Finished finished = std::move(_finished.front());
    _finished.pop_front();
    return finished;
}

void PaintingThreads::AwaitAll() {
    std::unique_lock lock(_mutex);
    _settled.wait(lock, [&] { return _urgent.empty() && _later.empty() && _running == 0; });
}

void PaintingThreads::Serve(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    while (_wake.wait(lock, stop, [&] { return !_urgent.empty() || !_later.empty(); })) {
        std::deque<Job>& queue = _urgent.empty() ? _later : _urgent;
        Job job = std::move(queue.front());
        queue.pop_front();
        // Counted under the same lock that pops the job, so AwaitAll cannot see empty queues and a
        // zero count while the job is still running.
        ++_running;
        lock.unlock();

        Finished finished{.id = job.id};
        // Only asked whether the owner is gone: holding it here could make this thread its last owner.
        if (!job.owner.expired()) {
            try {
                finished.bitmap = job.work();
            } catch (const std::exception& error) {
                finished.bitmap = Bitmap({1, 1});
                finished.error = error.what();
            } catch (...) {
                finished.bitmap = Bitmap({1, 1});
                finished.error = "an unknown error was thrown";
            }
        }
        // What the work held is let go of here, outside the lock.
        job = {};

        lock.lock();
        --_running;
        _finished.push_back(std::move(finished));
        if (_urgent.empty() && _later.empty() && _running == 0) {
            _settled.notify_all();
        }
    }
}

} // namespace engine
