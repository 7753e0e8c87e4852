#pragma once

#include "engine/graph/GraphNode.h"

namespace engine {

/// The nodes and variables of a file in content/graphs, newly made.
struct Graph {
    /// Runs nothing, so it also serves to check a file. Throws `ContentError`.
    static Graph Read(const std::filesystem::path& file);

    std::shared_ptr<GraphNode> root;
    /// Every node, the root among them.
    std::vector<std::shared_ptr<GraphNode>> nodes;
    /// The text that each declared variable starts with.
    std::map<std::string, std::string> variables;
};

} // namespace engine
