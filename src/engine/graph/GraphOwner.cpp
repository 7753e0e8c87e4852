#include "engine/graph/GraphOwner.h"

#include "engine/graph/Graph.h"

namespace engine {
namespace {

const RegisterComponent<GraphOwner> REGISTERED;

} // namespace

void GraphOwner::Describe(Fields<GraphOwner>& fields) {
    fields.Add("graph", &GraphOwner::_graph);
    fields.Add("blackboard", &GraphOwner::_blackboard);
    fields.AfterRead(&GraphOwner::RequireGraph);
}

void GraphOwner::RequireGraph() const {
    if (!Content::Find("graphs", _graph, ".xml"))
        throw std::invalid_argument("there is no graph '" + _graph + "'");
}

void GraphOwner::StartBehaviour() {
    if (_isRunning)
        return;
    const Graph graph = Graph::Read(Content::Require("graphs", _graph, ".xml"));
    for (const auto& [name, text] : graph.variables)
        _blackboard->Declare(name, text);
    for (const auto& node : graph.nodes)
        node->SetBlackboard(_blackboard);
    OwningContext()->Adopt(Objects(graph.nodes.begin(), graph.nodes.end()));
    _root = graph.root;
    _isRunning = true;
}

void GraphOwner::StopBehaviour(bool success) {
    if (!std::exchange(_isRunning, false))
        return;
    const auto root = _root;
    root->Stop();
    OnFinish.Raise(success);
}

void GraphOwner::Update() {
    if (!_isRunning)
        return;
    // A step may stop this run and start another from within its own tick.
    const auto root = _root;
    const GraphStatus status = root->Tick();
    if (status != GraphStatus::Running)
        StopBehaviour(status == GraphStatus::Success);
}

} // namespace engine
