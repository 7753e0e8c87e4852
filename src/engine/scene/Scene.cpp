/*
 * Keeps a scene's root nodes in a list that shares their ownership, hands out references to those
 * not destroyed, and passes teardown on to both the base context and the roots.
 */
#include "engine/scene/Scene.h"

namespace engine {

std::vector<Ref<Node>> Scene::Roots() const {
    std::vector<Ref<Node>> roots;
    for (const auto& root : _roots)
        if (!root->IsDestroyed())
            roots.emplace_back(root);
    return roots;
}

Ref<Node> Scene::CreateNode(std::string name) {
    const auto node = _roots.emplace_back(std::make_shared<Node>(std::move(name)));
    node->_scene = this;
    return node;
}

Ref<Node> Scene::FindNode(std::string_view name) const {
    for (const Ref<Node>& root : Roots())
        if (Ref<Node> found = root->FindDescendant(name))
            return found;
    return {};
}

void Scene::Retire() {
    Context::Retire();
    // Walks a copy, so that a node which changes _roots while retiring cannot invalidate the loop.
    for (const auto& root : std::vector(_roots))
        root->Retire();
}

void Scene::ListParts(Objects& parts) const {
    Context::ListParts(parts);
    parts.insert(parts.end(), _roots.begin(), _roots.end());
}

void Scene::Release() {
    _roots.clear();
    Context::Release();
}

} // namespace engine
