/*
 * Passes each phase of the three key actions on to a list of receivers. OnCreated wires the
 * actions once, and the list is read at each key event, so receivers can change at any time
 * without new wiring.
 */
#include "game/shell/InputControls.h"

namespace game {

void InputControls::Enable() {
    for (const auto& action : {_backButton, _debugMenu, _resetGameButton})
        action->Enable();
}

void InputControls::Disable() {
    for (const auto& action : {_backButton, _debugMenu, _resetGameButton})
        action->Disable();
}

void InputControls::AddCallbacks(const Ref<IGameActions>& receiver) {
    if (receiver && std::ranges::find(_receivers, receiver) == _receivers.end())
        _receivers.push_back(receiver);
}

void InputControls::SetCallbacks(const Ref<IGameActions>& receiver) {
    _receivers.clear();
    AddCallbacks(receiver);
}

void InputControls::OnCreated() {
    Forward(*_backButton, &IGameActions::OnBackButton);
    Forward(*_debugMenu, &IGameActions::OnDebugMenu);
    Forward(*_resetGameButton, &IGameActions::OnResetGameButton);
}

void InputControls::Forward(KeyAction& action, Callback callback) {
    using enum IGameActions::ActionPhase;
    for (const auto& [event, phase] : {std::pair{&action.Started, Started},
                                       {&action.Performed, Performed},
                                       {&action.Cancelled, Cancelled}}) {
        event->Add(this, [this, callback, phase] {
            // Walks a copy, because a receiver may add or remove receivers while it handles the
            // call. One removed midway is still called in this round; an empty reference is
            // skipped.
            for (const Ref<IGameActions>& receiver : std::vector(_receivers))
                if (receiver)
                    ((*receiver).*callback)(phase);
        });
    }
}

} // namespace game
