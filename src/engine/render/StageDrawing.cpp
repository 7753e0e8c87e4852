#include "engine/render/StageDrawing.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Light2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/task/WorkerThreads.h"

namespace engine {
namespace {

/// How many siblings ahead of the walk their memory is asked for.
constexpr size_t PREFETCH_AHEAD = 4;
/// Below this many trees, or nodes under one node, preparing on other threads spares less than it costs.
constexpr size_t LEAST_SHARED = 256;
/// How many trees a thread takes at a time.
constexpr size_t TREES_A_SHARE = 32;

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

void PrepareComponents(const Node& node, const DrawQueue& queue) {
    for (const std::shared_ptr<Component>& component : node.ComponentSpan()) {
        Renderer* const renderer = component->IsActiveAndEnabled() ? component->AsRenderer() : nullptr;
        if (renderer) {
            renderer->PrepareDraw(queue);
        }
    }
}

void PrepareTree(const Node& node, const DrawQueue& queue) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    PrepareComponents(node, queue);
    for (const std::shared_ptr<Node>& child : node.ChildSpan()) {
        PrepareTree(*child, queue);
    }
}

/// Lets the renderers of a crowded stage prepare their drawing on the workers, a share of trees at a time.
/// A node with a crowd under it is prepared here, and the trees below it are shared out; a node's place in
/// the world is worked out first here, so that the threads only read it for the nodes below.
void PrepareStage(const Stage& stage, const DrawQueue& queue, WorkerThreads& workers) {
    // Kept from frame to frame; the threads are handed it, as each thread has its own.
    thread_local std::vector<const Node*> kept;
    std::vector<const Node*>& trees = kept;
    trees.clear();
    for (const Ref<Scene>& scene : stage.Scenes()) {
        for (const std::shared_ptr<Node>& root : scene->RootSpan()) {
            if (root->ChildSpan().size() < LEAST_SHARED) {
                trees.push_back(root.get());
            } else if (root->IsActiveInHierarchy()) {
                root->ToWorld();
                PrepareComponents(*root, queue);
                for (const std::shared_ptr<Node>& child : root->ChildSpan()) {
                    trees.push_back(child.get());
                }
            }
        }
    }
    if (trees.size() < LEAST_SHARED) {
        return;
    }
    workers.ForEach((trees.size() + TREES_A_SHARE - 1) / TREES_A_SHARE, [&](size_t share, int) {
        const size_t begin = share * TREES_A_SHARE;
        const size_t end = std::min(begin + TREES_A_SHARE, trees.size());
        for (size_t i = begin; i < end; ++i) {
            for (int step = 0; step < Node::PREFETCH_STEPS; ++step) {
                const size_t ahead = i + (Node::PREFETCH_STEPS - step) * PREFETCH_AHEAD;
                if (ahead < end) {
                    trees[ahead]->Prefetch(step);
                }
            }
            PrepareTree(*trees[i], queue);
        }
    });
}

} // namespace

void QueueStage(const Stage& stage, DrawQueue& queue, WorkerThreads* workers) {
    const Ref<Camera> camera = Camera::Main();
    queue.Begin(Screen::Size(),
                camera ? camera->WorldToScreen() : Camera::Projection({0, 0}, Camera::DEFAULT_SIZE));
    queue.SetLight(Light2D::Total());
    if (workers && workers->Count() > 0) {
        try {
            PrepareStage(stage, queue, *workers);
        } catch (...) {
            // Whatever failed to prepare fails again in its `Draw`, which reports it and disables it.
        }
    }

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
