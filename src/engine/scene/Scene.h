#pragma once

#include "engine/inject/Context.h"
#include "engine/scene/Node.h"

namespace engine {

/// A component that binds services in its scene, before anything there is injected.
class Installer : public Component {
public:
    virtual void InstallBindings(Context& context) = 0;
};

/// A loaded scene file: some trees of nodes, and the context that they are injected from.
/// Destroying it unloads it, along with the scenes that were loaded within it.
class Scene final : public Context {
public:
    /// `contextName` is what other scenes call this one, when they are to be loaded within it.
    Scene(std::string sceneName, std::string contextName)
        : Context(std::move(contextName)), _sceneName(std::move(sceneName)) {}

    const std::string& SceneName() const { return _sceneName; }
    /// A copy, without the destroyed ones.
    std::vector<Ref<Node>> Roots() const;
    std::span<const std::shared_ptr<Node>> RootSpan() const { return _roots; }
    Ref<Node> CreateNode(std::string name);
    /// The nearest node of that name at any depth.
    Ref<Node> FindNode(std::string_view name) const;

    /// The first component of a class or interface.
    template <class T>
    Ref<T> Find(Inactive inactive = Inactive::Skip) const {
        for (const Ref<Node>& root : Roots())
            if (inactive == Inactive::Include || root->IsActive())
                if (Ref<T> found = root->GetInChildren<T>(inactive))
                    return found;
        return {};
    }

private:
    friend class Node;
    friend class NodeBuilder;

    void Retire() override;
    void ListParts(Objects& parts) const override;
    void Release() override;

    std::string _sceneName;
    std::vector<std::shared_ptr<Node>> _roots;
};

} // namespace engine
