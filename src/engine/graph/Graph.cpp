#include "engine/graph/Graph.h"

#include "engine/graph/BranchNode.h"

namespace engine {
namespace {

struct Declaration {
    static void Describe(Fields<Declaration>& fields) {
        fields.Add("name", &Declaration::name);
        fields.Add("value", &Declaration::value);
    }

    std::string name, value;
};

void ReadAttributes(const XmlElement& element, const FieldTable& fields, void* object) {
    Reader reader = Reader::ForMarkup();
    fields.Read(XmlElement{.attributes = element.attributes, .line = element.line}.ToJson(), object, reader);
}

std::shared_ptr<GraphNode> ReadNode(const XmlElement& element, const std::filesystem::path& file,
                                    Graph& graph) {
    const GraphNodeType* type = GraphNodeType::Find(element.name);
    if (!type)
        throw ContentError(file, element.line, "unknown graph node '" + element.name + "'");
    const auto node = graph.nodes.emplace_back(type->make());
    ReadAttributes(element, type->fields(), dynamic_cast<void*>(node.get()));

    auto* branch = dynamic_cast<BranchNode*>(node.get());
    if (!branch && !element.children.empty())
        throw ContentError(file, element.line, element.name + " cannot have children");
    if (branch && element.children.size() < branch->FewestChildren())
        throw ContentError(
            file, element.line,
            fmt::format("{} needs {} or more children", element.name, branch->FewestChildren()));
    for (const XmlElement& child : element.children)
        branch->AddChild(ReadNode(child, file, graph));
    return node;
}

void ReadVariable(const XmlElement& element, const std::filesystem::path& file, Graph& graph) {
    Declaration variable;
    ReadAttributes(element, FieldsOf<Declaration>(), &variable);
    if (!graph.variables.emplace(variable.name, variable.value).second)
        throw ContentError(file, element.line, "the variable '" + variable.name + "' is declared twice");
}

} // namespace

Graph Graph::Read(const std::filesystem::path& file) {
    const auto document = Content::ReadXml(file);
    if (document->name != "Graph")
        throw ContentError(file, document->line, "expected a Graph, not " + document->name);

    Graph graph;
    Content::Reading(file, [&] {
        for (const XmlElement& element : document->children) {
            if (element.name == "Variable")
                ReadVariable(element, file, graph);
            else if (graph.root)
                throw ContentError(file, element.line, "a graph has only one root node");
            else
                graph.root = ReadNode(element, file, graph);
        }
    });
    if (!graph.root)
        throw ContentError(file, document->line, "the graph has no nodes");
    return graph;
}

} // namespace engine
