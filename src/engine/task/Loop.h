#pragma once

#include "engine/task/Clock.h"
#include "engine/task/Event.h"

namespace engine {

/// The steps of a frame, in order. Destroyed objects are removed after the last.
enum class Phase {
    Input,      ///< Pointer and key events, and answers from the network.
    Frames,     ///< Tasks that wait for a frame.
    Conditions, ///< Tasks that wait for time or a condition.
    Update,     ///< Components' `Start` and `Update`.
    Tick,       ///< Ticked services.
    Animate,    ///< Tweens, clips and rigs.
    LateUpdate,
    Layout,
    EndOfFrame,
};

/// Turns the frames. There is one at a time, on the main thread, and it outlives everything that waits.
class Loop {
public:
    Loop();
    Loop(const Loop&) = delete;
    Loop& operator=(const Loop&) = delete;
    /// Unwinds the tasks that are still waiting.
    ~Loop();

    static Loop& Current();
    static bool Exists();
    /// Runs `action` at the start of the next frame. Any thread may call this.
    static void Post(std::function<void()> action);

    /// Runs one frame that took `seconds` of real time.
    void Step(double seconds);
    /// Moves the date and real time on without running a frame, as if the device had slept.
    void Skip(double seconds);
    /// Removes the destroyed objects now, as the end of a frame does.
    void RemoveDestroyed();

    /// Raised once a frame. What a listener throws is logged, and the frame goes on.
    Event<>& On(Phase phase) { return _phases[static_cast<size_t>(phase)].event; }
    /// The task behind the functions of Waits.h.
    Task<> Wait(Phase phase, std::function<bool()> isOver, CancellationToken token);

    /// The window gained or lost the focus.
    Event<bool> OnFocus;
    /// The window was minimised (true) or restored.
    Event<bool> OnPause;
    /// A desktop never raises this; tests do.
    Event<> OnLowMemory;

private:
    friend class Object;
    class PolledWait;

    struct PhaseWork {
        Event<> event;
        /// Weak, so that a wait which nobody holds any more is not looked at again.
        std::vector<std::weak_ptr<PolledWait>> waits;
    };

    void RemoveLater(Object::Objects objects);
    static void Poll(std::vector<std::weak_ptr<PolledWait>>& waits);

    std::array<PhaseWork, static_cast<size_t>(Phase::EndOfFrame) + 1> _phases;
    Object::Objects _destroyed;
};

} // namespace engine
