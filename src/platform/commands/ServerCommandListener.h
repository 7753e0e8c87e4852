#pragma once

#include "platform/commands/ServerCommand.h"

namespace platform {

/// Follows every command that the factory makes, and tells the screens when one needs the player.
class ServerCommandListener final : public Object {
public:
    void ListenTo(const CommandPtr& command);
    /// Abandons every followed command, ahead of a restart.
    void InterruptAll();

    /// For the error screen's button: executes each command that waits for the player, once, oldest
    /// first. Does nothing once a restart has been asked for. Close the screen first, because a
    /// command that is still offline needs it again very soon, perhaps inside this call.
    void RetryWaiting();
    /// The command that has asked for a restart since the last `InterruptAll`, if one has.
    const CommandPtr& PendingRestart() const { return _pendingRestart; }

    /// The oldest followed command of a type, or null.
    template <class Command>
    std::shared_ptr<Command> Get() const {
        for (const CommandPtr& command : _commands) {
            if (auto found = std::dynamic_pointer_cast<Command>(command)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class Command>
    bool HasAny() const {
        return Get<Command>() != nullptr;
    }

    /// A handler whose screen is already up may ignore this: `RetryWaiting` finds the command.
    Event<CommandPtr> OnRequiresNoisyRetry;
    Event<CommandPtr> OnRequiresGameRestart;

protected:
    void OnDestroy() override { InterruptAll(); }

private:
    void HandleAfterExecution(const CommandPtr& command);

    std::vector<CommandPtr> _commands;
    CommandPtr _pendingRestart;
};

} // namespace platform
