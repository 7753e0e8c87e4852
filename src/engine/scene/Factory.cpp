/*
 * Builds a node tree from a template, lets the caller prepare it, and only then starts it with the
 * context. When a parent is given, its scene is used rather than the context's.
 */
#include "engine/scene/Factory.h"

#include "engine/scene/NodeBuilder.h"

namespace engine {
namespace {

Ref<Scene> SceneOf(Context& context) {
    Ref<Context> candidate = &context;
    // Walks outwards until a context is a Scene, so one must enclose the starting context.
    while (!candidate.As<Scene>().Identity())
        candidate = candidate->Outer();
    return candidate.As<Scene>();
}

} // namespace

Ref<Node> Instantiate(const std::string& name, const Ref<Node>& parent, Context& context,
                      const std::function<void(Node&)>& prepare) {
    NodeBuilder builder(parent.Identity() ? *parent->GetScene() : *SceneOf(context));
    const Ref<Node> root = builder.Build(Content::Require("templates", name, ".xml"), parent);
    if (root->Name().empty())
        root->SetName(name);
    try {
        if (prepare)
            prepare(*root);
        builder.Start(context);
    } catch (...) {
        // Without this, a throw from prepare or Start would leave a half-made tree behind.
        root->Destroy();
        throw;
    }
    return root;
}

Ref<Node> Instantiate(const std::string& name, const Ref<Node>& parent) {
    return Instantiate(name, parent, *parent->GetScene());
}

} // namespace engine
