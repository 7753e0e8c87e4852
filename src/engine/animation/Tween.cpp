/*
 * Runs tweens and sequences as shared states, which the handles set up and steer. Launching a
 * state starts a task that keeps it alive and advances it in the Animate phase until its run is
 * completed or killed. Each advance turns the elapsed time into a loop and an eased progress,
 * which sets a property or, in a sequence, the time at which its parts are shown. A part gives up
 * its own run when it is added, and from then on the sequence drives it.
 */
#include "engine/animation/Tween.h"

#include <cmath>

namespace engine {

/// A timeline that can be shown at any position, so that a sequence can drive its parts both ways.
class Tween::State : public std::enable_shared_from_this<State> {
public:
    struct Part {
        double start;
        std::shared_ptr<State> tween;
    };

    static std::shared_ptr<State> Make(Ref<Object> target, float seconds, Ease ease) {
        const auto state = std::make_shared<State>();
        state->target = std::move(target);
        state->duration = std::max(seconds, 0.0f);
        state->ease = ease;
        // Launch calls shared_from_this, which needs an owning pointer to exist already, so this
        // cannot happen in a constructor.
        state->Launch();
        return state;
    }

    bool IsActive() const { return *_outcome == Outcome::Open && target && !token.IsCancelled(); }
    // The delay counts once: delay 1, duration 2 and 3 loops make 7. An endless tween gets
    // infinity, which no position reaches.
    double Total() const { return loops < 0 ? INFINITY : delay + duration * loops; }

    void Restart() {
        // A tween that still runs keeps its run, and so the task that others may await. Only one
        // that is over gets a new run.
        if (!IsActive())
            Launch();
        paused = false;
        _elapsed = 0;
        Rewind();
    }

    void Complete() {
        if (IsActive() && loops >= 0)
            MoveTo(Total());
    }

    void Kill() {
        if (*_outcome != Outcome::Open)
            return;
        *_outcome = Outcome::Killed;
        // The outcome is set before the actions run, so they see a tween that is over, and a Kill
        // from within them does nothing.
        End();
    }

    // Ends the part's own run without its OnEnd actions, which wait for the sequence. Its length
    // is read here, so later changes to its settings would not move the end of the sequence. A
    // part of length 2 put at 1 stretches a duration of 2 to 3; one that ends earlier changes
    // nothing.
    void Adopt(double start, const std::shared_ptr<State>& part) {
        if (part->loops < 0)
            throw std::logic_error("An endless tween cannot be part of a sequence");
        *part->_outcome = Outcome::Killed;
        _parts.push_back({start, part});
        duration = std::max(duration, start + part->Total());
    }

    Ref<Object> target;
    /// Empty for a sequence.
    AnimatedProperty property;
    // Empty until From sets it or the first value is shown. It is then kept, so loops and restarts
    // begin from the same value.
    std::optional<AnimatedValue> start;
    AnimatedValue end{};
    Offset offset;
    bool relative = false;

    double duration = 0;
    double delay = 0;
    // Where the part appended last begins, which is where Join puts its part.
    double lastAppended = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Linear;
    bool unscaled = false;
    bool paused = false;
    CancellationToken token;
    Event<> completed;
    Event<> ended;
    Task<> task;

private:
    enum class Outcome { Open, Completed, Killed };

    /// Each run has an outcome of its own, so that a restart cannot be mistaken for the run before it.
    void Launch() {
        // The task of the earlier run holds that run's outcome, so it ends as cancelled and leaves
        // the new run alone.
        if (_outcome && *_outcome == Outcome::Open)
            *_outcome = Outcome::Killed;
        _outcome = std::make_shared<Outcome>(Outcome::Open);
        task = Run(shared_from_this(), _outcome);
    }

    static Task<> Run(std::shared_ptr<State> state, std::shared_ptr<Outcome> outcome) {
        // If the wait is abandoned or throws, the run must not stay open, or IsActive would go on
        // reporting it as active.
        const ScopeExit abandon([&] { *outcome = *outcome == Outcome::Open ? Outcome::Killed : *outcome; });
        // The condition does the work of the frame itself, then looks at the outcome again, so the
        // frame that finishes the tween also ends the wait.
        const auto isOver = [&] {
            if (*outcome == Outcome::Open)
                Guarded([&] { state->Advance(); });
            return *outcome != Outcome::Open;
        };
        co_await Loop::Current().Wait(Phase::Animate, isOver, {});
        if (*outcome != Outcome::Completed)
            throw Cancelled();
    }

    void Advance() {
        if (!IsActive())
            return Kill();
        if (paused)
            return;
        try {
            MoveTo(_elapsed + (unscaled ? Time::UnscaledDelta() : Time::Delta()));
        } catch (...) {
            // Or it would throw again every frame.
            Kill();
            throw;
        }
    }

    void MoveTo(double position) {
        // An action run by Show may kill this tween and restart it, which replaces `_outcome`. The
        // copy still tells how this run went, so the new one is not completed by mistake.
        const auto outcome = _outcome;
        _elapsed = position;
        Show(position, *outcome);
        if (position >= Total() && *outcome == Outcome::Open) {
            *outcome = Outcome::Completed;
            Finish();
        }
    }

    /// `run` is that of the outermost sequence, which an action on the way may kill.
    void Show(double position, const Outcome& run) {
        const double playing = position - delay;
        // Nothing is shown during the delay, so the starting value is read only after it. Once the
        // tween has moved, a position before the delay's end shows the start, as when a sequence
        // plays back over it.
        if (playing < 0 && !_hasMoved)
            return;
        _hasMoved = true;
        const bool isOver = position >= Total();
        // The end belongs to the last loop: with duration 2 and 3 loops, position 6 would divide
        // to loop 3, but loops count from 0 to 2. A zero duration must not be divided by.
        const int64_t loop = isOver         ? loops - 1
                             : duration > 0 ? static_cast<int64_t>(std::max(playing, 0.0) / duration)
                                            : 0;
        // A frame can jump over the end of a lap. The parts are first taken to that end, so that
        // the ones not yet finished run their actions, and are then rewound unless the sequence
        // turns back.
        if (loop > _loop && !_parts.empty()) {
            ShowParts(IsBackwards(_loop) ? 0 : duration, run);
            if (loopType == LoopType::Restart)
                RewindParts();
        }
        _loop = loop;
        // The comparison gives 1 or 0, so the end is exact. Otherwise, with duration 2, a playing
        // time of 2.5 is loop 1 at 0.25, which a Yoyo shows as 0.75.
        const double progress =
            isOver || duration <= 0 ? playing >= 0 : playing / duration - static_cast<double>(loop);
        const float eased = Eased(ease, static_cast<float>(IsBackwards(loop) ? 1 - progress : progress));
        if (property.Target())
            ShowValue(eased);
        else
            ShowParts(eased * duration, run);
    }

    void ShowValue(float progress) {
        // Read as late as this, so that a tween starts from wherever earlier ones left the
        // property.
        if (!start)
            start = property.Get();
        // At progress 1 the goal itself is set, since interpolation could miss it by a rounding
        // error.
        const AnimatedValue goal = relative ? *start + end : end;
        if (offset)
            property.Set(*start + offset(progress));
        else
            property.Set(progress == 1 ? goal : LerpUnclamped(*start, goal, progress));
    }

    // Shows the parts touched in going from the last time shown to `time`. Going forward they run
    // in the order they were added, going back in reverse, so that of two parts on one property
    // the right one has the last word.
    void ShowParts(double time, const Outcome& run) {
        const double before = std::exchange(_shown, time);
        for (size_t i = 0; i < _parts.size() && run == Outcome::Open; ++i) {
            // The copy keeps the part alive and the values valid if an action changes the list.
            const auto [begins, part] = _parts[time >= before ? i : _parts.size() - 1 - i];
            const double ends = begins + part->Total();
            // Both borders count, so a call without length is still met. Going from 0.5 to 2.5
            // also meets a part from 1 to 2, although no frame fell inside it.
            if (std::max(before, time) < begins || std::min(before, time) > ends)
                continue;
            part->Show(time >= ends ? part->Total() : time - begins, run);
            // Going back into a part clears the flag, so its actions run again when it is next
            // finished.
            const bool wasFinished = std::exchange(part->_isFinished, time >= ends);
            if (time >= ends && !wasFinished)
                part->Finish();
        }
    }

    void Rewind() {
        _loop = 0;
        _isFinished = _hasEnded = false;
        if (start && property.Target())
            ShowValue(0);
        RewindParts();
    }

    void RewindParts() {
        _shown = 0;
        // The last part goes first, so the earliest has the final say: after x went from 0 to 5
        // and then from 5 to 9, rewinding leaves it at 0.
        for (auto part = _parts.rbegin(); part != _parts.rend(); ++part)
            part->tween->Rewind();
    }

    void Finish() {
        const auto outcome = _outcome;
        completed.RaiseGuarded();
        // An action may have restarted the tween. The new run then has its own end, and the OnEnd
        // actions wait for that.
        if (outcome == _outcome)
            End();
    }

    void End() {
        // Works on a copy, because actions may add parts. A part that has already ended does not
        // raise its event again, since `_hasEnded` is cleared only by a rewind.
        for (const Part& part : std::vector(_parts))
            part.tween->End();
        if (!std::exchange(_hasEnded, true))
            ended.RaiseGuarded();
    }

    bool IsBackwards(int64_t loop) const { return loopType == LoopType::Yoyo && loop % 2 == 1; }

    std::vector<Part> _parts;
    std::shared_ptr<Outcome> _outcome;
    double _elapsed = 0;
    double _shown = 0;
    int64_t _loop = 0;
    bool _hasMoved = false;
    bool _isFinished = false;
    bool _hasEnded = false;
};

Tween::Tween(AnimatedProperty property, AnimatedValue end, float seconds)
    : _state(State::Make(property.Target(), seconds, Ease::OutQuad)) {
    _state->property = std::move(property);
    _state->end = end;
}

Tween::Tween(AnimatedProperty property, Offset offset, float seconds)
    : _state(State::Make(property.Target(), seconds, Ease::Linear)) {
    _state->property = std::move(property);
    _state->offset = std::move(offset);
}

Tween::Tween(Ref<Object> owner) : _state(State::Make(std::move(owner), 0, Ease::Linear)) {}

// The setters call this before they touch `_state` directly, so a default handle throws instead of
// being dereferenced.
Tween::State& Tween::Settings() const {
    if (!_state)
        throw std::logic_error("The handle has no tween");
    return *_state;
}

Tween Tween::With(Ease ease) const {
    Settings().ease = ease;
    return *this;
}

Tween Tween::From(AnimatedValue start) const {
    Settings().start = start;
    _state->property.Set(start);
    return *this;
}

Tween Tween::Relative() const {
    Settings().relative = true;
    return *this;
}

Tween Tween::After(float seconds) const {
    Settings().delay = std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::Loops(int count, LoopType type) const {
    // A count of 0 plays once; any negative count is endless.
    Settings().loops = count == 0 ? 1 : count;
    _state->loopType = type;
    return *this;
}

Tween Tween::Unscaled() const {
    Settings().unscaled = true;
    return *this;
}

Tween Tween::Until(CancellationToken token) const {
    Settings().token = std::move(token);
    return *this;
}

Tween Tween::OnComplete(Ref<Object> owner, std::function<void()> action) const {
    Settings().completed.Add(&*owner, std::move(action));
    return *this;
}

Tween Tween::OnEnd(Ref<Object> owner, std::function<void()> action) const {
    Settings().ended.Add(&*owner, std::move(action));
    return *this;
}

Tween Tween::Append(const Tween& part) const {
    // Moves the mark to the present end. After parts of length 1 and 2, the second begins at 1, a
    // joined part does too, and the duration is 3.
    Settings().lastAppended = Settings().duration;
    return Join(part);
}

Tween Tween::Join(const Tween& part) const {
    Settings().Adopt(Settings().lastAppended, part.Settings().shared_from_this());
    return *this;
}

Tween Tween::Insert(float time, const Tween& part) const {
    Settings().Adopt(time, part.Settings().shared_from_this());
    return *this;
}

Tween Tween::AppendInterval(float seconds) const {
    // The mark is the beginning of the pause, so a part joined next starts with the pause and not
    // after it.
    Settings().lastAppended = Settings().duration;
    _state->duration += std::max(seconds, 0.0f);
    return *this;
}

Tween Tween::AppendCall(Ref<Object> owner, std::function<void()> action) const {
    // An empty sequence has length 0, so it finishes, and runs the action, as soon as the time
    // reaches it.
    return Append(Tween(owner).OnComplete(owner, std::move(action)));
}

bool Tween::IsActive() const {
    return _state && _state->IsActive();
}

bool Tween::IsPlaying() const {
    return IsActive() && !_state->paused;
}

void Tween::Pause() const {
    if (_state)
        _state->paused = true;
}

void Tween::Play() const {
    if (_state)
        _state->paused = false;
}

// These three copy the pointer, because an action may overwrite the very handle that was used.

void Tween::Restart() const {
    if (const auto state = _state)
        state->Restart();
}

void Tween::Kill() const {
    if (const auto state = _state)
        state->Kill();
}

void Tween::Complete() const {
    if (const auto state = _state)
        state->Complete();
}

Task<> Tween::AsTask() const {
    // The task belongs to the present run. One taken before a restart that launched a new run
    // still reports the old one.
    return _state ? _state->task : Task<>();
}

} // namespace engine
