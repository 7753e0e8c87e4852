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

bool ScreenCover::ShouldCover() {
    // A screen that went with its main scene is not announced.
    std::erase_if(_screens,
                  [](const Ref<SceneController>& screen) { return !screen || !screen->IsLoaded(); });
    if (_screens.empty())
        return false;
    return std::ranges::none_of(_screens, [this](const Ref<SceneController>& screen) {
        const Ref<Node> view = screen->ViewNode();
        return _targetController && view && _targetController->PointsWithin(*view);
    });
}

void ScreenCover::Tick() {
    _covering = ShouldCover();
    // Every frame, so that an overlay that has just been loaded is covered at once.
    for (Overlay* overlay : Overlay::All())
        if (overlay->IsCovered() != _covering)
            overlay->SetCovered(_covering);
}

} // namespace game
