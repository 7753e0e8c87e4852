#include "engine/graph/ActionNode.h"

namespace engine {

GraphStatus ActionNode::Tick() {
    if (const auto result = std::exchange(_result, std::nullopt))
        return *result;
    if (std::exchange(_isRunning, true))
        Guarded([this] { OnUpdate(); });
    else
        Guarded([this] { OnExecute(); });
    return GraphStatus::Running;
}

void ActionNode::Stop() {
    Leave(std::nullopt);
}

void ActionNode::EndAction(bool success) {
    if (_isRunning)
        Leave(success ? GraphStatus::Success : GraphStatus::Failure);
}

void ActionNode::Leave(std::optional<GraphStatus> result) {
    _result = result;
    if (std::exchange(_isRunning, false))
        Guarded([this] { OnStop(); });
}

} // namespace engine
