#pragma once

#include "game/Prelude.h"

namespace game {

class InputControls;

/// Something that closes on the back button.
class IBackButtonConsumer {
public:
    virtual ~IBackButtonConsumer() = default;
    virtual void HandleBackButtonPressed() = 0;
};

/// Gives each press of the back button to whatever registered last, and to nothing else.
class BackButtonProvider final : public Object {
public:
    /// A consumer may be on the stack more than once. One that is destroyed leaves it by itself.
    void RegisterForBackbuttonCalls(const Ref<IBackButtonConsumer>& consumer);
    /// Removes the consumer's lowest entry; having none is logged as an error.
    void UnregisterForBackbuttonCalls(const Ref<IBackButtonConsumer>& consumer);

private:
    void Inject(Injector& inject) override { inject(_inputControls); }
    void OnCreated() override;
    void HandleBackButton();

    Ref<InputControls> _inputControls;
    std::vector<Ref<IBackButtonConsumer>> _buttonConsumers;
};

} // namespace game
