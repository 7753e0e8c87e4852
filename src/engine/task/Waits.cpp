/*
 * Turns waiting into tasks. The timed and conditional waits start no coroutine of their own: they
 * wrap a test in a closure and hand it to the current Loop under a phase, which fixes when in the
 * frame it is made. WhenAll and WhenAny share Join, a task state that watches other tasks and
 * finishes itself. RanToEnd and Finally are coroutines, because they must act on how the awaited
 * task ended.
 */
#include "engine/task/Waits.h"

#include "engine/task/Log.h"
#include "engine/task/Loop.h"

namespace engine {
namespace {

/// A task that ends with others.
class Join final : public detail::ValueState<int> {
public:
    // Tasks that have ended already are counted here, and the loop stops once that settles the
    // outcome. For WhenAny over a pending, an ended and a pending task, the first is watched, the
    // second finishes the join with 1, and the third is not watched at all.
    static Task<int> Start(std::vector<Task<>> tasks, bool needsAll) {
        const auto join = std::make_shared<Join>();
        join->_remaining = needsAll ? tasks.size() : 1;
        // A copy, because finishing the join inside the loop empties `_tasks` while `tasks` is
        // still being walked.
        join->_tasks = tasks;
        for (size_t i = 0; i < tasks.size() && !join->IsDone(); ++i) {
            if (tasks[i].IsDone())
                join->Count(i);
            else
                tasks[i].State()->Watch(join);
        }
        return Task<int>(join);
    }

private:
    void OnWatchedDone(TaskState& ended) override {
        const auto task =
            std::ranges::find_if(_tasks, [&](const Task<>& t) { return t.State().get() == &ended; });
        if (task != _tasks.end())
            Count(task - _tasks.begin());
    }

    // With the list empty, a task that ends later is not found by `OnWatchedDone`, so it cannot
    // count again.
    void OnFinished() override { _tasks.clear(); }

    void Count(size_t index) {
        // Set before `Finish`, which resumes those who will read it. A default `Task<>` has no
        // state, hence the null test below.
        value = static_cast<int>(index);
        const auto state = _tasks[index].State();
        if (state && state->Error())
            Finish(state->TakeError());
        else if (--_remaining == 0)
            Finish();
    }

    std::vector<Task<>> _tasks;
    size_t _remaining = 0;
};

// Both clock and frame are read at the call, not at the first test. Comparing frames makes even
// zero or negative seconds last until a later frame.
Task<> DelayOn(double (*clock)(), float seconds, CancellationToken token) {
    // The allowance keeps a whole number of frames from costing one more through rounding.
    const auto hasPassed = [clock, due = clock() + seconds - 1e-5, frame = Time::FrameCount()] {
        return Time::FrameCount() > frame && clock() >= due;
    };
    return WaitUntil(hasPassed, std::move(token));
}

} // namespace

Task<> NextFrame(CancellationToken token) {
    return DelayFrames(1, std::move(token));
}

Task<> DelayFrames(int frames, CancellationToken token) {
    // Asked for 3 in frame 100, this is due in frame 103; asked for 0 or less, in frame 101.
    const auto hasPassed = [due = Time::FrameCount() + std::max(frames, 1)] {
        return Time::FrameCount() >= due;
    };
    return Loop::Current().Wait(Phase::Frames, hasPassed, std::move(token));
}

Task<> EndOfFrame(CancellationToken token) {
    return Loop::Current().Wait(Phase::EndOfFrame, [] { return true; }, std::move(token));
}

Task<> Delay(float seconds, CancellationToken token) {
    return DelayOn(Time::Now, seconds, std::move(token));
}

Task<> DelayUnscaled(float seconds, CancellationToken token) {
    return DelayOn(Time::SinceStartup, seconds, std::move(token));
}

Task<> WaitUntil(std::function<bool()> condition, CancellationToken token) {
    return Loop::Current().Wait(Phase::Conditions, std::move(condition), std::move(token));
}

Task<> WaitWhile(std::function<bool()> condition, CancellationToken token) {
    return WaitUntil([condition = std::move(condition)] { return !condition(); }, std::move(token));
}

Task<> WhenAll(std::vector<Task<>> tasks) {
    // A join over nothing would have no task to finish it, so an empty list gives a finished task
    // instead.
    return tasks.empty() ? Task<>() : Task<>(Join::Start(std::move(tasks), true));
}

Task<int> WhenAny(std::vector<Task<>> tasks) {
    if (tasks.empty())
        throw std::invalid_argument("WhenAny needs at least one task");
    return Join::Start(std::move(tasks), false);
}

Task<bool> RanToEnd(Task<> task) {
    try {
        co_await task;
    } catch (const Cancelled&) {
        // Only cancellation becomes false; other errors pass on to whoever awaits this.
        co_return false;
    }
    co_return true;
}

Task<> Finally(Task<> task, std::function<Task<>()> cleanUp) {
    std::exception_ptr error;
    try {
        co_await task;
    } catch (...) {
        // Kept for later because `co_await` is not allowed inside a handler.
        error = std::current_exception();
    }
    // Stops here when the caller is being unwound, for then nothing is left to clean.
    co_await Task<>();
    // If the clean-up throws, its error goes out and the one kept above is not rethrown.
    co_await cleanUp();
    if (error)
        std::rethrow_exception(error);
}

ScopeExit::~ScopeExit() {
    if (!_action)
        return;
    // A destructor is noexcept by default, so an exception that escaped it would end the program.
    Guarded([this] {
        try {
            _action();
        } catch (const MissingReference&) {
            // What was to be tidied has gone already.
        }
    });
}

} // namespace engine
