#pragma once

#include "engine/graph/Parameter.h"

namespace engine {

enum class GraphStatus { Running, Success, Failure };

/// One element of a behaviour graph. The game's own derive from `ActionNode` or `ConditionNode`.
class GraphNode : public Object {
public:
    /// Starts the node or moves it on. After it has given a result, the next tick starts it again.
    virtual GraphStatus Tick() = 0;
    /// Abandons whatever is under way.
    virtual void Stop() {}

    void SetBlackboard(Ref<Blackboard> blackboard) { _blackboard = std::move(blackboard); }

protected:
    Blackboard& GetBlackboard() const { return *_blackboard; }

private:
    Ref<Blackboard> _blackboard;
};

/// A question that is answered at once: yes is success, and no is failure.
class ConditionNode : public GraphNode {
public:
    GraphStatus Tick() final { return Check() ? GraphStatus::Success : GraphStatus::Failure; }

protected:
    virtual bool Check() const = 0;
};

/// A kind of node that graph files can name.
struct GraphNodeType {
    /// Null when there is none.
    static const GraphNodeType* Find(std::string_view name);
    static void Register(std::string name, GraphNodeType type);

    std::shared_ptr<GraphNode> (*make)();
    const FieldTable& (*fields)();
};

/// Lets graph files name the types. One constant in a source file does it:
///
///     const RegisterGraphNode<GetUser> REGISTERED;
template <class... Types>
struct RegisterGraphNode {
    RegisterGraphNode() { (GraphNodeType::Register(TypeName<Types>(), {Make<Types>, FieldsOf<Types>}), ...); }

private:
    template <class T>
    static std::shared_ptr<GraphNode> Make() {
        return std::make_shared<T>();
    }
};

} // namespace engine
