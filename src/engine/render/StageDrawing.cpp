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
/// The steps of `Node::Prefetch` that read only the nodes and the lists of their components, and ask for
/// the node, its components and their own objects, before the step that reads what the components point to.
constexpr int OWN_PREFETCH_STEPS = 4;
static_assert(OWN_PREFETCH_STEPS < Node::PREFETCH_STEPS);

const SortingGroup* EnabledGroupOn(const Node& node) {
    for (const std::shared_ptr<Component>& component : node.ComponentSpan()) {
        const Renderer* renderer = component->AsRenderer();
        if (renderer && renderer->IsSortingGroup() && renderer->IsActiveAndEnabled()) {
            return static_cast<const SortingGroup*>(renderer);
        }
    }
    return nullptr;
}

/// The component as a renderer that draws this frame, or null. Whether it is a renderer is asked first: that
/// reads only the start of the object, where a component that does not draw, such as a creature's behaviour,
/// is not read further by the walks.
Renderer* RendererShown(Component& component) {
    Renderer* const renderer = component.AsRenderer();
    return renderer && renderer->IsActiveAndEnabled() ? renderer : nullptr;
}

bool IsShared(const Node& root) {
    return root.ChildSpan().size() >= LEAST_SHARED;
}

/// The trees of a crowded stage that the workers prepare, a share at a time, while the walk queues those
/// that they have done, in the same order. Until every share is done, the walk waits for each tree's as it
/// comes to it, and for all of them before it queues anything that may read beyond what was prepared.
class Ahead {
public:
    /// `trees` is kept from frame to frame, as the threads are.
    Ahead(WorkerThreads* workers, DrawQueue& queue, std::vector<const Node*>& trees)
        : _workers(workers), _queue(queue), _trees(trees) {}
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;
    /// Nothing may be left to the workers once the frame has been walked, however it ended.
    ~Ahead() { Settle(); }

    /// Lets the renderers of a crowded stage prepare their drawing on the workers, a share of trees at a
    /// time. A node with a crowd under it is prepared here, and the trees below it are shared out; a node's
    /// place in the world is worked out first here, so that the threads only read it for the nodes below.
    void Start(const Stage& stage) {
        if (!_workers || _workers->Count() == 0) {
            return;
        }
        DrawQueue& queue = _queue;
        _trees.clear();
        for (const Ref<Scene>& scene : stage.Scenes()) {
            for (const std::shared_ptr<Node>& root : scene->RootSpan()) {
                if (!IsShared(*root)) {
                    _trees.push_back(root.get());
                } else if (root->IsActiveInHierarchy()) {
                    root->ToWorld();
                    PrepareComponents(*root, queue);
                    for (const std::shared_ptr<Node>& child : root->ChildSpan()) {
                        _trees.push_back(child.get());
                    }
                }
            }
        }
        if (_trees.size() < LEAST_SHARED) {
            return;
        }
        _prepare = [this, &queue](size_t share, int) {
            const size_t begin = share * TREES_A_SHARE;
            const size_t end = std::min(begin + TREES_A_SHARE, _trees.size());
            for (size_t i = begin; i < end; ++i) {
                for (int step = 0; step < Node::PREFETCH_STEPS; ++step) {
                    const size_t ahead = i + (Node::PREFETCH_STEPS - step) * PREFETCH_AHEAD;
                    if (ahead < end) {
                        _trees[ahead]->Prefetch(step);
                    }
                }
                PrepareTree(*_trees[i], queue);
            }
        };
        _workers->Start((_trees.size() + TREES_A_SHARE - 1) / TREES_A_SHARE, _prepare);
        _open = true;
        queue.BeforePlacing([this] { Settle(); });
    }

    /// Before the walk comes to a root of a scene that is not shared out, or to a node under one that is.
    void Reach(const Node& node) {
        if (!_open) {
            return;
        }
        if (_next >= _trees.size() || _trees[_next] != &node) {
            // The walk has left the order of the shares: it waits for all of them from here on.
            Settle();
            return;
        }
        if (_next % TREES_A_SHARE == 0) {
            Await(_next / TREES_A_SHARE);
        }
        ++_next;
    }

    /// Whether shares may still be at work.
    bool IsOpen() const { return _open; }

    /// Before the walk has a renderer queue itself.
    void Before(const Renderer& renderer) {
        if (_open && !renderer.DrawsAlone()) {
            Settle();
        }
    }

    /// Waits for every share, making here those that no worker has begun.
    void Settle() {
        if (!std::exchange(_open, false)) {
            return;
        }
        _queue.BeforePlacing(nullptr);
        try {
            _workers->Finish();
        } catch (...) {
            // Whatever failed to prepare fails again in its `Draw`, which reports it and disables it.
        }
    }

private:
    void Await(size_t share) {
        try {
            _workers->Await(share);
        } catch (...) {
            Settle();
        }
    }

    static void PrepareComponents(const Node& node, const DrawQueue& queue) {
        for (const std::shared_ptr<Component>& component : node.ComponentSpan()) {
            Renderer* const renderer = RendererShown(*component);
            if (renderer) {
                renderer->PrepareDraw(queue);
            }
        }
    }

    static void PrepareTree(const Node& node, const DrawQueue& queue) {
        if (!node.IsActiveInHierarchy()) {
            return;
        }
        PrepareComponents(node, queue);
        for (const std::shared_ptr<Node>& child : node.ChildSpan()) {
            PrepareTree(*child, queue);
        }
    }

    WorkerThreads* _workers;
    DrawQueue& _queue;
    std::vector<const Node*>& _trees;
    std::function<void(size_t, int)> _prepare;
    /// Whether shares may still be at work.
    bool _open = false;
    /// The tree that the walk comes to next.
    size_t _next = 0;
};

/// Where the walk stands: `drawing` is left at the renderer that threw, if one does.
struct Walk {
    DrawQueue& queue;
    Renderer*& drawing;
    Ahead& ahead;
};

/// Which nodes the walk may find prepared ahead, a tree at a time.
enum class Level {
    /// The roots of a scene: each is a tree, unless a crowd below it is shared out.
    Roots,
    /// The crowd under a root that is shared out: each is a tree.
    Shared,
    /// Within a tree.
    Within,
};

void QueueTree(const Node& node, const Walk& walk, Level below);

/// The nodes of a crowded scene lie apart in memory, and the walk would wait for each in turn. It asks for
/// each a few siblings ahead, and for what it points to once the node itself has come.
void QueueTrees(std::span<const std::shared_ptr<Node>> nodes, const Walk& walk, Level level) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Ahead of the trees that the threads may still be preparing, only the nodes and their components'
        // own memory is asked for: what the components point to may be changing.
        const int steps =
            level != Level::Within && walk.ahead.IsOpen() ? OWN_PREFETCH_STEPS : Node::PREFETCH_STEPS;
        for (int step = 0; step < steps; ++step) {
            const size_t ahead = i + (Node::PREFETCH_STEPS - step) * PREFETCH_AHEAD;
            if (ahead < nodes.size()) {
                nodes[ahead]->Prefetch(step);
            }
        }
        const Node& node = *nodes[i];
        const bool shared = level == Level::Roots && IsShared(node);
        if (level != Level::Within && !shared) {
            walk.ahead.Reach(node);
        }
        QueueTree(node, walk, shared ? Level::Shared : Level::Within);
    }
}

void QueueTree(const Node& node, const Walk& walk, Level below) {
    if (!node.IsActiveInHierarchy()) {
        return;
    }
    const SortingGroup* group = EnabledGroupOn(node);
    if (group) {
        walk.queue.BeginGroup(group->GetSorting());
    }
    for (const std::shared_ptr<Component>& component : node.ComponentSpan()) {
        Renderer* const renderer = RendererShown(*component);
        walk.drawing = renderer;
        if (renderer) {
            walk.ahead.Before(*renderer);
            walk.queue.SetSpace(Space::World);
            walk.queue.SetSorting(renderer->GetSorting());
            renderer->Draw(walk.queue);
        }
    }
    QueueTrees(node.ChildSpan(), walk, below);
    if (group) {
        walk.queue.EndGroup();
    }
}

} // namespace

void QueueStage(const Stage& stage, DrawQueue& queue, WorkerThreads* workers) {
    const Ref<Camera> camera = Camera::Main();
    queue.Begin(Screen::Size(),
                camera ? camera->WorldToScreen() : Camera::Projection({0, 0}, Camera::DEFAULT_SIZE));
    queue.SetLight(Light2D::Total());
    thread_local std::vector<const Node*> trees;
    Ahead ahead(workers, queue, trees);
    try {
        ahead.Start(stage);
    } catch (...) {
        // Whatever failed to prepare fails again in its `Draw`, which reports it and disables it.
        ahead.Settle();
    }

    // The error is logged after the walk has ended, since whoever listens to the log may change the tree.
    Renderer* drawing = nullptr;
    try {
        const Walk walk{queue, drawing, ahead};
        for (const Ref<Scene>& scene : stage.Scenes()) {
            QueueTrees(scene->RootSpan(), walk, Level::Roots);
        }
        ahead.Settle();
    } catch (...) {
        ahead.Settle();
        if (drawing) {
            drawing->SetEnabled(false);
        }
        Log::Exception(std::current_exception());
    }
    queue.Finish();
}

} // namespace engine
