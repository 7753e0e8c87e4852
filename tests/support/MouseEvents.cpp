/*
 * Turns a point measured from the bottom left into a window mouse event.
 */
#include "support/MouseEvents.h"

#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <SDL_events.h>

using namespace engine;

void SendMouse(uint32_t type, Vec2 point) {
    const int x = static_cast<int>(point.x);
    // On a screen 720 high, y 100 becomes 620.
    const int y = static_cast<int>(static_cast<float>(Screen::Size().y) - point.y);
    if (type == SDL_MOUSEMOTION)
        Input::Handle({.motion = {.type = type, .x = x, .y = y}});
    else
        Input::Handle({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = x, .y = y}});
}
