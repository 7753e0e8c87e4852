#pragma once

#include "engine/input/Keys.h"
#include "engine/task/Event.h"

namespace engine {

/// A command that is bound to a key. It starts out disabled. Make it with `std::make_shared`.
class KeyAction final : public Object {
public:
    KeyAction(std::string name, KeyChord chord);

    const std::string& Name() const { return _name; }
    bool IsEnabled() const { return _enabled; }
    void Enable();
    void Disable();

    /// A press raises `Started` and then `Performed`, once however long the key is held.
    Event<> Started;
    Event<> Performed;
    /// The key was let go, or the action was disabled while it was down.
    Event<> Cancelled;

private:
    void HandleKey(KeyChord chord, bool down);
    void Cancel();

    std::string _name;
    KeyChord _chord;
    bool _enabled = false;
    bool _held = false;
};

} // namespace engine
