#include "engine/render/StageDrawing.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Light2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

/// How many siblings ahead of the walk their memory is asked for.
constexpr size_t PREFETCH_AHEAD = 4;

const SortingGroup* EnabledGroupOn(const Node& node) {
    for (const std::shared_ptr<Component>& component : node.ComponentSpan()) {
        const Renderer* renderer = component->AsRenderer();
        if (renderer && renderer->IsSortingGroup() && renderer->IsActiveAndEnabled()) {
            return static_cast<const SortingGroup*>(renderer);
        }
    }
    return nullptr;
}

void QueueTree(const Node& node, DrawQueue& queue, Renderer*& drawing);

/// The nodes of a crowded scene lie apart in memory, and the walk would wait for each in turn. It asks for
/// each a few siblings ahead, and for what it points to once the node itself has come.
void QueueTrees(std::span<const std::shared_ptr<Node>> nodes, DrawQueue& queue, Renderer*& drawing) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        for (int step = 0; step < Node::PREFETCH_STEPS; ++step) {
            const size_t ahead = i + (Node::PREFETCH_STEPS - step) * PREFETCH_AHEAD;
            if (ahead < nodes.size()) {
                nodes[ahead]->Prefetch(step);
            }
        }
        QueueTree(*nodes[i], queue, drawing);
    }
}

/// `drawing` is left at the renderer that threw, if one does.
void QueueTree(const Node& node, DrawQueue& queue, Renderer*& drawing) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    const SortingGroup* group = EnabledGroupOn(node);
    if (group) {
        queue.BeginGroup(group->GetSorting());
    }
    for (const std::shared_ptr<Component>& component : node.ComponentSpan()) {
        drawing = component->IsActiveAndEnabled() ? component->AsRenderer() : nullptr;
        if (drawing) {
            queue.SetSpace(Space::World);
            queue.SetSorting(drawing->GetSorting());
            drawing->Draw(queue);
        }
    }
    QueueTrees(node.ChildSpan(), queue, drawing);
    if (group) {
        queue.EndGroup();
    }
}

} // namespace

void QueueStage(const Stage& stage, DrawQueue& queue) {
    const Ref<Camera> camera = Camera::Main();
    queue.Begin(Screen::Size(),
                camera ? camera->WorldToScreen() : Camera::Projection({0, 0}, Camera::DEFAULT_SIZE));
    queue.SetLight(Light2D::Total());

    // The error is logged after the walk has ended, since whoever listens to the log may change the tree.
    Renderer* drawing = nullptr;
    try {
        for (const Ref<Scene>& scene : stage.Scenes()) {
            QueueTrees(scene->RootSpan(), queue, drawing);
        }
    } catch (...) {
        if (drawing) {
            drawing->SetEnabled(false);
        }
        Log::Exception(std::current_exception());
    }
    queue.Finish();
}

} // namespace engine
