/*
 * Keeps a stack of back button consumers and hands each press to the newest one still alive.
 * Registering pushes onto the end, a press reads from the end, and destroyed entries are swept out
 * only when a press arrives.
 */
#include "game/shell/BackButtonProvider.h"

#include "game/shell/InputControls.h"

namespace game {

void BackButtonProvider::RegisterForBackbuttonCalls(const Ref<IBackButtonConsumer>& consumer) {
    _buttonConsumers.push_back(consumer);
}

void BackButtonProvider::UnregisterForBackbuttonCalls(const Ref<IBackButtonConsumer>& consumer) {
    // A null consumer that matches no entry is passed over quietly, since it has no class name to
    // log.
    if (const auto entry = std::ranges::find(_buttonConsumers, consumer); entry != _buttonConsumers.end())
        _buttonConsumers.erase(entry);
    else if (consumer)
        Log::Error("Trying to unregister a consumer that is not in the stack: {}",
                   consumer.As<Object>()->ClassName());
}

void BackButtonProvider::OnCreated() {
    _inputControls->BackButton().Performed.Add(this, &BackButtonProvider::HandleBackButton);
    _inputControls->Enable();
}

void BackButtonProvider::HandleBackButton() {
    // The sweep comes first so that back() is a live consumer: with A below a destroyed B, the
    // press goes to A.
    std::erase_if(_buttonConsumers, [](const auto& consumer) { return !consumer; });
    if (!_buttonConsumers.empty())
        _buttonConsumers.back()->HandleBackButtonPressed();
}

} // namespace game
