#include "engine/graph/GraphNode.h"

namespace engine {
namespace {

auto& TypesByName() {
    static std::map<std::string, GraphNodeType, std::less<>> types;
    return types;
}

/// Holds when a variable has the given value.
class Equals final : public ConditionNode {
public:
    static void Describe(Fields<Equals>& fields) {
        fields.Add("variable", &Equals::_variable);
        fields.Add("value", &Equals::_value);
    }

private:
    bool Check() const override { return GetBlackboard().Equals(_variable, _value); }

    std::string _variable;
    std::string _value;
};

const RegisterGraphNode<Equals> REGISTERED;

} // namespace

const GraphNodeType* GraphNodeType::Find(std::string_view name) {
    const auto found = TypesByName().find(name);
    return found == TypesByName().end() ? nullptr : &found->second;
}

void GraphNodeType::Register(std::string name, GraphNodeType type) {
    if (!TypesByName().emplace(name, type).second)
        throw std::logic_error("Two kinds of graph node are named " + name);
}

} // namespace engine
