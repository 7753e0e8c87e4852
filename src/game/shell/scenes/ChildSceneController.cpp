/*
 * Ties a screen shown over a main scene to the services around it. Creation registers the
 * controller with the manager of child controllers, each start hooks up the back button and the
 * view's close request, and each unload gives the back button up.
 */
#include "game/shell/scenes/ChildSceneController.h"

#include "game/shell/scenes/ChildControllerManager.h"

namespace game {

Task<bool> ChildSceneController::StartController(CancellationToken) {
    // The exchange stands last, so the flag rises only when a registration follows, and a second
    // start without an unload between does not register twice.
    if (SupportsBackButton() && _backButtonProvider && !std::exchange(_hasBackButton, true))
        _backButtonProvider->RegisterForBackbuttonCalls(this);
    LoadedView().As<IChildSceneView>()->OnCloseRequested.AddUnique(this,
                                                                   &ChildSceneController::HandleCloseButton);
    return Completed(true);
}

void ChildSceneController::Inject(Injector& inject) {
    SceneController::Inject(inject);
    inject(_childControllerManager);
    inject.Optional(_backButtonProvider);
}

void ChildSceneController::OnCreated() {
    _childControllerManager->RegisterChildController(this);
}

void ChildSceneController::OnUnloading() {
    ReleaseBackButton();
}

void ChildSceneController::ReleaseBackButton() {
    // Lowering the flag first makes a repeated release harmless: only the first one unregisters.
    if (std::exchange(_hasBackButton, false) && _backButtonProvider)
        _backButtonProvider->UnregisterForBackbuttonCalls(this);
}

} // namespace game
