#pragma once

#include "extensions/Prelude.h"
#include "extensions/collections/ListExtensions.h"

#include <typeindex>

namespace extensions {

/// With `recursive`, the first node of that name in depth-first order; otherwise a child, or a path of them.
Ref<Node> SearchForNamedChild(const Node& target, std::string_view name, bool recursive = false);

template <class T>
Ref<T> SearchForNamedChild(const Node& target, std::string_view name, bool recursive = false) {
    const Ref<Node> child = SearchForNamedChild(target, name, recursive);
    return child ? child->Get<T>() : Ref<T>();
}

Node& DestroyAllChildren(Node& node);
/// The named child, which is made when there is none.
Ref<Node> FindOrBuildPanel(Node& parentNode, const std::string& childName);

template <class T>
Ref<T> GetOrAddComponent(Node& node) {
    const Ref<T> existing = node.Get<T>();
    return existing ? existing : node.Add<T>();
}

template <class T>
Ref<T> GetOrAddComponent(Component& sibling) {
    return GetOrAddComponent<T>(sibling.GetNode());
}

/// The target is a node, or a component that stands for its node.
template <class T>
void SetActiveIfNotNull(const Ref<T>& target, bool value) {
    if (!target)
        return;
    if constexpr (std::same_as<T, Node>)
        target->SetActive(value);
    else
        target->GetNode().SetActive(value);
}

/// Null, or destroyed.
inline bool IsUNull(const Object* object) {
    return !object || object->IsDestroyed();
}

/// Looks at the roots themselves, active or not, and not below them.
template <class T>
Ref<T> FindObjectOfTypeInRoot(const Scene& scene) {
    for (const Ref<Node>& root : scene.Roots()) {
        if (Ref<T> found = root->Get<T>())
            return found;
    }
    return {};
}

/// How an authoring tool is to treat a node. The game ignores it.
struct HideFlags {
    bool hideInHierarchy = false;
    bool notEditable = false;
    bool dontSave = false;
};

struct HideFlagsMarker final : Component {
    HideFlags flags;
};

/// Marks the node and everything below it.
void SetHierarchyHideFlags(Node& node, HideFlags flags);

/// A class and its bases, most derived first, without the root. Each class but the root must name its
/// own base with `using Base = ...;`.
template <class T>
std::vector<std::type_index> GetTypeTree() {
    std::vector<std::type_index> tree;
    if constexpr (requires { typename T::Base; }) {
        tree = GetTypeTree<typename T::Base>();
        tree.insert(tree.begin(), typeid(T));
    }
    return tree;
}

template <class T>
concept SortableGameObject = requires(T& item) {
    { item.SortOrder() } -> std::convertible_to<int>;
    { item.GetNode() } -> std::same_as<Node&>;
};

/// Orders nodes among their siblings.
template <SortableGameObject T>
struct GameObjectSorter {
    /// The items become the first siblings, lowest order first; equals keep their order.
    static void Sort(std::vector<Ref<T>> items) {
        int position = 0;
        while (const Ref<T> item = GetMinItem(items))
            item->GetNode().SetSiblingIndex(position++);
    }

    /// Removes and returns the first item of the lowest order, if there is any.
    static Ref<T> GetMinItem(std::vector<Ref<T>>& items) {
        const auto lowest =
            std::ranges::min_element(items, {}, [](const Ref<T>& item) { return item->SortOrder(); });
        return items.empty() ? Ref<T>() : Pop(items, lowest - items.begin());
    }
};

} // namespace extensions
