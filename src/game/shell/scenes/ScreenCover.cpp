#include "game/shell/scenes/ScreenCover.h"

#include "engine/ui/Overlay.h"
#include "game/shell/scenes/SceneController.h"
#include "game/shell/scenes/SceneNavigationController.h"
#include "guidance/GuidanceTargetController.h"

namespace game {

void ScreenCover::Inject(Injector& inject) {
    inject(_sceneNavigationController);
    inject.Optional(_targetController);
}

void ScreenCover::OnCreated() {
    _sceneNavigationController->OnChildSceneLoaded.Add(this, &ScreenCover::HandleChildSceneLoaded);
    _sceneNavigationController->OnChildSceneUnloaded.Add(this, &ScreenCover::HandleChildSceneUnloaded);
    for (const Ref<ISceneController>& controller : _sceneNavigationController->GetAllActiveChildControllers())
        HandleChildSceneLoaded(controller);
}

void ScreenCover::OnDestroy() {
    _sceneNavigationController->OnChildSceneLoaded.RemoveAll(this);
    _sceneNavigationController->OnChildSceneUnloaded.RemoveAll(this);
}

void ScreenCover::HandleChildSceneLoaded(const Ref<ISceneController>& controller) {
    const Ref<SceneController> screen = controller.As<SceneController>();
    if (screen && screen->ShouldHideMenu() && std::ranges::find(_screens, screen) == _screens.end())
        _screens.push_back(screen);
}

void ScreenCover::HandleChildSceneUnloaded(const Ref<ISceneController>& controller) {
    std::erase(_screens, controller.As<SceneController>());
}

std::vector<Ref<Node>> ScreenCover::CoveringViews() {
    // A screen that went with its main scene is not announced.
    std::erase_if(_screens,
                  [](const Ref<SceneController>& screen) { return !screen || !screen->IsLoaded(); });
    std::vector<Ref<Node>> views;
    for (const Ref<SceneController>& screen : _screens) {
        const Ref<Node> view = screen->ViewNode();
        if (_targetController && view && _targetController->PointsWithin(*view))
            return {};
        // One that has no view yet covers them all.
        views.push_back(view);
    }
    return views;
}

void ScreenCover::Tick() {
    const std::vector<Ref<Node>> views = CoveringViews();
    _covering = !views.empty();
    // Every frame, so that an overlay that has just been loaded is covered at once. An overlay is not covered
    // by its own screen: the characters' words, for which the menu buttons make way, stay in sight.
    for (Overlay* overlay : Overlay::All()) {
        const bool covered = std::ranges::any_of(
            views, [overlay](const Ref<Node>& view) { return !view || !overlay->GetNode().IsWithin(*view); });
        if (overlay->IsCovered() != covered)
            overlay->SetCovered(covered);
    }
}

} // namespace game
