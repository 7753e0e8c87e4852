#include "engine/input/Input.h"

#include "engine/input/PointerRouter.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/task/Log.h"
#include "engine/task/Loop.h"

#include <SDL_events.h>

#include <utility>

namespace engine::Input {
namespace {

/// Frames between two looks at what lies under a mouse that is not moving.
constexpr int HOVER_INTERVAL = 10;

struct State {
    Subscription dispatching;
    std::vector<SDL_Event> queue;
    PointerRouter router;
    Vec2 position{};
    Vec2 wheel{};
    bool held = false;
    bool pressed = false;
    bool released = false;
    std::vector<Touch> touches;
    std::map<SDL_FingerID, int> fingerIds;
    bool mouseInside = false;
    int framesUntilHover = 0;
    Ref<Node> hovered;
    Ref<Node> pressedOn;
    Ref<IKeyboardTarget> focus;
};

State state;

bool IsPrimary(int pointerId) {
    return pointerId <= 0;
}

void Move(int pointerId, Vec2 position) {
    if (IsPrimary(pointerId))
        state.position = position;
    state.router.Move(pointerId, position);
}

void DropFocusUnlessAt(Vec2 position) {
    const auto focused = state.focus.As<Component>();
    if (!focused)
        return;
    for (Ref<Node> node = PointerRouter::HitAt(position); node; node = node->Parent()) {
        if (node == &focused->GetNode())
            return;
    }
    SetFocus({});
}

void Press(int pointerId, Vec2 position) {
    if (IsPrimary(pointerId)) {
        state.position = position;
        state.held = state.pressed = true;
    }
    DropFocusUnlessAt(position);
    state.router.Press(pointerId, position);
    if (IsPrimary(pointerId))
        state.pressedOn = state.router.PressedOn(pointerId);
}

void Release(int pointerId, Vec2 position) {
    if (IsPrimary(pointerId)) {
        state.position = position;
        state.released |= std::exchange(state.held, false);
    }
    state.router.Release(pointerId, position);
}

/// The window will not hear of releases that happen while another has the focus.
void CancelPresses() {
    state.released |= std::exchange(state.held, false);
    state.fingerIds.clear();
    for (Touch& touch : state.touches)
        touch.phase = TouchPhase::Cancelled;
    state.router.CancelAll();
}

Vec2 MousePoint(int x, int y) {
    state.mouseInside = true;
    state.framesUntilHover = 0;
    const Vec2 pixel = (Vec2(x, y) + 0.5f) * Screen::Density();
    return {pixel.x, Screen::Size().y - pixel.y};
}

void HandleButton(const SDL_MouseButtonEvent& event) {
    if (event.which == SDL_TOUCH_MOUSEID || event.button != SDL_BUTTON_LEFT)
        return;
    (event.type == SDL_MOUSEBUTTONDOWN ? Press : Release)(PointerEvent::MOUSE, MousePoint(event.x, event.y));
}

void HandleWheel(const SDL_MouseWheelEvent& event) {
    const Vec2 precise{event.preciseX, event.preciseY};
    const Vec2 notches = precise != Vec2{} ? precise : Vec2(event.x, event.y);
    state.wheel += notches;
    state.router.Scroll(state.position, notches);
}

void BeginTouch(SDL_FingerID finger, Vec2 position) {
    int id = 0;
    while (std::ranges::count(state.fingerIds | std::views::values, id) > 0)
        ++id;
    state.fingerIds[finger] = id;
    std::erase_if(state.touches, [id](const Touch& touch) { return touch.fingerId == id; });
    state.touches.push_back({id, TouchPhase::Began, position});
    state.mouseInside = false;
    Press(id, position);
}

void HandleFinger(const SDL_TouchFingerEvent& event) {
    if (event.touchId == SDL_MOUSE_TOUCHID)
        return;
    const Vec2 position = Vec2(event.x, 1 - event.y) * Screen::Size();
    const auto known = state.fingerIds.find(event.fingerId);
    if (known == state.fingerIds.end()) {
        if (event.type == SDL_FINGERDOWN)
            BeginTouch(event.fingerId, position);
        return;
    }

    Touch& touch = *std::ranges::find(state.touches, known->second, &Touch::fingerId);
    touch.delta += position - std::exchange(touch.position, position);
    if (event.type == SDL_FINGERUP) {
        touch.phase = TouchPhase::Ended;
        state.fingerIds.erase(known);
        Release(touch.fingerId, position);
    } else {
        if (touch.phase == TouchPhase::Stationary)
            touch.phase = TouchPhase::Moved;
        Move(touch.fingerId, position);
    }
}

void HandleKey(const SDL_KeyboardEvent& event) {
    const KeyChord chord{event.keysym.sym == SDLK_AC_BACK ? BACK_KEY.key : event.keysym.sym,
                         (event.keysym.mod & KMOD_CTRL) != 0, (event.keysym.mod & KMOD_SHIFT) != 0};
    const bool down = event.type == SDL_KEYDOWN;
    if (down && state.focus && state.focus->OnKey(chord))
        return;
    if (!event.repeat)
        OnKey().RaiseGuarded(chord, down);
}

void Deliver(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID)
            Move(PointerEvent::MOUSE, MousePoint(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: HandleButton(event.button); break;
    case SDL_MOUSEWHEEL: HandleWheel(event.wheel); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event.tfinger); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: HandleKey(event.key); break;
    case SDL_TEXTINPUT:
        if (state.focus)
            state.focus->OnText(event.text.text);
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
            CancelPresses();
        else if (event.window.event == SDL_WINDOWEVENT_LEAVE)
            state.mouseInside = false;
        break;
    default: break;
    }
}

void ForgetLastFrame() {
    state.pressed = state.released = false;
    state.wheel = {};
    std::erase_if(state.touches, [](const Touch& touch) {
        return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Cancelled;
    });
    for (Touch& touch : state.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {};
    }
}

void FindHovered() {
    if (!state.mouseInside) {
        state.hovered = {};
    } else if (--state.framesUntilHover < 0) {
        state.framesUntilHover = HOVER_INTERVAL;
        state.hovered = PointerRouter::HitAt(state.position);
    }
}

void Dispatch() {
    ForgetLastFrame();
    for (const SDL_Event& event : std::exchange(state.queue, {}))
        Guarded([&] { Deliver(event); });
    FindHovered();
}

} // namespace

void Attach() {
    state = {};
    state.dispatching = Loop::Current().On(Phase::Input).Subscribe(Dispatch);
}

void Handle(const SDL_Event& event) {
    state.queue.push_back(event);
}

Vec2 PointerPosition() {
    return state.position;
}

bool IsPointerHeld() {
    return state.held;
}

bool WasPointerPressed() {
    return state.pressed;
}

bool WasPointerReleased() {
    return state.released;
}

Ref<Node> PressedOn() {
    return state.pressedOn;
}

Vec2 WheelDelta() {
    return state.wheel;
}

const std::vector<Touch>& Touches() {
    return state.touches;
}

Ref<Node> Hovered() {
    return state.hovered;
}

Event<KeyChord, bool>& OnKey() {
    static Event<KeyChord, bool> event;
    return event;
}

Ref<IKeyboardTarget> Focus() {
    return state.focus;
}

void SetFocus(Ref<IKeyboardTarget> target) {
    if (target == state.focus)
        return;
    if (const auto previous = std::exchange(state.focus, std::move(target)))
        previous->OnFocusLost();
}

} // namespace engine::Input
