#pragma once

#include "engine/graph/GraphNode.h"

namespace engine {

/// A node that runs its children one after another, until the result of one decides its own.
class BranchNode : public GraphNode {
public:
    GraphStatus Tick() final;
    void Stop() final;

    void AddChild(std::shared_ptr<GraphNode> child) { _children.push_back(std::move(child)); }
    virtual size_t FewestChildren() const { return 1; }

protected:
    /// The branch's result, now that the child at `index` has ended; nothing to go on to the next.
    virtual std::optional<bool> Decide(size_t index, bool succeeded) const = 0;
    /// The result when no child decided it.
    virtual bool SucceedsAtEnd() const { return true; }

private:
    std::vector<std::shared_ptr<GraphNode>> _children;
    size_t _current = 0;
};

} // namespace engine
