#pragma once

#include "engine/graph/GraphNode.h"

namespace engine {

/// A step that runs until it calls `EndAction`, from one of its hooks or from a later callback.
///
/// What a hook throws is logged and is not taken for a failure: a graph that is run again whenever it
/// fails would otherwise repeat the fault without end.
class ActionNode : public GraphNode {
public:
    GraphStatus Tick() final;
    void Stop() final;

    bool IsRunning() const { return _isRunning; }
    /// What the step is called; by default, its class.
    virtual std::string Info() const { return ClassName(); }

protected:
    /// Does nothing unless the node is running. The graph goes on at its next tick, never in this call.
    void EndAction(bool success);

    virtual void OnExecute() = 0;
    /// Each later frame, while the node runs.
    virtual void OnUpdate() {}
    /// Once for each execution, whether the node ended or was stopped.
    virtual void OnStop() {}

private:
    void Leave(std::optional<GraphStatus> result);

    bool _isRunning = false;
    std::optional<GraphStatus> _result;
};

} // namespace engine
