/*
 * Turns a test's actions into SDL events, hands them to `Input::Handle` and steps the engine so
 * that a frame follows them. Points arrive with y going up and are flipped for the window. `Tap`
 * and `Drag` are made of the smaller actions, so each of their parts has a frame of its own.
 */
#include "support/UiTest.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <SDL_events.h>

using namespace engine;

namespace {

Vec2Int WindowPoint(Vec2 point) {
    // Window events count y from the top: on a screen 1080 high, a y of 100 becomes 980.
    return {point.x, Screen::Size().y - point.y};
}

void SendButton(uint32_t type, Vec2 point) {
    const Vec2Int at = WindowPoint(point);
    Input::Handle({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = at.x, .y = at.y}});
}

} // namespace

UiTest::UiTest() {
    Screen::Set({1920, 1080});
    Input::Attach();
}

UiTest::~UiTest() {
    // The screen size is static state that outlives the test, so another size is set for whatever
    // runs next.
    Screen::Set({1280, 720});
}

void UiTest::Show(std::string_view children) {
    // The children go in as raw XML, so special characters in them must already be escaped.
    AddContent("scenes/Shown.xml", fmt::format(R"(<Node from="Screen">{}</Node>)", children));
    stage->Load("Shown");
    Step();
}

Ref<Node> UiTest::NodeNamed(std::string_view name) {
    // Where several scenes have the name, the first in the stage's order wins.
    for (const Ref<Scene>& scene : stage->Scenes()) {
        if (Ref<Node> node = scene->FindNode(name)) {
            return node;
        }
    }
    throw std::invalid_argument(fmt::format("there is no node '{}'", name));
}

void UiTest::MoveTo(Vec2 point) {
    const Vec2Int at = WindowPoint(point);
    Input::Handle({.motion = {.type = SDL_MOUSEMOTION, .x = at.x, .y = at.y}});
    Step();
}

void UiTest::Press(Vec2 point) {
    SendButton(SDL_MOUSEBUTTONDOWN, point);
    Step();
}

void UiTest::Release(Vec2 point) {
    SendButton(SDL_MOUSEBUTTONUP, point);
    Step();
}

void UiTest::Tap(Vec2 point) {
    Press(point);
    Release(point);
}

void UiTest::Drag(Vec2 from, Vec2 to) {
    Press(from);
    // Starts at 1, as the press was already at `from`. From x 0 to 100 the moves go to 10, 20 and
    // so on up to 100.
    for (int step = 1; step <= 10; ++step) {
        MoveTo(Lerp(from, to, static_cast<float>(step) / 10));
    }
    Release(to);
}

void UiTest::Wheel(int notches) {
    Input::Handle({.wheel = {.type = SDL_MOUSEWHEEL, .y = notches}});
    Step();
}

void UiTest::Key(KeyChord chord) {
    const auto held = static_cast<uint16_t>((chord.ctrl ? KMOD_LCTRL : 0) | (chord.shift ? KMOD_LSHIFT : 0));
    // Both events go in before the one frame, which therefore gets the press and the release
    // together.
    for (const uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        Input::Handle({.key = {.type = type, .keysym = {.sym = chord.key, .mod = held}}});
    }
    Step();
}

void UiTest::Type(std::string_view text) {
    // One byte stays for the terminator, which `copy` does not write but the zeroed event already
    // holds. With SDL's 32 bytes, a text of 40 goes out as 31 and 9.
    constexpr size_t CAPACITY = SDL_TEXTINPUTEVENT_TEXT_SIZE - 1;
    for (size_t start = 0; start < text.size(); start += CAPACITY) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        text.copy(event.text.text, CAPACITY, start);
        Input::Handle(event);
    }
    Step();
}
