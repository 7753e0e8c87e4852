#include "platform/commands/ServerCommandListener.h"

namespace platform {

void ServerCommandListener::ListenTo(const CommandPtr& command) {
    // A command that was abandoned between two attempts has no answer to report it by.
    std::erase_if(_commands,
                  [&](const CommandPtr& other) { return other == command || other->IsComplete(); });
    _commands.push_back(command);
    command->OnAfterExecution.AddUnique(this, &ServerCommandListener::HandleAfterExecution);
}

void ServerCommandListener::InterruptAll() {
    for (const CommandPtr& command : std::exchange(_commands, {})) {
        command->Interrupt();
    }
    _pendingRestart = nullptr;
}

void ServerCommandListener::RetryWaiting() {
    const auto isWaiting = [](const CommandPtr& command) {
        return command->Status() == ServerCommandStatus::RetryNoisy;
    };
    std::vector<CommandPtr> waiting;
    std::ranges::copy_if(_commands, std::back_inserter(waiting), isWaiting);
    for (const CommandPtr& command : waiting) {
        if (!_pendingRestart && isWaiting(command)) {
            Guarded([&] { command->Execute(); });
        }
    }
}

void ServerCommandListener::HandleAfterExecution(const CommandPtr& command) {
    if (command->IsComplete()) {
        std::erase(_commands, command);
    }
    if (command->Status() == ServerCommandStatus::RetryNoisy) {
        OnRequiresNoisyRetry.Raise(command);
    } else if (command->Status() == ServerCommandStatus::Restart) {
        _pendingRestart = command;
        OnRequiresGameRestart.Raise(command);
    }
}

} // namespace platform
