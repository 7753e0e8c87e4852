/*
 * Finds, makes, clears and marks nodes in the scene tree.
 */
#include "extensions/scene/GameObjectExtension.h"

namespace extensions {

Ref<Node> SearchForNamedChild(const Node& target, std::string_view name, bool recursive) {
    if (!recursive)
        return target.Find(name);
    for (const Ref<Node>& child : target.Children()) {
        if (child->Name() == name)
            return child;
        // The whole subtree of one child is searched before its next sibling is looked at, so a
        // deep match under the first child wins over a second child of that name.
        if (Ref<Node> found = SearchForNamedChild(*child, name, true))
            return found;
    }
    return {};
}

Node& DestroyAllChildren(Node& node) {
    node.DestroyChildren();
    return node;
}

Ref<Node> FindOrBuildPanel(Node& parentNode, const std::string& childName) {
    const Ref<Node> existing = parentNode.Find(childName);
    return existing ? existing : parentNode.CreateChild(childName);
}

void SetHierarchyHideFlags(Node& node, HideFlags flags) {
    // An existing marker is reused, so a second call replaces the flags of the first.
    GetOrAddComponent<HideFlagsMarker>(node)->flags = flags;
    for (const Ref<Node>& child : node.Children())
        SetHierarchyHideFlags(*child, flags);
}

} // namespace extensions
