/*
 * Checks how an address begins, then hands it to a listener if there is one, or else to the
 * desktop through SDL.
 */
#include "engine/io/Links.h"

#include "engine/io/Text.h"
#include "engine/task/Log.h"

#include <SDL.h>

namespace engine::Links {

bool Open(const std::string& address) {
    const std::string lower = Text::ToLower(address);
    const bool hasControls = std::ranges::any_of(address, [](unsigned char letter) { return letter < ' '; });
    if (hasControls || !(lower.starts_with("http://") || lower.starts_with("https://"))) {
        Log::Warning("Not opening an address that is neither http nor https");
        return false;
    }
    if (Intercept().HasListeners()) {
        // The checks come first, so a listener gets only addresses that the browser could have
        // been given, in their original case.
        Intercept().Raise(address);
    } else if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Warning("Could not open the browser: {}", SDL_GetError());
        return false;
    }
    return true;
}

Event<std::string>& Intercept() {
    static Event<std::string> event;
    return event;
}

} // namespace engine::Links
