#include "engine/render/StageDrawing.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Light2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

const SortingGroup* EnabledGroupOn(const Node& node) {
    for (const std::shared_ptr<Component>& component : node.ComponentSpan()) {
        const auto* group = dynamic_cast<const SortingGroup*>(component.get());
        if (group && group->IsActiveAndEnabled()) {
            return group;
        }
    }
    return nullptr;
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
        drawing = component->IsActiveAndEnabled() ? dynamic_cast<Renderer*>(component.get()) : nullptr;
        if (drawing) {
            queue.SetSpace(Space::World);
            queue.SetSorting(drawing->GetSorting());
            drawing->Draw(queue);
        }
    }
    for (const std::shared_ptr<Node>& child : node.ChildSpan()) {
        QueueTree(*child, queue, drawing);
    }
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
            for (const std::shared_ptr<Node>& root : scene->RootSpan()) {
                QueueTree(*root, queue, drawing);
            }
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
