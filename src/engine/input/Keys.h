#pragma once

#include <SDL_keycode.h>

#include <string_view>

namespace engine {

/// A key together with the modifiers that are held.
struct KeyChord {
    SDL_Keycode key = SDLK_UNKNOWN;
    bool ctrl = false;
    bool shift = false;

    bool operator==(const KeyChord&) const = default;
};

/// Escape, which a phone's back button is also reported as.
inline constexpr KeyChord BACK_KEY{SDLK_ESCAPE};

/// Something that can hold the keyboard's focus, and then sees keys before any `KeyAction` does.
class IKeyboardTarget {
public:
    virtual ~IKeyboardTarget() = default;
    /// Also called as a held key repeats. False leaves the key to the actions.
    virtual bool OnKey(KeyChord chord) = 0;
    virtual void OnText(std::string_view) {}
    virtual void OnFocusLost() {}
};

} // namespace engine
