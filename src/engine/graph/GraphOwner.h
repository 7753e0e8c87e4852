#pragma once

#include "engine/graph/GraphNode.h"

namespace engine {

/// Runs a behaviour graph once to its end, a tick to a frame. Being disabled stops it with failure.
class GraphOwner final : public Component {
public:
    static void Describe(Fields<GraphOwner>& fields);

    /// Does nothing while a run is under way. Each run has nodes of its own, so that a late answer to an
    /// earlier run cannot end a step of this one.
    void StartBehaviour();
    /// Stops the running step and reports `success` as the result. Does nothing when no run is under way.
    void StopBehaviour(bool success = false);
    bool IsRunning() const { return _isRunning; }

    /// Raised once for each run, with its result.
    Event<bool> OnFinish;

private:
    void Update() override;
    void OnDisable() override { StopBehaviour(); }
    void RequireGraph() const;

    std::string _graph;
    Ref<Blackboard> _blackboard;
    /// Kept after the run: a node may go on working once it has ended.
    std::shared_ptr<GraphNode> _root;
    bool _isRunning = false;
};

} // namespace engine
