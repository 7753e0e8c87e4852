/*
 * Enters a main scene controller into the navigation when it is created, so that it can be
 * switched to.
 */
#include "game/shell/scenes/MainSceneController.h"

#include "game/shell/scenes/SceneNavigationController.h"

namespace game {

void MainSceneController::OnCreated() {
    Log::Info("MainSceneControllerBase: Registering {}", ViewName());
    _sceneNavigationController->RegisterMainSceneController(this);
}

} // namespace game
