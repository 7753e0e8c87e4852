/*
 * Defines the tasks a character can be given, each an object with a priority and three phases:
 * OnStarted once, OnUpdate until it returns true, then OnExiting until it returns true. The base
 * class holds the character and the forced-exit flag, while the subclasses keep their own
 * progress, such as seconds left or points still to visit. Because that progress is used up as the
 * order runs, a finished order object is not meant to be started again.
 */
#pragma once

#include "game/Prelude.h"

namespace game {

class CharacterEntityBase;

/// SelfBehaviour fills the time; Interactive answers the player; Work is scripted.
enum class CharacterOrderPriorities { SelfBehaviour, Interactive, Work };

/// One thing for a character to do, a frame at a time.
class CharacterOrderBase {
public:
    CharacterOrderBase(Ref<CharacterEntityBase> character, CharacterOrderPriorities priority)
        : _character(std::move(character)), _priority(priority) {}
    virtual ~CharacterOrderBase() = default;

    CharacterOrderPriorities Priority() const { return _priority; }
    bool ForcedToExit() const { return _forcedToExit; }
    // Only raises a flag: the order does not stop itself, and its runner has to read ForcedToExit
    // and move on to OnExiting. Nothing in the class lowers the flag again.
    void ForceExit() { _forcedToExit = true; }

    // The defaults describe an order that finishes on its first update and needs no winding down,
    // so a subclass overrides just the phases it uses.
    virtual void OnStarted() {}
    /// True when the order is done.
    virtual bool OnUpdate() { return true; }
    /// True once it has wound down.
    virtual bool OnExiting() { return true; }

protected:
    Ref<CharacterEntityBase> _character;

private:
    CharacterOrderPriorities _priority;
    bool _forcedToExit = false;
};

using CharacterOrderPtr = std::shared_ptr<CharacterOrderBase>;

class CharacterOrderIdle final : public CharacterOrderBase {
public:
    CharacterOrderIdle(Ref<CharacterEntityBase> character, CharacterOrderPriorities priority,
                       float idleSeconds)
        : CharacterOrderBase(std::move(character), priority), _idleSeconds(idleSeconds) {}

    void OnStarted() override;
    bool OnUpdate() override;

private:
    // Seconds left, reduced in place by OnUpdate. Zero or less finishes the order on its first
    // update.
    float _idleSeconds;
};

// Visits its points in the given order. An empty route is valid and is done at once.
class CharacterOrderNavigating final : public CharacterOrderBase {
public:
    CharacterOrderNavigating(Ref<CharacterEntityBase> character, CharacterOrderPriorities priority,
                             std::vector<Vec2> routines, std::vector<std::string> animations = {},
                             float speedMultiplier = 1)
        : CharacterOrderBase(std::move(character), priority),
          _routines(routines.begin(), routines.end()),
          _animations(std::move(animations)),
          _speedMultiplier(speedMultiplier) {}

    void OnStarted() override;
    bool OnUpdate() override;
    const std::deque<Vec2>& Routines() const { return _routines; }

private:
    // Points not yet reached, the next one in front. Routines() returns a reference to this queue,
    // so what a caller sees through it shrinks as the character advances.
    std::deque<Vec2> _routines;
    // When empty, OnStarted falls back to the plain swimming animation.
    std::vector<std::string> _animations;
    float _speedMultiplier;
};

class CharacterOrderRotating final : public CharacterOrderBase {
public:
    CharacterOrderRotating(Ref<CharacterEntityBase> character, CharacterOrderPriorities priority,
                           Vec2 destDir)
        : CharacterOrderBase(std::move(character), priority), _destDir(destDir) {}

    bool OnUpdate() override;

private:
    Vec2 _destDir;
};

/// Never done by itself.
class CharacterOrderTalking final : public CharacterOrderBase {
public:
    CharacterOrderTalking(Ref<CharacterEntityBase> character, CharacterOrderPriorities priority,
                          std::vector<std::string> animations)
        : CharacterOrderBase(std::move(character), priority), _animations(std::move(animations)) {}

    void OnStarted() override;
    bool OnUpdate() override;

private:
    std::vector<std::string> _animations;
};

class CharacterOrderDragging final : public CharacterOrderBase {
public:
    using DirectionGetter = std::function<std::optional<Vec2>()>;

    CharacterOrderDragging(Ref<CharacterEntityBase> character, CharacterOrderPriorities priority,
                           DirectionGetter directionGetter, Ref<Node> dragIndicator)
        : CharacterOrderBase(std::move(character), priority),
          _directionGetter(std::move(directionGetter)),
          _dragIndicator(std::move(dragIndicator)) {}

    void OnStarted() override;
    bool OnUpdate() override;
    bool OnExiting() override;

private:
    // Called on each update without a check, so it must hold a callable; an empty std::function
    // would throw. The indicator, in contrast, may be null.
    DirectionGetter _directionGetter;
    Ref<Node> _dragIndicator;
    // The last direction outside the dead zone, kept so that OnExiting still has a heading once
    // the getter has stopped giving one.
    Vec2 _movingDirection{};
};

class CharacterOrderSleep final : public CharacterOrderBase {
public:
    static constexpr float WAKE_UP_SEC = 1;
    static inline const std::vector<std::string> SLEEP_ANIMS{"Tick_sleep_enter", "Tick_sleep"};
    static inline const std::vector<std::string> WAKE_UP_ANIMS{"Tick_sleep_wake", "Idle"};

    CharacterOrderSleep(Ref<CharacterEntityBase> character, CharacterOrderPriorities priority,
                        float sleepSeconds)
        : CharacterOrderBase(std::move(character), priority), _sleepSeconds(sleepSeconds) {}

    void OnStarted() override;
    bool OnUpdate() override;
    bool OnExiting() override;

private:
    float _sleepSeconds;
    // Below zero means that waking has not begun. OnExiting relies on this to tell its first call
    // from the later ones.
    float _wakingTimer = -1;
};

} // namespace game
