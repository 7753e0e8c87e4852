#pragma once

#include "engine/render/Bitmap.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {

/// Paints on threads of its own, so that one slow painting holds up no frame. The main thread hands
/// work in and collects what is done; nothing here touches a texture or the renderer, and the work
/// must touch nothing that only the main thread may.
class PaintingThreads {
public:
    using Work = std::function<Bitmap()>;

    struct Finished {
        uint64_t id = 0;
        /// Nothing when the work was dropped because its owner had gone.
        std::optional<Bitmap> bitmap;
        /// What the work threw, with a blank bitmap; empty when it succeeded.
        std::string error;
    };

    explicit PaintingThreads(int threads);
    /// Drops the work that has not begun, and waits for the rest.
    ~PaintingThreads();
    PaintingThreads(const PaintingThreads&) = delete;
    PaintingThreads& operator=(const PaintingThreads&) = delete;

    /// Work whose `owner` has gone by the time a thread is free for it is dropped unpainted. Urgent
    /// work goes before the rest, and each kind in the order it came.
    uint64_t Submit(std::weak_ptr<const void> owner, Work work, bool urgent);
    /// The oldest result that has not been taken, dropped work included.
    std::optional<Finished> TakeFinished();
    /// Returns once every piece of work submitted so far has finished or been dropped.
    void AwaitAll();

private:
    struct Job {
        uint64_t id;
        std::weak_ptr<const void> owner;
        Work work;
    };

    void Serve(const std::stop_token& stop);

    std::mutex _mutex;
    std::condition_variable_any _wake;
    std::condition_variable _settled;
    std::deque<Job> _urgent;
    std::deque<Job> _later;
    std::deque<Finished> _finished;
    size_t _running = 0;
    uint64_t _lastID = 0;
    /// Last, so that the threads stop before what they use is gone.
    std::vector<std::jthread> _threads;
};

} // namespace engine
