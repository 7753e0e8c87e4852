#pragma once

#include "engine/animation/AnimatedProperty.h"

namespace engine {

enum class LoopType { Restart, Yoyo };

/// A handle on a change over time, or on a sequence of them. Tweens.h makes them:
///
///     co_await Tweens::Scale(_panel, 1, 0.25f).From(0).With(Ease::OutBack).Until(token);
///
/// A tween plays whether or not its handle is kept, and also while its target is inactive. It reads its
/// starting value when it first moves, and dies with its target. Awaiting one that is killed throws
/// `Cancelled`. A default handle stands for a tween that is over.
class Tween {
public:
    static constexpr int FOREVER = -1;
    /// What is added to the starting value, by progress from 0 to 1.
    using Offset = std::function<AnimatedValue(float)>;

    Tween() = default;
    /// Goes to `end`, eased `OutQuad`.
    Tween(AnimatedProperty property, AnimatedValue end, float seconds);
    /// Strays from where it starts, eased `Linear`.
    Tween(AnimatedProperty property, Offset offset, float seconds);
    /// An empty sequence, eased `Linear`, that dies with `owner`.
    explicit Tween(Ref<Object> owner);

    Tween With(Ease ease) const;
    /// Starts from this value, which is set at once.
    Tween From(AnimatedValue start) const;
    Tween From(float start) const { return From(AnimatedValue(start)); }
    Tween From(Vec2 start) const { return From({start, 0, 0}); }
    /// The end is an amount to add to the start.
    Tween Relative() const;
    /// Waits once, before the first loop.
    Tween After(float seconds) const;
    Tween Loops(int count, LoopType type = LoopType::Restart) const;
    Tween Unscaled() const;
    /// Killed, where it stands, when the token is cancelled.
    Tween Until(CancellationToken token) const;
    /// Runs when the tween reaches its end, if `owner` still lives.
    Tween OnComplete(Ref<Object> owner, std::function<void()> action) const;
    /// Runs once, when the tween completes or is killed, if `owner` still lives.
    Tween OnEnd(Ref<Object> owner, std::function<void()> action) const;

    // For sequences. A part must be fully set up, and finite, when it is added.
    Tween Append(const Tween& part) const;
    /// Starts together with the part appended last.
    Tween Join(const Tween& part) const;
    Tween Insert(float time, const Tween& part) const;
    Tween AppendInterval(float seconds) const;
    Tween AppendCall(Ref<Object> owner, std::function<void()> action) const;

    /// Neither completed nor killed; it may be paused.
    bool IsActive() const;
    bool IsPlaying() const;
    void Pause() const;
    void Play() const;
    /// Plays from the beginning, with the same starting values. Also revives one that is over.
    void Restart() const;
    /// Stops where it is. The `OnEnd` actions, its parts' included, run inside this call.
    void Kill() const;
    /// Jumps to the end and runs the actions inside this call. An endless tween plays on.
    void Complete() const;

    Task<> AsTask() const;

private:
    class State;

    State& Settings() const;

    std::shared_ptr<State> _state;
};

} // namespace engine
