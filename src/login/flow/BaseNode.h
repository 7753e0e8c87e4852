#pragma once

#include "engine/graph/ActionNode.h"
#include "login/Prelude.h"
#include "platform/commands/ServerCommand.h"

namespace platform {
class ServerCommandFactory;
}

namespace login {

/// A step of the login flow. It finds its services on the graph's blackboard, each under the name of
/// its type, and ends through `EndActionWithMessage`, which logs the outcome.
class BaseNode : public ActionNode {
public:
    static void Describe(Fields<BaseNode>& fields);

protected:
    /// Logs "[Class - outcome]: message" and ends. The fake results count only with DEBUG_LOGIN.
    void EndActionWithMessage(bool success, const std::string& message);

    /// The service of that type on the blackboard.
    template <class T>
    Ref<T> Service() const {
        return GetBlackboard().Service<T>();
    }
    CancellationToken ViewToken() const;

    Parameter<bool> FakeSuccess{false};
    Parameter<bool> FakeFailure{false};
};

/// A step that runs one server command, with the command's retries and the server-error screen.
class ServerCommandNode : public BaseNode {
public:
    static void Describe(Fields<ServerCommandNode>& fields);

protected:
    void OnExecute() override;
    void OnStop() override;
    virtual CommandPtr CreateCommand() = 0;

    ServerCommandFactory& ServerCommandFactory() const;

    Parameter<int> NSilentRetries{ServerCommand::N_SILENT_RETRIES};
    Parameter<int> NNoisyRetries{ServerCommand::N_NOISY_RETRIES};
    CommandPtr command;
};

/// Holds the nodes' callbacks to a command: they do nothing once the node has gone.
template <class Node, class Method>
CommandCallback NodeCallback(Node* node, Method method) {
    const Ref<Node> self = node;
    return [self, method](const CommandPtr& command) {
        if (self)
            (self.Lock().get()->*method)(command);
    };
}

} // namespace login
