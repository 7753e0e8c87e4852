#pragma once

#include "foundation/scenes/SceneLoader.h"
#include "game/shell/BackButtonProvider.h"
#include "game/shell/InputControls.h"
#include "game/shell/scenes/ChildControllerManager.h"
#include "game/shell/scenes/SceneNavigationController.h"

namespace game {

/// What every screen stands on: the loading of its scene, the stack of open screens and the back button.
inline void BindScreens(Context& context) {
    context.Bind<SceneLoader>().As<ISceneLoader>();
    context.Bind<SceneNavigationController>();
    context.Bind<ChildControllerManager>();
    context.Bind<InputControls>();
    context.Bind<BackButtonProvider>();
}

} // namespace game
