#include "engine/input/KeyAction.h"

#include "engine/input/Input.h"

#include <utility>

namespace engine {

KeyAction::KeyAction(std::string name, KeyChord chord) : _name(std::move(name)), _chord(chord) {}

void KeyAction::Enable() {
    _enabled = true;
    Input::OnKey().AddUnique(this, &KeyAction::HandleKey);
}

void KeyAction::Disable() {
    _enabled = false;
    Input::OnKey().Remove(this, &KeyAction::HandleKey);
    Cancel();
}

void KeyAction::HandleKey(KeyChord chord, bool down) {
    if (!down && chord.key == _chord.key) {
        Cancel();
    } else if (down && _enabled && chord == _chord) {
        _held = true;
        Started.Raise();
        Performed.Raise();
    }
}

void KeyAction::Cancel() {
    if (std::exchange(_held, false))
        Cancelled.Raise();
}

} // namespace engine
