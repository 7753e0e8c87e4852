#pragma once

#include "engine/input/Keys.h"
#include "engine/input/PointerEvent.h"
#include "engine/task/Event.h"

union SDL_Event;

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

/// A finger on the screen, or one that left it in this frame.
struct Touch {
    /// The lowest number that was free when the finger came down.
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{};
    /// The movement in this frame.
    Vec2 delta{};
};

/// The mouse, the touch screen and the keyboard. Positions are screen pixels from the bottom left.
namespace Input {

/// Starts afresh on the current loop, in whose input phase events are then delivered.
void Attach();
/// Keeps an event of the window for the next frame.
void Handle(const SDL_Event& event);

// "The pointer" is the mouse with its left button, or the first finger.
Vec2 PointerPosition();
bool IsPointerHeld();
bool WasPointerPressed();
bool WasPointerReleased();
/// What the pointer's last press landed on, as the handlers of presses heard of it: the topmost thing there
/// that takes presses, on a screen or in the world. Nothing where it landed on nothing that takes them.
Ref<Node> PressedOn();
/// Notches that the wheel turned in this frame.
Vec2 WheelDelta();
const std::vector<Touch>& Touches();
/// What the mouse was over when it last moved, or the screen last changed under it.
Ref<Node> Hovered();

/// A key went down (true) or up, and whatever has the focus did not want it.
Event<KeyChord, bool>& OnKey();
Ref<IKeyboardTarget> Focus();
/// A press outside the target's node also takes the focus away.
void SetFocus(Ref<IKeyboardTarget> target);

} // namespace Input
} // namespace engine
