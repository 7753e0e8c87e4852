#include "engine/task/Loop.h"

#include "engine/task/Log.h"

#include <mutex>

namespace engine {
namespace {

constexpr double MAX_DELTA = 0.1;

struct FrameClocks {
    float delta = 0;
    float unscaledDelta = 0;
    float scale = 1;
    double now = 0;
    double sinceStartup = 0;
    int64_t frameCount = 0;
};

Loop* current = nullptr;
FrameClocks clocks;

std::mutex postedMutex;
std::vector<std::function<void()>> posted;

std::vector<std::function<void()>> TakePosted() {
    const std::lock_guard lock(postedMutex);
    return std::exchange(posted, {});
}

/// Whether this thread turns the frames.
thread_local bool turnsFrames = false;

/// Hands out the memory of one kind of thing again once it is freed: the waits for a frame are made and ended
/// by the hundred every frame. Only the thread that turns the frames keeps and reuses it; memory let go of on
/// another goes back to the heap. What it keeps is never given back: no more than the most that were ever
/// waiting at once, and at most `KEPT`.
template <class T>
struct Recycled {
    using value_type = T;
    static constexpr size_t KEPT = 4096;

    Recycled() = default;
    template <class U>
    Recycled(const Recycled<U>&) {}

    static std::vector<T*>& Free() {
        static auto* free = new std::vector<T*>;
        return *free;
    }
    T* allocate(size_t count) {
        std::vector<T*>& free = Free();
        if (count != 1 || !turnsFrames || free.empty())
            return std::allocator<T>().allocate(count);
        T* block = free.back();
        free.pop_back();
        return block;
    }
    void deallocate(T* block, size_t count) {
        std::vector<T*>& free = Free();
        if (count == 1 && turnsFrames && free.size() < KEPT)
            free.push_back(block);
        else
            std::allocator<T>().deallocate(block, count);
    }
    template <class U>
    bool operator==(const Recycled<U>&) const {
        return true;
    }
};

} // namespace

float Time::Delta() {
    return clocks.delta;
}

float Time::UnscaledDelta() {
    return clocks.unscaledDelta;
}

double Time::Now() {
    return clocks.now;
}

double Time::SinceStartup() {
    return clocks.sinceStartup;
}

int64_t Time::FrameCount() {
    return clocks.frameCount;
}

float Time::Scale() {
    return clocks.scale;
}

void Time::SetScale(float scale) {
    clocks.scale = scale;
}

class Loop::PolledWait final : public detail::TaskState {
public:
    PolledWait(std::function<bool()> isOver, CancellationToken token)
        : _isOver(std::move(isOver)), _token(std::move(token)) {
        // The token has just been copied, which brought its state into the cache; one cancelled already is
        // looked at again on the first poll, which ends the wait.
        if (!_token.IsCancelled())
            _standingSince = CancellationToken::CancellationsSoFar();
    }

    void Poll() {
        std::exception_ptr error;
        try {
            if (!StillStands())
                error = std::make_exception_ptr(Cancelled());
            else if (!_isOver())
                return;
        } catch (...) {
            error = std::current_exception();
        }
        Finish(error);
    }

private:
    /// Whether the token is not cancelled. While nothing anywhere has been cancelled since it was last seen
    /// standing, its state, which lies apart in memory, is not read again.
    bool StillStands() {
        const uint64_t now = CancellationToken::CancellationsSoFar();
        if (_standingSince == now)
            return true;
        if (_token.IsCancelled())
            return false;
        _standingSince = now;
        return true;
    }

    std::function<bool()> _isOver;
    CancellationToken _token;
    /// The count of cancellations at which the token was last seen standing; none while it has not been.
    uint64_t _standingSince = NOT_SEEN;
    static constexpr uint64_t NOT_SEEN = ~uint64_t{0};
};

Loop::Loop() {
    if (current)
        throw std::logic_error("There is a frame loop already");
    current = this;
    turnsFrames = true;
    clocks = {};
}

Loop::~Loop() {
    RemoveDestroyed();
    detail::Frame::UnwindWhere([](const Object*) { return true; });
    RemoveDestroyed();
    TakePosted();
    current = nullptr;
    turnsFrames = false;
}

Loop& Loop::Current() {
    if (!current)
        throw std::logic_error("There is no frame loop");
    return *current;
}

bool Loop::Exists() {
    return current != nullptr;
}

void Loop::Post(std::function<void()> action) {
    const std::lock_guard lock(postedMutex);
    posted.push_back(std::move(action));
}

void Loop::Step(double seconds) {
    ++clocks.frameCount;
    clocks.unscaledDelta = static_cast<float>(seconds);
    clocks.delta = static_cast<float>(std::min(seconds, MAX_DELTA)) * clocks.scale;
    clocks.now += clocks.delta;
    clocks.sinceStartup += seconds;
    Clock::Pass(seconds, false);

    for (const auto& action : TakePosted())
        Guarded(action);
    for (PhaseWork& phase : _phases) {
        Poll(phase.waits);
        phase.event.RaiseGuarded();
    }
    RemoveDestroyed();
}

void Loop::Skip(double seconds) {
    clocks.sinceStartup += seconds;
    Clock::Pass(seconds, true);
}

void Loop::RemoveDestroyed() {
    while (!_destroyed.empty())
        Object::Remove(std::exchange(_destroyed, {}));
}

Task<> Loop::Wait(Phase phase, std::function<bool()> isOver, CancellationToken token) {
    auto wait = std::allocate_shared<PolledWait>(Recycled<PolledWait>(), std::move(isOver), std::move(token));
    _phases[static_cast<size_t>(phase)].waits.push_back(wait);
    return Task<>(std::move(wait));
}

void Loop::RemoveLater(Object::Objects objects) {
    _destroyed.insert(_destroyed.end(), objects.begin(), objects.end());
}

void Loop::Poll(std::vector<std::weak_ptr<PolledWait>>& waits) {
    // Waits that begin during the pass are appended, and left for the next.
    const size_t count = waits.size();
    for (size_t i = 0; i < count; ++i) {
        if (const auto wait = waits[i].lock()) {
            wait->Poll();
            if (wait->IsDone())
                waits[i].reset();
        }
    }
    std::erase_if(waits, [](const auto& wait) { return wait.expired(); });
}

} // namespace engine
