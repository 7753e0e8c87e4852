#pragma once

#include "login/Prelude.h"

namespace login {

/// Runs routines that the frame loop moves on a step a frame, and stops them, one or all.
///
/// A routine is made only when it is run, so it can be built, handed about and listed beforehand.
/// Every routine ends with the runner, or when `OnGamesceneDestroyed` stops them all.
class CoroutineManager final : public Component {
public:
    using Routine = std::function<Task<>(CancellationToken)>;

    /// Identifies one run of a routine.
    struct Handle {
        int id = 0;
        bool operator==(const Handle&) const = default;
    };

    /// Starts the routine; its first step runs now.
    Handle RunCoroutine(Routine routine);
    void EndCoroutine(Handle handle);

    /// Runs `action` once `delay` seconds of game time have passed, and again after as many more unless
    /// `once`. The frame in which it starts already counts.
    static Routine ActionAfterDelay(std::function<void()> action, float delay, bool once);
    Handle RunActionAfterDelay(std::function<void()> action, float delay, bool once);

    /// A routine that runs each of the list in turn, as a routine of its own on this runner.
    Routine PerformAllSequentially(std::vector<Routine> routines);
    void RunCoroutinesSequentially(std::vector<Routine> routines, float delay);
    void PerformAllConcurrently(std::vector<Routine> routines);
    void RunCoroutinesConcurrently(std::vector<Routine> routines, float delay);
    /// Stops the listed runs.
    void StopCoroutines(const std::vector<Handle>& handles);
    void OnGamesceneDestroyed();

    bool IsRunning(Handle handle) const { return _running.contains(handle.id); }

protected:
    void OnDestroy() override { OnGamesceneDestroyed(); }

private:
    Task<> Run(Routine routine, int id, CancellationToken token);
    Task<> RunSequence(std::vector<Routine> routines, CancellationToken token);

    std::map<int, CancellationSource> _running;
    int _nextID = 1;
};

} // namespace login
