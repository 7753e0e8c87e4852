/*
 * Starts routines and tracks each under an id in `_running`, which maps the id to the source that
 * can cancel it. RunCoroutine adds the entry and Run removes it when the routine ends, so presence
 * in the map is what "running" means. Delays, sequences and concurrent lists are all built from
 * RunCoroutine, and a sequence watches the map to learn when to go on.
 */
#include "login/CoroutineManager.h"

namespace login {
namespace {

const RegisterComponent<CoroutineManager> REGISTERED;

/// The state of one delayed action, which the routine owns.
struct DelayedAction final : Object {
    // With a delay of 1 and frames of 0.4 seconds, `passed` goes 0.4, 0.8, 1.2, so the action runs
    // in the third frame. A repeating action then counts from 0 again, not from 0.2, and next runs
    // three frames later.
    Task<> Run(CancellationToken token) {
        float passed = 0;
        bool running = true;
        while (running) {
            passed += Time::Delta();
            if (passed >= delay) {
                if (once)
                    running = false;
                else
                    passed = 0;
                action();
            }
            // A single action ends the routine in the frame in which it ran, without waiting for
            // another.
            if (running)
                co_await NextFrame(token);
        }
    }

    std::function<void()> action;
    float delay = 0;
    bool once = true;
};

} // namespace

CoroutineManager::Handle CoroutineManager::RunCoroutine(Routine routine) {
    // Ids start at 1, so a default Handle, with id 0, matches no run.
    const int id = _nextID++;
    // The entry must exist before Run starts: a routine that finishes in its first step erases it
    // within that call, and the returned handle then already counts as ended.
    const CancellationToken token = _running[id].Token();
    Run(std::move(routine), id, token).Forget();
    return {id};
}

Task<> CoroutineManager::Run(Routine routine, int id, CancellationToken token) {
    // Erases the entry on a normal end, an exception or a cancellation alike. Without it a
    // sequence would wait forever on a routine that failed.
    const ScopeExit ended([this, id] { _running.erase(id); });
    co_await routine(token);
}

// A handle whose run has ended is ignored. Cancelling leaves the erasing to Run, once the routine
// has reacted to its token.
void CoroutineManager::EndCoroutine(Handle handle) {
    if (const auto found = _running.find(handle.id); found != _running.end())
        found->second.Cancel();
}

CoroutineManager::Routine CoroutineManager::ActionAfterDelay(std::function<void()> action, float delay,
                                                             bool once) {
    return [action = std::move(action), delay, once](CancellationToken token) {
        // Each run gets fresh state and a copy of the action, so one routine can be run several
        // times with separate timers.
        const auto state = std::make_shared<DelayedAction>();
        state->action = action;
        state->delay = delay;
        state->once = once;
        return state->Run(std::move(token));
    };
}

CoroutineManager::Handle CoroutineManager::RunActionAfterDelay(std::function<void()> action, float delay,
                                                               bool once) {
    return RunCoroutine(ActionAfterDelay(std::move(action), delay, once));
}

CoroutineManager::Routine CoroutineManager::PerformAllSequentially(std::vector<Routine> routines) {
    const Ref<CoroutineManager> self = this;
    return [self, routines = std::move(routines)](CancellationToken token) {
        return self->RunSequence(routines, std::move(token));
    };
}

Task<> CoroutineManager::RunSequence(std::vector<Routine> routines, CancellationToken token) {
    for (Routine& routine : routines) {
        const Handle handle = RunCoroutine(std::move(routine));
        // The next routine starts once this one has left the map, whether it finished, failed or
        // was cancelled. The token given here ends the wait; the routine being waited for has a
        // token of its own.
        co_await WaitUntil([this, handle] { return !IsRunning(handle); }, token);
    }
}

void CoroutineManager::RunCoroutinesSequentially(std::vector<Routine> routines, float delay) {
    // Without a delay the list starts within this call, with no timer routine in between.
    if (delay == 0) {
        RunCoroutine(PerformAllSequentially(std::move(routines)));
        return;
    }
    const Ref<CoroutineManager> self = this;
    RunActionAfterDelay(
        [self, routines = std::move(routines)] {
            // The runner may be gone by the time the delay is over, hence the check.
            if (self)
                self->RunCoroutine(self->PerformAllSequentially(routines));
        },
        delay, true);
}

// The first steps run in list order. The handles are dropped, so callers cannot stop these runs
// one by one.
void CoroutineManager::PerformAllConcurrently(std::vector<Routine> routines) {
    for (Routine& routine : routines)
        RunCoroutine(std::move(routine));
}

void CoroutineManager::RunCoroutinesConcurrently(std::vector<Routine> routines, float delay) {
    if (delay == 0) {
        PerformAllConcurrently(std::move(routines));
        return;
    }
    const Ref<CoroutineManager> self = this;
    RunActionAfterDelay(
        [self, routines = std::move(routines)] {
            if (self)
                self->PerformAllConcurrently(routines);
        },
        delay, true);
}

void CoroutineManager::StopCoroutines(const std::vector<Handle>& handles) {
    for (const Handle handle : handles)
        EndCoroutine(handle);
}

void CoroutineManager::OnGamesceneDestroyed() {
    for (const auto& [id, source] : _running)
        source.Cancel();
}

} // namespace login
