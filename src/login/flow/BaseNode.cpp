/*
 * Gives the login steps their common ending and runs server commands for them. A command step
 * creates its command on execution, holds it while it runs and lets go of it on stop. The final
 * result passes through EndActionWithMessage, where debug parameters can replace it.
 */
#include "login/flow/BaseNode.h"

#include "foundation/CLog.h"
#include "platform/ServerConstants.h"
#include "platform/commands/ServerCommandFactory.h"

namespace login {

void BaseNode::Describe(Fields<BaseNode>& fields) {
    fields.Optional("FakeSuccess", &BaseNode::FakeSuccess);
    fields.Optional("FakeFailure", &BaseNode::FakeFailure);
}

CancellationToken BaseNode::ViewToken() const {
    return GetBlackboard().Get<CancellationToken>("CancellationToken");
}

void BaseNode::EndActionWithMessage(bool success, const std::string& message) {
    // The constants may be missing from the blackboard or be null; in both cases the real outcome
    // is used.
    const auto constants = GetBlackboard().Has("ServerConstants")
                               ? GetBlackboard().Get<std::shared_ptr<ServerConstants>>("ServerConstants")
                               : nullptr;
    if (constants && constants->DEBUG_LOGIN) {
        // Tested before FakeFailure, so it wins when both are set. A step that failed then ends
        // with EndAction(true), while the logged message still tells of the real failure.
        if (FakeSuccess.Get(GetBlackboard())) {
            CLog::Log("[" + ClassName() + " - <color=yellow>Fake Success</color>]: " + message);
            EndAction(true);
            return;
        }
        if (FakeFailure.Get(GetBlackboard())) {
            CLog::Log("[" + ClassName() + " - <color=yellow>Fake Failure</color>]: " + message);
            EndAction(false);
            return;
        }
    }
    CLog::Log("[" + ClassName() + " - " +
              (success ? "<color=green>Success</color>" : "<color=red>Failure</color>") + "]: " + message);
    EndAction(success);
}

void ServerCommandNode::Describe(Fields<ServerCommandNode>& fields) {
    fields.Include<BaseNode>();
    fields.Optional("NSilentRetries", &ServerCommandNode::NSilentRetries);
    fields.Optional("NNoisyRetries", &ServerCommandNode::NNoisyRetries);
}

ServerCommandFactory& ServerCommandNode::ServerCommandFactory() const {
    return *Service<platform::ServerCommandFactory>();
}

void ServerCommandNode::OnExecute() {
    // A command still held belongs to the current run, so executing again must not send a second
    // one. OnStop clears it, which allows a new run.
    if (command)
        return;
    command = CreateCommand();
    command->nSilentRetries = NSilentRetries.Get(GetBlackboard());
    command->nNoisyRetries = NNoisyRetries.Get(GetBlackboard());
    // An offline answer may end this node, and so drop the command, inside this call.
    const CommandPtr running = command;
    running->Execute();
}

void ServerCommandNode::OnStop() {
    if (command) {
        // Only a command still under way is interrupted; one that has completed is simply
        // released.
        if (!command->IsComplete())
            command->Interrupt();
        command.reset();
    }
}

} // namespace login
