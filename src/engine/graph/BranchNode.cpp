#include "engine/graph/BranchNode.h"

namespace engine {
namespace {

/// Fails with the first child that fails.
class Sequence final : public BranchNode {
    std::optional<bool> Decide(size_t, bool succeeded) const override {
        return succeeded ? std::nullopt : std::optional(false);
    }
};

/// Succeeds with the first child that succeeds.
class Selector final : public BranchNode {
    std::optional<bool> Decide(size_t, bool succeeded) const override {
        return succeeded ? std::optional(true) : std::nullopt;
    }
    bool SucceedsAtEnd() const override { return false; }
};

/// A sequence that succeeds even when a failure cuts it short.
class Optional final : public BranchNode {
    std::optional<bool> Decide(size_t, bool succeeded) const override {
        return succeeded ? std::nullopt : std::optional(true);
    }
};

/// A sequence whose first child is a test: when that fails, the rest is skipped with success.
class If final : public BranchNode {
    size_t FewestChildren() const override { return 2; }
    std::optional<bool> Decide(size_t index, bool succeeded) const override {
        return succeeded ? std::nullopt : std::optional(index == 0);
    }
};

const RegisterGraphNode<Sequence, Selector, Optional, If> REGISTERED;

} // namespace

GraphStatus BranchNode::Tick() {
    std::optional<bool> result;
    for (; !result && _current < _children.size(); ++_current) {
        const GraphStatus status = _children[_current]->Tick();
        if (status == GraphStatus::Running)
            return status;
        result = Decide(_current, status == GraphStatus::Success);
    }
    _current = 0;
    return result.value_or(SucceedsAtEnd()) ? GraphStatus::Success : GraphStatus::Failure;
}

void BranchNode::Stop() {
    if (const size_t current = std::exchange(_current, 0); current < _children.size())
        _children[current]->Stop();
}

} // namespace engine
